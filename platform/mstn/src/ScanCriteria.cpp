/*
 * Walks a model's elements through a callback filtered by element type, and collects element
 * handles into an agenda.
 */
#include "DgnPlatform/ScanCriteria.h"

#include "DgnPlatform/ElementAgenda.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

StatusInt ScanCriteria::Scan() {
  DgnModelP model = m_modelRef ? m_modelRef->GetDgnModelP() : nullptr;
  if (!model || !m_callback) return ERROR;
  for (ElementRefP element : model->GetElements()) {
    // Deleted elements are always skipped; an empty type set lets every type through.
    if (element->IsDeleted() || (!m_types.empty() && !m_types.count(element->GetElementType()))) continue;
    // A non-zero callback result stops the walk early, still returning SUCCESS.
    if (m_callback(element, m_callbackArg, this) != 0) break;
  }
  return SUCCESS;
}

EditElementHandle* ElementAgenda::Insert(ElementRefP element, DgnModelRefP modelRef) {
  if (!element || element->IsDeleted()) return nullptr;
  EditElementHandle entry(element);
  if (modelRef) entry.SetModelRef(modelRef);
  m_entries.push_back(std::move(entry));
  return &m_entries.back();
}

EditElementHandle* ElementAgenda::Insert(ElementHandleCR element) {
  if (!element.IsValid()) return nullptr;
  // Persistent handles go through the element-ref overload, so a deleted element is refused there
  // too.
  if (element.IsPersistent()) return Insert(element.GetElementRef(), element.GetModelRef());
  m_entries.emplace_back(element, true);
  return &m_entries.back();
}

END_BENTLEY_DGNPLATFORM_NAMESPACE
