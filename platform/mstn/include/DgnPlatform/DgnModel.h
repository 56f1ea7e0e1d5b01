#pragma once
// Models of a design file: 2D or 3D, with units, their elements in the order they were added,
// and their raster attachments.

#include <memory>
#include <vector>

#include "DgnPlatform/ElementRef.h"
#include "DgnPlatform/RasterAttachment.h"
#include "DgnPlatform/UnitDefinition.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

class DgnModelRef {
 public:
  virtual ~DgnModelRef() = default;
  virtual DgnModelP GetDgnModelP() = 0;
  virtual DgnFileP GetDgnFileP() = 0;
  virtual bool Is3d() const = 0;
};

class DgnModel : public DgnModelRef {
 public:
  DgnModel(DgnFile& file, WCharCP name, bool is3d) : m_file(&file), m_name(name), m_is3d(is3d) {}
  DgnModel(DgnModel const&) = delete;
  DgnModel& operator=(DgnModel const&) = delete;

  DgnModelP GetDgnModelP() override { return this; }
  DgnFileP GetDgnFileP() override { return m_file; }
  bool Is3d() const override { return m_is3d; }
  WCharCP GetModelName() const { return m_name.c_str(); }

  ModelInfo const& GetModelInfo() const { return m_info; }
  ModelInfo& GetModelInfoR() { return m_info; }

  // The elements in the order they were added; deleted elements are not listed.
  std::vector<ElementRefP> GetElements() const;
  // The live element with this id, or null.
  ElementRefP FindElementById(ElementId id) const;

  // Adds an element: it keeps its id when it has one that the design file does not use yet,
  // otherwise it gets the next free id. Null (nothing added) when the element's 2D or 3D kind
  // differs from the model's.
  ElementRefP AddElement(MSElementDescr const& descr);
  // The same, taking the record itself instead of a copy of it.
  ElementRefP AddElement(MSElementDescr&& descr);
  // Puts a new record in place of a live element, keeping its id and position.
  StatusInt ReplaceElement(ElementRefP element, MSElementDescr const& descr);
  StatusInt ReplaceElement(ElementRefP element, MSElementDescr&& descr);
  StatusInt DeleteElement(ElementRefP element);

  std::vector<RasterAttachmentData> const& GetRasters() const { return m_rasters; }
  RasterAttachmentData const* FindRaster(ElementId id) const;
  // Adds a raster attachment with an id as AddElement gives ids; returns that id.
  ElementId AddRaster(RasterAttachmentData const& raster);
  StatusInt ReplaceRaster(RasterAttachmentData const& raster);
  StatusInt DeleteRaster(ElementId id);

 private:
  DgnFile* m_file;
  WString m_name;
  bool m_is3d;
  ModelInfo m_info;
  std::vector<std::unique_ptr<ElementRef>> m_elements;
  std::vector<RasterAttachmentData> m_rasters;
};

END_BENTLEY_DGNPLATFORM_NAMESPACE
