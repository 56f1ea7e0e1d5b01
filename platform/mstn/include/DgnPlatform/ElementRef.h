#pragma once
// An element that lives in a model. A deleted element keeps its record (so handles that still
// point at it stay safe) but is no longer listed by its model.

#include <memory>

#include "DgnPlatform/MSElementDescr.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

class ElementRef {
 public:
  ElementRef(DgnModel& model, std::unique_ptr<MSElementDescr> descr)
      : m_model(&model), m_descr(std::move(descr)) {}

  ElementId GetElementId() const { return m_descr->elementId; }
  MSElementTypes GetElementType() const { return m_descr->type; }
  DgnModelP GetDgnModelP() const { return m_model; }
  MSElementDescrCP GetElementDescrCP() const { return m_descr.get(); }
  bool IsDeleted() const { return m_deleted; }

  // For the model: replace the record (keeping the id) and mark deletion.
  void SetElementDescr(std::unique_ptr<MSElementDescr> descr) { m_descr = std::move(descr); }
  MSElementDescrP GetElementDescrP() { return m_descr.get(); }
  void MarkDeleted() { m_deleted = true; }

 private:
  DgnModel* m_model;
  std::unique_ptr<MSElementDescr> m_descr;
  bool m_deleted = false;
};

END_BENTLEY_DGNPLATFORM_NAMESPACE
