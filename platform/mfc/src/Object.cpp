/*
 * Runtime type records for CObject: each record links to its base record, and IsKindOf walks that
 * chain starting from the object's own record.
 */
#include <afx.h>

const CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr,
                                             nullptr};

CRuntimeClass* CObject::GetRuntimeClass() const {
  return RUNTIME_CLASS(CObject);
}

void CObject::Serialize(CArchive&) {}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
  return GetRuntimeClass()->IsDerivedFrom(pClass);
}

CObject* CRuntimeClass::CreateObject() const {
  // A record without a factory function yields null instead of an object.
  return m_pfnCreateObject != nullptr ? m_pfnCreateObject() : nullptr;
}

// Compares pointers, not names, from this record up through its bases; a null pBaseClass never
// matches, so the result is FALSE.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  for (const CRuntimeClass* current = this; current != nullptr; current = current->m_pBaseClass)
    if (current == pBaseClass) return TRUE;
  return FALSE;
}
