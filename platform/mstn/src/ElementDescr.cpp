#include <algorithm>
#include <cstring>

#include "DgnPlatform/MSElementDescr.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

ElementChildren::ElementChildren() = default;
ElementChildren::ElementChildren(List list) : m_list(std::move(list)) {}
ElementChildren::ElementChildren(std::shared_ptr<StoredChildren const> stored)
    : m_stored(std::move(stored)) {}
ElementChildren::ElementChildren(ElementChildren&& other) noexcept = default;
ElementChildren& ElementChildren::operator=(ElementChildren&& other) noexcept = default;
ElementChildren::~ElementChildren() = default;

// Children set aside are read back for the copy alone: the cell copied keeps them aside.
ElementChildren::ElementChildren(ElementChildren const& other) {
  if (other.m_stored) {
    m_list = other.m_stored->Read();
    return;
  }
  m_list.reserve(other.m_list.size());
  for (auto const& child : other.m_list) m_list.push_back(std::make_unique<MSElementDescr>(*child));
}

ElementChildren& ElementChildren::operator=(ElementChildren const& other) {
  if (this != &other) *this = ElementChildren(other);
  return *this;
}

void ElementChildren::ReadBack() const {
  // Taken first: what reads them back may look at this list again.
  std::shared_ptr<StoredChildren const> stored = std::move(m_stored);
  m_list = stored->Read();
}

MSElementDescr::MSElementDescr(MSElementDescr const& other) = default;
MSElementDescr& MSElementDescr::operator=(MSElementDescr const& other) = default;

XAttribute const* MSElementDescr::FindXAttribute(XAttributeHandlerId handlerId, UInt32 xAttrId) const {
  auto found = std::find_if(xattributes.begin(), xattributes.end(), [&](XAttribute const& attribute) {
    return attribute.handlerId == handlerId && attribute.xAttrId == xAttrId;
  });
  return found == xattributes.end() ? nullptr : &*found;
}

void MSElementDescr::WriteXAttribute(XAttributeHandlerId handlerId, UInt32 xAttrId, void const* data,
                                     size_t size) {
  std::vector<byte> bytes(size);
  if (size > 0) std::memcpy(bytes.data(), data, size);
  for (auto& attribute : xattributes)
    if (attribute.handlerId == handlerId && attribute.xAttrId == xAttrId) {
      attribute.data = std::move(bytes);
      return;
    }
  xattributes.push_back(XAttribute{handlerId, xAttrId, std::move(bytes)});
}

bool MSElementDescr::DeleteXAttribute(XAttributeHandlerId handlerId, UInt32 xAttrId) {
  bool deleted = false;
  while (XAttribute const* attribute = FindXAttribute(handlerId, xAttrId)) {
    xattributes.erase(attribute);
    deleted = true;
  }
  return deleted;
}

END_BENTLEY_DGNPLATFORM_NAMESPACE
