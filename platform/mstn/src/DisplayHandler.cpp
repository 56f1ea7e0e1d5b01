/*
 * Transforms an element record, picks a handler for an element type, reads snap origins and
 * orientations, and edits area fill. ApplyTransform walks the record and its children depth first
 * through one ElementTransformer. The transformer moves points, the ellipse, the hatch pattern and
 * the cell and text placements. Its two LastTransformed caches let a value that many children
 * share be mapped once. The area-fill edits go through ClosedElement, so they change only shapes
 * and ellipses, and they work on the record the edit handle returns from GetElementDescrP.
 */
#include "DgnPlatform/DisplayHandler.h"

#include "DgnPlatform/CellHeaderHandler.h"
#include "DgnPlatform/EllipseHandlers.h"
#include "DgnPlatform/LinearHandlers.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

namespace {

// The last value transformed and what it became: the children of a cell mostly share their
// transforms and ellipse, so each shared value is transformed once and its result shared in turn.
template <typename T>
struct LastTransformed {
  // The input last mapped.
  SharedValue<T> from;
  // What `from` was mapped to, handed back while later inputs share storage with `from`.
  SharedValue<T> to;
  // False until the first call, so a default `from` is never taken as a match.
  bool valid = false;

  template <typename Map>
  SharedValue<T> const& Of(SharedValue<T> const& value, Map map) {
    // The match is by shared storage, not by value: two equal transforms held apart are each
    // mapped.
    if (!valid || !from.SharesWith(value)) {
      from = value;
      to = map(*value);
      valid = true;
    }
    return to;
  }
};

class ElementTransformer {
 public:
  explicit ElementTransformer(Transform const& transform) : m_transform(transform) {}

  // Children are visited with the same caches, so a child whose ellipse or placement shares
  // storage with one already seen takes the result already computed.
  void Apply(MSElementDescr& descr) {
    for (auto& point : descr.points) m_transform.Multiply(point);
    // The center moves with the full transform, but the axis vectors are directions and take only
    // the matrix. With a pure translation by (10,0,0), center (0,0,0) becomes (10,0,0) and vector0
    // (5,0,0) stays (5,0,0).
    descr.ellipse = m_ellipses.Of(descr.ellipse, [&](EllipseGeometry ellipse) {
      m_transform.Multiply(ellipse.center);
      m_transform.MultiplyMatrixOnly(ellipse.vector0);
      m_transform.MultiplyMatrixOnly(ellipse.vector90);
      return ellipse;
    });
    // The pattern is changed on a copy and stored back: its rotation is composed with the
    // element's matrix on the left, and its origin moves as a point.
    if (descr.pattern) {
      HatchPattern pattern = *descr.pattern;
      RotMatrix matrix;
      m_transform.GetMatrix(matrix);
      pattern.params.rMatrix = RotMatrix::FromProduct(matrix, pattern.params.rMatrix);
      m_transform.Multiply(pattern.params.origin);
      descr.pattern = std::move(pattern);
    }
    // The element transform is applied after the placement. A placement translating by (1,0,0)
    // under a transform translating by (0,2,0) gives a translation of (1,2,0).
    auto placed = [&](Transform const& placement) { return Transform::FromProduct(m_transform, placement); };
    // The cell and text placements use one cache, so a text placement that shares storage with the
    // cell placement is composed only once.
    descr.cellTransform = m_transforms.Of(descr.cellTransform, placed);
    descr.textTransform = m_transforms.Of(descr.textTransform, placed);
    for (auto& child : descr.children) Apply(*child);
  }

 private:
  // Held by reference, so the transform must outlive the transformer; ApplyTransform keeps the
  // transformer only for a single Apply call.
  Transform const& m_transform;
  LastTransformed<EllipseGeometry> m_ellipses;
  LastTransformed<Transform> m_transforms;
};

// The matrix with each column made a unit vector; a zero column stays zero.
RotMatrix WithoutScale(RotMatrix matrix) {
  for (int c = 0; c < 3; ++c) {
    // For example, a column (3,4,0) has length 5 and becomes (0.6,0.8,0).
    double length = matrix.GetColumn(c).Magnitude();
    if (length > 0)
      for (int r = 0; r < 3; ++r) matrix.form3d[r][c] /= length;
  }
  return matrix;
}

}  // namespace

// ERROR only when the handle yields no record; otherwise the handle's record and all its children
// are changed in place.
StatusInt Handler::ApplyTransform(EditElementHandleR element, TransformInfoCR info) {
  MSElementDescrP descr = element.GetElementDescrP();
  if (!descr) return ERROR;
  ElementTransformer(info.GetTransform()).Apply(*descr);
  return SUCCESS;
}

// Any type not listed gets one static DisplayHandler that every such caller shares.
Handler& Handler::GetHandlerFor(int elementType) {
  static DisplayHandler other;
  switch (elementType) {
    case LINE_ELM:
      return LineHandler::GetInstance();
    case SHAPE_ELM:
      return ShapeHandler::GetInstance();
    case ELLIPSE_ELM:
      return EllipseHandler::GetInstance();
    case ARC_ELM:
      return ArcHandler::GetInstance();
    case CELL_HEADER_ELM:
      return NormalCellHeaderHandler::GetInstance();
    default:
      return other;
  }
}

// Gives zero when there is no record. Cells and text give the translation of their placement, arcs
// and ellipses give the center, and other types give their first point. An element with no points
// keeps zero.
void DisplayHandler::GetSnapOrigin(ElementHandleCR element, DPoint3dR origin) {
  origin = DPoint3d{};
  MSElementDescrCP descr = element.GetElementDescrCP();
  if (!descr) return;
  switch (descr->type) {
    case CELL_HEADER_ELM:
      descr->cellTransform->GetTranslation(origin);
      break;
    case TEXT_ELM:
    case TEXT_NODE_ELM:
      descr->textTransform->GetTranslation(origin);
      break;
    case ARC_ELM:
    case ELLIPSE_ELM:
      origin = descr->ellipse->center;
      break;
    default:
      if (!descr->points.empty()) origin = descr->points.front();
  }
}

// Returns true whenever a record exists, and leaves identity for every type but cells and text.
// For those, the placement's matrix is taken without scale, so a rotation scaled by 2 yields the
// pure rotation.
bool DisplayHandler::GetOrientation(ElementHandleCR element, RotMatrixR orientation) {
  orientation = RotMatrix::FromIdentity();
  MSElementDescrCP descr = element.GetElementDescrCP();
  if (!descr) return false;
  if (descr->type == CELL_HEADER_ELM) {
    descr->cellTransform->GetMatrix(orientation);
    orientation = WithoutScale(orientation);
  } else if (descr->type == TEXT_ELM || descr->type == TEXT_NODE_ELM) {
    descr->textTransform->GetMatrix(orientation);
    orientation = WithoutScale(orientation);
  }
  return true;
}

namespace {

// Null unless the record is a shape or an ellipse; arcs and every other type make the area-fill
// edits return false.
MSElementDescrP ClosedElement(EditElementHandleR element) {
  MSElementDescrP descr = element.GetElementDescrP();
  return descr && (descr->type == SHAPE_ELM || descr->type == ELLIPSE_ELM) ? descr : nullptr;
}

}  // namespace

bool IAreaFillPropertiesEdit::SetAreaType(EditElementHandleR element, bool isHole) {
  MSElementDescrP descr = ClosedElement(element);
  if (!descr) return false;
  descr->isHole = isHole;
  return true;
}

bool IAreaFillPropertiesEdit::AddSolidFill(EditElementHandleR element, UInt32* fillColor,
                                           bool* alwaysFilled) {
  (void)alwaysFilled;  // every fill is drawn
  MSElementDescrP descr = ClosedElement(element);
  if (!descr) return false;
  // With no colour given, the element's own symbology colour becomes its fill.
  descr->fillColor = fillColor ? *fillColor : descr->symbology.color;
  return true;
}

// Only pattern index 0 is taken. It needs at least one definition line and a line array, and every
// line's dash count must lie in 0 to MAX_DWG_HATCH_LINE_DASHES.
bool IAreaFillPropertiesEdit::AddPattern(EditElementHandleR element, PatternParamsR params,
                                         DwgHatchDefLineP hatchLines, int patternIndex) {
  MSElementDescrP descr = ClosedElement(element);
  short count = params.dwgHatchDef.nDefLines;
  if (!descr || patternIndex != 0 || count <= 0 || !hatchLines) return false;
  // The pattern is built aside, so a rejected line returns false with the element's earlier
  // pattern untouched.
  HatchPattern pattern{params, {}};
  for (short i = 0; i < count; ++i) {
    if (hatchLines[i].nDashes < 0 || hatchLines[i].nDashes > MAX_DWG_HATCH_LINE_DASHES) return false;
    pattern.lines.push_back(hatchLines[i]);
  }
  descr->pattern = std::move(pattern);
  return true;
}

bool IAreaFillPropertiesEdit::RemoveAreaFill(EditElementHandleR element) {
  MSElementDescrP descr = ClosedElement(element);
  if (!descr) return false;
  // Clears the solid fill and the pattern together; the hole flag stays as it was.
  descr->fillColor.reset();
  descr->pattern.reset();
  return true;
}

END_BENTLEY_DGNPLATFORM_NAMESPACE
