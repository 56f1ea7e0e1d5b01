#pragma once
// Extended attributes: blocks of bytes stored on an element under a handler id and an
// attribute id.

#include <vector>

#include "DgnPlatform/DgnPlatform.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

class XAttributeHandlerId {
 public:
  XAttributeHandlerId() = default;
  XAttributeHandlerId(UInt16 major, UInt16 minor) : m_major(major), m_minor(minor) {}
  UInt16 GetMajorId() const { return m_major; }
  UInt16 GetMinorId() const { return m_minor; }
  bool operator==(XAttributeHandlerId const&) const = default;

 private:
  UInt16 m_major = 0;
  UInt16 m_minor = 0;
};

// One extended attribute as an element holds it.
struct XAttribute {
  XAttributeHandlerId handlerId;
  UInt32 xAttrId = 0;
  std::vector<byte> data;
  bool operator==(XAttribute const&) const = default;
};

// A read-only view of one extended attribute of an element in a model; invalid when the element
// has no attribute of that handler id and attribute id.
class XAttributeHandle {
 public:
  XAttributeHandle() = default;
  XAttributeHandle(ElementRefP element, XAttributeHandlerId handlerId, UInt32 xAttrId);

  bool IsValid() const { return Find() != nullptr; }
  UInt32 GetSize() const;
  void const* PeekData() const;
  XAttributeHandlerId GetHandlerId() const { return m_handlerId; }
  UInt32 GetId() const { return m_xAttrId; }
  ElementRefP GetElementRef() const { return m_element; }

 private:
  ElementRefP m_element = nullptr;
  XAttributeHandlerId m_handlerId;
  UInt32 m_xAttrId = 0;

  XAttribute const* Find() const;
};

typedef XAttributeHandle const& XAttributeHandleCR;
typedef XAttributeHandle& XAttributeHandleR;

END_BENTLEY_DGNPLATFORM_NAMESPACE
