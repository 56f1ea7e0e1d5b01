/*
 * Builds normal cells in three steps: CreateCellElement makes an empty header that holds a name
 * and a placement transform, AddChildElement copies each child into the header's list, and
 * AddChildComplete closes that list so later additions fail. ICellQuery reads the name and the
 * per-axis scale back from a header.
 */
#include "DgnPlatform/CellHeaderHandler.h"

#include "ElementFactory.h"
#include "NotReadBack.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

BentleyStatus NormalCellHeaderHandler::CreateCellElement(EditElementHandleR cell, WCharCP cellName,
                                                         DPoint3dCR origin, RotMatrixCR rotation, bool is3d,
                                                         DgnModelRefR modelRef) {
  auto descr = tsim::mstn::NewElement(CELL_HEADER_ELM, nullptr, is3d, modelRef);
  // A null descriptor from NewElement, or an origin with a NaN or infinite coordinate, fails
  // before the handle is changed; a null name is stored as an empty one.
  if (!descr || !tsim::mstn::IsFinite(origin)) return ERROR;
  descr->cellName = WString(cellName ? cellName : L"");
  descr->cellTransform = Transform::From(rotation, origin);
  cell.SetElementDescr(std::move(descr), &modelRef);
  return SUCCESS;
}

BentleyStatus NormalCellHeaderHandler::AddChildElement(EditElementHandleR cell, EditElementHandleR child) {
  MSElementDescrCP childDescr = child.GetElementDescrCP();
  MSElementDescrP cellDescr = cell.GetElementDescrP();
  // Also fails once the list is closed, or when the child's 2D/3D kind differs from the cell's.
  if (!cellDescr || !childDescr || cellDescr->type != CELL_HEADER_ELM || cellDescr->childrenComplete ||
      childDescr->is3d != cellDescr->is3d)
    return ERROR;
  // The child is copied, so the caller's element is left unchanged, and a null copy fails the add;
  // the copy's id is then cleared so it does not carry the original's id.
  auto adopted = tsim::mstn::OrNotReadBack([&] { return std::make_unique<MSElementDescr>(*childDescr); },
                                           std::unique_ptr<MSElementDescr>());
  if (!adopted) return ERROR;
  adopted->elementId = INVALID_ELEMENTID;
  cellDescr->children.push_back(std::move(adopted));
  child.Invalidate();
  return SUCCESS;
}

BentleyStatus NormalCellHeaderHandler::AddChildComplete(EditElementHandleR cell) {
  MSElementDescrP descr = cell.GetElementDescrP();
  if (!descr || descr->type != CELL_HEADER_ELM) return ERROR;
  descr->childrenComplete = true;
  return SUCCESS;
}

NormalCellHeaderHandler& NormalCellHeaderHandler::GetInstance() {
  static NormalCellHeaderHandler handler;
  return handler;
}

bool ICellQuery::IsNormalCell(ElementHandleCR element) const {
  return element.GetElementType() == CELL_HEADER_ELM;
}

BentleyStatus ICellQuery::ExtractName(WStringR name, ElementHandleCR element) const {
  if (!IsNormalCell(element)) return ERROR;
  name = *element.GetElementDescrCP()->cellName;
  return SUCCESS;
}

BentleyStatus ICellQuery::ExtractScale(DVec3dR scale, ElementHandleCR element) const {
  if (!IsNormalCell(element)) return ERROR;
  RotMatrix matrix;
  element.GetElementDescrCP()->cellTransform->GetMatrix(matrix);
  // Each axis scale is the length of one matrix column, so rotation drops out: a 90° turn with
  // scale 2 has columns (0,2,0), (-2,0,0) and (0,0,2), which gives 2, 2, 2.
  scale = DVec3d::From(matrix.GetColumn(0).Magnitude(), matrix.GetColumn(1).Magnitude(),
                       matrix.GetColumn(2).Magnitude());
  return SUCCESS;
}

END_BENTLEY_DGNPLATFORM_NAMESPACE
