#include <algorithm>
#include <cstring>

#include "DgnPlatform/MSElementDescr.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

MSElementDescr::MSElementDescr(MSElementDescr const& other)
    : elementId(other.elementId),
      type(other.type),
      is3d(other.is3d),
      isHole(other.isHole),
      childrenComplete(other.childrenComplete),
      symbology(other.symbology),
      points(other.points),
      ellipse(other.ellipse),
      fillColor(other.fillColor),
      pattern(other.pattern),
      cellName(other.cellName),
      cellTransform(other.cellTransform),
      textBlock(other.textBlock),
      textTransform(other.textTransform),
      xattributes(other.xattributes),
      stringLinkages(other.stringLinkages) {
  children.reserve(other.children.size());
  for (auto const& child : other.children) children.push_back(std::make_unique<MSElementDescr>(*child));
}

MSElementDescr& MSElementDescr::operator=(MSElementDescr const& other) {
  if (this != &other) *this = MSElementDescr(other);
  return *this;
}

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
