#pragma once
// Raster attachments: an image file referenced by a model, placed by a geo-reference.

#include <vector>

#include "DgnPlatform/DgnModel.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

// Names a document by its path.
class DgnDocumentMoniker;
typedef RefCountedPtr<DgnDocumentMoniker> DgnDocumentMonikerPtr;

class DgnDocumentMoniker {
 public:
  // `searchPath` may be null.
  static DgnDocumentMonikerPtr CreateFromFileName(WCharCP fileName, WCharCP searchPath = nullptr);
  WString const& GetFileName() const { return m_fileName; }

 private:
  WString m_fileName;
};

class DgnRasterOpenParams;
typedef RefCountedPtr<DgnRasterOpenParams> DgnRasterOpenParamsPtr;

class DgnRasterOpenParams {
 public:
  static DgnRasterOpenParamsPtr Create(DgnDocumentMonikerPtr moniker, bool readOnly = true);
  DgnDocumentMonikerPtr const& GetMoniker() const { return m_moniker; }

 private:
  DgnDocumentMonikerPtr m_moniker;
};

// Where a raster lies: its bottom-left corner, its extent and its rotation (degrees,
// counter-clockwise about the origin), in the model's UORs.
struct DgnRasterGeoReference {
  DPoint3d origin;
  DPoint2d extent;
  double rotationDegrees = 0;
};

class DgnRaster;
typedef RefCountedPtr<DgnRaster> DgnRasterPtr;

class DgnRaster {
 public:
  // A raster of the model, not added yet. Non-zero status when the moniker names no existing
  // file.
  static StatusInt Create(DgnRasterPtr& raster, DgnRasterOpenParams const& params, DgnModelRefR modelRef);

  WString const& GetLogicalName() const { return m_data.logicalName; }
  void SetLogicalName(WCharCP name) { m_data.logicalName = name; }
  bool GetClipState() const { return m_data.clipping; }
  void SetClipState(bool on) { m_data.clipping = on; }
  bool GetPrintState() const { return m_data.printing; }
  void SetPrintState(bool on) { m_data.printing = on; }
  void GetGeoReference(DgnRasterGeoReference& geoReference) const;
  void SetGeoReference(DgnRasterGeoReference const& geoReference);
  RasterAttachmentData const& GetData() const { return m_data; }
  DgnModelRefP GetModelRef() const { return m_modelRef; }
  bool IsAttached() const { return m_data.elementId != INVALID_ELEMENTID; }

  // Adds a raster that is not attached yet, or writes its changes to the model.
  StatusInt AddToModel();
  StatusInt DeleteFromModel();

  // A raster that is already attached (from DgnRasterCollection).
  DgnRaster(RasterAttachmentData const& data, DgnModelRefP modelRef) : m_data(data), m_modelRef(modelRef) {}

 private:
  RasterAttachmentData m_data;
  DgnModelRefP m_modelRef = nullptr;
};

class DgnRasterCollection {
 public:
  // The model's raster attachments in the order they were attached. `viewOrder` and
  // `includeNested` are accepted as MicroStation takes them; attachments here are never nested.
  static StatusInt QueryRastersOrderedList(std::vector<DgnRasterPtr>& rasters, DgnModelRefP modelRef,
                                           int viewOrder, int includeNested);
};

END_BENTLEY_DGNPLATFORM_NAMESPACE
