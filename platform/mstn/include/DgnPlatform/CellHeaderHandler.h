#pragma once
// Normal cells: a named group of child elements placed by an origin, a rotation and a scale.

#include "DgnPlatform/DisplayHandler.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

class ICellQuery {
 public:
  virtual ~ICellQuery() = default;
  bool IsNormalCell(ElementHandleCR element) const;
  BentleyStatus ExtractName(WStringR name, ElementHandleCR element) const;
  // The cell's scale: the lengths of its placement's three axes.
  BentleyStatus ExtractScale(DVec3dR scale, ElementHandleCR element) const;
};

class NormalCellHeaderHandler : public DisplayHandler, public ICellQuery {
 public:
  // An orphan cell without children. Fails for a missing model or a 2D/3D mismatch.
  static BentleyStatus CreateCellElement(EditElementHandleR cell, WCharCP cellName, DPoint3dCR origin,
                                         RotMatrixCR rotation, bool is3d, DgnModelRefR modelRef);
  // Moves the child's record into the cell, after the children it has; the child handle is
  // then invalid. Fails when either handle is invalid, the cell is not a cell, or the cell was
  // completed already.
  static BentleyStatus AddChildElement(EditElementHandleR cell, EditElementHandleR child);
  // Ends adding children; a cell must be completed before it is added to a model.
  static BentleyStatus AddChildComplete(EditElementHandleR cell);
  static NormalCellHeaderHandler& GetInstance();
};

END_BENTLEY_DGNPLATFORM_NAMESPACE
