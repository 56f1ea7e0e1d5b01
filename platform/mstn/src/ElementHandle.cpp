/*
 * Element handles that refer to a model element, to a record of their own, or to both. Reads
 * prefer the handle's own record and otherwise use the model's record unless the element is
 * deleted. ShareElementDescr hands out the handle's record and marks it shared.
 * EditElementHandle::GetElementDescrP then copies before editing, so whoever shares the record
 * keeps seeing the old one. Adding to or replacing in the model moves the record in when the
 * handle is its sole owner, then drops it so later reads come from the model.
 */
#include "DgnPlatform/ElementHandle.h"
#include "DgnPlatform/DgnModel.h"
#include "DgnPlatform/DisplayHandler.h"
#include "NotReadBack.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

namespace {

// A copy for a handle of its own; null when the record's children cannot be read back for it.
std::shared_ptr<MSElementDescr> CopyOf(MSElementDescr const& descr) {
  return tsim::mstn::OrNotReadBack([&] { return std::make_shared<MSElementDescr>(descr); },
                                   std::shared_ptr<MSElementDescr>());
}

}  // namespace

ElementHandle::ElementHandle(ElementRefP element)
    : m_ref(element), m_modelRef(element ? element->GetDgnModelP() : nullptr) {}

// An explicit model ref counts only when an element is given; without one, the element's own model
// is used.
ElementHandle::ElementHandle(ElementRefP element, DgnModelRefP modelRef)
    : m_ref(element), m_modelRef(element ? (modelRef ? modelRef : element->GetDgnModelP()) : nullptr) {}

ElementHandle::ElementHandle(ElementId id, DgnModelRefP modelRef) {
  DgnModelP model = modelRef ? modelRef->GetDgnModelP() : nullptr;
  // An id not found clears the model ref too, leaving the handle wholly empty.
  m_ref = model ? model->FindElementById(id) : nullptr;
  m_modelRef = m_ref ? modelRef : nullptr;
}

ElementHandle::ElementHandle(MSElementDescr const& descr, DgnModelRefP modelRef)
    : m_modelRef(modelRef), m_descr(CopyOf(descr)) {}

ElementId ElementHandle::GetElementId() const {
  return m_ref ? m_ref->GetElementId() : INVALID_ELEMENTID;
}

DgnModelP ElementHandle::GetDgnModelP() const {
  return m_modelRef ? m_modelRef->GetDgnModelP() : nullptr;
}

MSElementDescrCP ElementHandle::GetElementDescrCP() const {
  // The handle's own record wins over the model's; a deleted model element yields null.
  if (m_descr) return m_descr.get();
  return m_ref && !m_ref->IsDeleted() ? m_ref->GetElementDescrCP() : nullptr;
}

int ElementHandle::GetElementType() const {
  MSElementDescrCP descr = GetElementDescrCP();
  // Without a record the type is 0, which GetHandlerFor answers with its default handler.
  return descr ? descr->type : 0;
}

std::shared_ptr<MSElementDescr const> ElementHandle::ShareElementDescr() const {
  // Hands out the handle's own record and flags it, so the next edit through GetElementDescrP
  // works on a copy.
  if (m_descr) {
    m_descrShared = true;
    return m_descr;
  }
  MSElementDescrCP descr = GetElementDescrCP();
  // Without an own record, the caller gets a new copy of the model's record that no one else
  // holds.
  return descr ? CopyOf(*descr) : nullptr;
}

Handler& ElementHandle::GetHandler() const {
  return Handler::GetHandlerFor(GetElementType());
}

// The iterator keeps a snapshot of the parent, so edits made later through the parent handle do
// not change what it walks.
ChildElemIter::ChildElemIter(ElementHandle const& parent) : m_parent(parent.ShareElementDescr()) {
  m_modelRef = parent.GetModelRef();
  TakeChild();
}

ChildElemIter& ChildElemIter::ToNext() {
  ++m_index;
  TakeChild();
  return *this;
}

void ChildElemIter::TakeChild() {
  // With no parent, or past the last child, the current record is empty.
  if (m_parent == nullptr || m_index >= m_parent->children.size())
    m_descr.reset();
  else
    m_descr = std::make_shared<MSElementDescr>(*m_parent->children[m_index]);
}

EditElementHandle::EditElementHandle(ElementHandle const& from, bool duplicateDescr) {
  (void)duplicateDescr;  // an edit handle always works on its own copy
  m_ref = from.GetElementRef();
  m_modelRef = from.GetModelRef();
  if (MSElementDescrCP descr = from.GetElementDescrCP()) m_descr = CopyOf(*descr);
}

MSElementDescrP EditElementHandle::GetElementDescrP() {
  // The model's record is copied on the first edit, not when the handle is built.
  if (!m_descr && m_ref && !m_ref->IsDeleted()) m_descr = CopyOf(*m_ref->GetElementDescrCP());
  // What was shared keeps showing the record as it was.
  if (m_descrShared && m_descr.use_count() > 1) m_descr = CopyOf(*m_descr);
  // The flag is cleared even when no copy was made, because once the sharers are gone the handle
  // owns the record alone.
  m_descrShared = false;
  return m_descr.get();
}

void EditElementHandle::SetElementDescr(std::unique_ptr<MSElementDescr> descr, DgnModelRefP modelRef) {
  m_descr = std::move(descr);
  m_descrShared = false;
  m_modelRef = modelRef;
}

void EditElementHandle::Invalidate() {
  m_ref = nullptr;
  m_modelRef = nullptr;
  m_descr.reset();
}

// The handle's own record when no other handle shares it, to be moved into the model instead of
// copied: the handle lets go of it after adding or replacing anyway.
MSElementDescr* EditElementHandle::OwnRecord() {
  return m_descr != nullptr && m_descr.use_count() == 1 ? m_descr.get() : nullptr;
}

StatusInt EditElementHandle::AddToModel() {
  MSElementDescrCP descr = GetElementDescrCP();
  DgnModelP model = GetDgnModelP();
  // A cell header is refused until its children are complete.
  if (!descr || !model || (descr->type == CELL_HEADER_ELM && !descr->childrenComplete)) return ERROR;
  MSElementDescr* own = OwnRecord();
  // The record is moved only when no other holder shares it; otherwise it is copied, so the
  // sharers keep an intact record.
  ElementRefP added = own != nullptr ? model->AddElement(std::move(*own)) : model->AddElement(*descr);
  if (!added) return ERROR;
  m_ref = added;
  m_modelRef = model;
  // After success the handle refers to the model element, and reads go to the model's record.
  m_descr.reset();
  return SUCCESS;
}

StatusInt EditElementHandle::ReplaceInModel(ElementRefP oldElement) {
  MSElementDescrCP descr = GetElementDescrCP();
  // Fails on a missing or deleted old element and on a cell header whose children are not
  // complete.
  if (!descr || !oldElement || oldElement->IsDeleted() ||
      (descr->type == CELL_HEADER_ELM && !descr->childrenComplete))
    return ERROR;
  DgnModelP model = oldElement->GetDgnModelP();
  MSElementDescr* own = OwnRecord();
  if ((own != nullptr ? model->ReplaceElement(oldElement, std::move(*own))
                      : model->ReplaceElement(oldElement, *descr)) != SUCCESS)
    return ERROR;
  m_ref = oldElement;
  m_modelRef = model;
  m_descr.reset();
  return SUCCESS;
}

StatusInt EditElementHandle::DeleteFromModel() {
  if (!m_ref || m_ref->IsDeleted()) return ERROR;
  return m_ref->GetDgnModelP()->DeleteElement(m_ref);
}

StatusInt EditElementHandle::ScheduleWriteXAttribute(XAttributeHandlerId handlerId, UInt32 xAttrId,
                                                     size_t size, void const* data) {
  MSElementDescrP descr = GetElementDescrP();
  // Null data is allowed only with size 0.
  if (!descr || (data == nullptr && size > 0)) return ERROR;
  descr->WriteXAttribute(handlerId, xAttrId, data, size);
  return SUCCESS;
}

StatusInt EditElementHandle::ScheduleDeleteXAttribute(XAttributeHandlerId handlerId, UInt32 xAttrId) {
  MSElementDescrP descr = GetElementDescrP();
  // ERROR when the record is missing or no attribute with that pair existed.
  return descr && descr->DeleteXAttribute(handlerId, xAttrId) ? SUCCESS : ERROR;
}

END_BENTLEY_DGNPLATFORM_NAMESPACE
