/*
 * Gives handle-based access to an element's extended attributes keyed by handler id and attribute
 * id, and adds, replaces and deletes them through one shared transaction object. A handle looks
 * its attribute up again on each read, so it reflects later writes.
 */
#include "DgnPlatform/ElementRef.h"
#include "DgnPlatform/XAttributeTxn.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

XAttributeHandle::XAttributeHandle(ElementRefP element, XAttributeHandlerId handlerId, UInt32 xAttrId)
    : m_element(element), m_handlerId(handlerId), m_xAttrId(xAttrId) {}

XAttribute const* XAttributeHandle::Find() const {
  // A null or deleted element counts as missing, so GetSize gives 0 and PeekData gives null.
  if (m_element == nullptr || m_element->IsDeleted()) return nullptr;
  return m_element->GetElementDescrCP()->FindXAttribute(m_handlerId, m_xAttrId);
}

UInt32 XAttributeHandle::GetSize() const {
  XAttribute const* attribute = Find();
  return attribute ? static_cast<UInt32>(attribute->data.size()) : 0;
}

void const* XAttributeHandle::PeekData() const {
  XAttribute const* attribute = Find();
  return attribute ? attribute->data.data() : nullptr;
}

StatusInt ITxn::AddXAttribute(ElementRefP element, XAttributeHandlerId handlerId, UInt32 xAttrId,
                              void const* data, UInt32 size) {
  // Null data is allowed only with size 0.
  if (element == nullptr || element->IsDeleted() || (data == nullptr && size > 0)) return ERROR;
  // An existing attribute with the same ids is refused; changing one goes through
  // ReplaceXAttributeData.
  if (element->GetElementDescrCP()->FindXAttribute(handlerId, xAttrId)) return ERROR;
  element->GetElementDescrP()->WriteXAttribute(handlerId, xAttrId, data, size);
  return SUCCESS;
}

StatusInt ITxn::ReplaceXAttributeData(XAttributeHandleCR attribute, void const* data, UInt32 size) {
  if (!attribute.IsValid() || (data == nullptr && size > 0)) return ERROR;
  attribute.GetElementRef()->GetElementDescrP()->WriteXAttribute(attribute.GetHandlerId(), attribute.GetId(),
                                                                 data, size);
  return SUCCESS;
}

StatusInt ITxn::DeleteXAttribute(XAttributeHandleCR attribute) {
  if (!attribute.IsValid()) return ERROR;
  attribute.GetElementRef()->GetElementDescrP()->DeleteXAttribute(attribute.GetHandlerId(),
                                                                  attribute.GetId());
  return SUCCESS;
}

ITxn& ITxnManager::GetCurrentTxn() {
  // One transaction object serves every caller.
  static ITxn txn;
  return txn;
}

END_BENTLEY_DGNPLATFORM_NAMESPACE
