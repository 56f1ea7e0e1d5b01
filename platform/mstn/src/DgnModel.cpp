/*
 * A model holds its elements and raster attachments in the order they were added, and draws ids
 * for both from its file. Deleted elements stay in the list, marked as deleted, and the element
 * list and id lookup skip them.
 */
#include <algorithm>

#include "DgnPlatform/DgnFile.h"
#include "DgnPlatform/DgnModel.h"
#include "NotReadBack.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

namespace {

ElementId TakeId(DgnFile& file, ElementId wanted) {
  // A wanted id is kept when the file has not used it yet; otherwise a fresh one is drawn, so
  // adding a copy of element 12 into the same file gives the copy a new id.
  return wanted != INVALID_ELEMENTID && file.ClaimElementId(wanted) ? wanted : file.AllocateElementId();
}

}  // namespace

std::vector<ElementRefP> DgnModel::GetElements() const {
  std::vector<ElementRefP> elements;
  for (auto const& element : m_elements)
    if (!element->IsDeleted()) elements.push_back(element.get());
  return elements;
}

ElementRefP DgnModel::FindElementById(ElementId id) const {
  for (auto const& element : m_elements)
    if (!element->IsDeleted() && element->GetElementId() == id) return element.get();
  return nullptr;
}

ElementRefP DgnModel::AddElement(MSElementDescr const& descr) {
  if (descr.is3d != m_is3d) return nullptr;
  // The dimension check runs before the copy, so a 2D element offered to a 3D model fails without
  // being copied; the copy then goes through the move overload.
  return tsim::mstn::OrNotReadBack([&] { return AddElement(MSElementDescr(descr)); }, ElementRefP(nullptr));
}

ElementRefP DgnModel::AddElement(MSElementDescr&& descr) {
  if (descr.is3d != m_is3d) return nullptr;
  auto added = std::make_unique<MSElementDescr>(std::move(descr));
  added->elementId = TakeId(*m_file, added->elementId);
  m_elements.push_back(std::make_unique<ElementRef>(*this, std::move(added)));
  return m_elements.back().get();
}

StatusInt DgnModel::ReplaceElement(ElementRefP element, MSElementDescr const& descr) {
  if (!element || element->IsDeleted() || element->GetDgnModelP() != this || descr.is3d != m_is3d)
    return ERROR;
  return tsim::mstn::OrNotReadBack([&] { return ReplaceElement(element, MSElementDescr(descr)); },
                                   StatusInt(ERROR));
}

StatusInt DgnModel::ReplaceElement(ElementRefP element, MSElementDescr&& descr) {
  if (!element || element->IsDeleted() || element->GetDgnModelP() != this || descr.is3d != m_is3d)
    return ERROR;
  auto replacement = std::make_unique<MSElementDescr>(std::move(descr));
  // The replacement always keeps the element's own id, whatever id the new descriptor carries.
  replacement->elementId = element->GetElementId();
  element->SetElementDescr(std::move(replacement));
  return SUCCESS;
}

StatusInt DgnModel::DeleteElement(ElementRefP element) {
  if (!element || element->IsDeleted() || element->GetDgnModelP() != this) return ERROR;
  // The element is only marked, so its ElementRef stays owned by the model and its id stays
  // claimed, never handed out again.
  element->MarkDeleted();
  return SUCCESS;
}

RasterAttachmentData const* DgnModel::FindRaster(ElementId id) const {
  for (auto const& raster : m_rasters)
    if (raster.elementId == id) return &raster;
  return nullptr;
}

ElementId DgnModel::AddRaster(RasterAttachmentData const& raster) {
  RasterAttachmentData copy = raster;
  // Rasters draw from the same id set as elements, so an attachment cannot take an id that an
  // element of the file already holds.
  copy.elementId = TakeId(*m_file, raster.elementId);
  m_rasters.push_back(copy);
  return copy.elementId;
}

StatusInt DgnModel::ReplaceRaster(RasterAttachmentData const& raster) {
  for (auto& attached : m_rasters)
    if (attached.elementId == raster.elementId) {
      attached = raster;
      return SUCCESS;
    }
  return ERROR;
}

StatusInt DgnModel::DeleteRaster(ElementId id) {
  auto before = m_rasters.size();
  std::erase_if(m_rasters, [&](RasterAttachmentData const& raster) { return raster.elementId == id; });
  // ERROR when no attachment had that id.
  return m_rasters.size() != before ? SUCCESS : ERROR;
}

END_BENTLEY_DGNPLATFORM_NAMESPACE
