/*
 * Builds the outline of one arrowhead at a line's tip and draws it into the cell element being
 * built. The constructor works in the table's plane. It steps back from the tip along the line's
 * direction by the arrow length and sideways along the normal by half the width. It then picks
 * vertices by style and moves m_endPoint to where the line must stop. Draw emits an ellipse, open
 * line pieces or a filled shape on the shape level, turning each about the rotation centre.
 */
#include "app/model/shapes/ArrowShape.h"

#include "app/model/drawing/DrawColors.h"
#include "app/model/drawing/DrawPrimitives.h"
#include "app/model/drawing/Geometry.h"
#include "app/model/shapes/ShapeTurning.h"

#include <cmath>

using namespace Bentley;
using namespace Bentley::DgnPlatform;

namespace {

// Code 1 is small and 3 large; every other code, 2 included, gives the medium 7.5.
double ArrowSize(std::int32_t code) {
  if (code == 1) return 5.25;
  if (code == 3) return 11.25;
  return 7.5;
}

DPoint3d Along(const DPoint3d& p, double ux, double uy, double k) {
  return DPoint3d::From(p.x + ux * k, p.y + uy * k, p.z);
}

}  // namespace

CArrowShape::CArrowShape(const DPoint3d& tip, double direction, std::int32_t style, std::int32_t widthCode,
                         std::int32_t lengthCode, double lineWeight, double rotation,
                         const DPoint3d& rotationCentre)
    : m_arrowheadStyle(style), m_endPoint(tip), m_rotationCentre(rotationCentre) {
  m_lineWeight = lineWeight;
  m_rotation = rotation;
  // Sized by the line's own weight: a line heavier than an element holds is drawn as the heaviest,
  // yet its arrowhead keeps the size of its weight, as far as Excel's heaviest line.
  const double weight = SizingWeight(lineWeight);
  // Both width and length grow by twice the weight: weight 2 with medium codes gives 7.5 + 4 =
  // 11.5 master units each.
  const double extra = 2 * weight;
  const double w = MasterUnitsToUors(ArrowSize(widthCode) + extra);
  const double l = MasterUnitsToUors(ArrowSize(lengthCode) + extra);
  // (dx, dy) is the unit direction towards the tip, and (nx, ny) the same turned a quarter turn
  // anticlockwise.
  const double dx = std::cos(direction), dy = std::sin(direction);
  const double nx = -dy, ny = dx;
  const DPoint3d& t = tip;
  // The back of the arrowhead, l behind the tip; left and right lie w / 2 to either side of it.
  const DPoint3d base = Along(t, dx, dy, -l);
  const DPoint3d left = Along(base, nx, ny, w / 2), right = Along(base, nx, ny, -w / 2);
  switch (style) {
    case msoArrowheadOpen:
      m_vertices = {left, t, right};
      break;
    case msoArrowheadStealth: {
      // The notch sits two thirds of the length behind the tip, and the line ends there so it
      // meets the notch.
      const DPoint3d notch = Along(t, dx, dy, -2 * l / 3);
      m_vertices = {t, left, notch, right, t};
      m_endPoint = notch;
      break;
    }
    case msoArrowheadDiamond: {
      // The diamond ignores the width and length codes: its half-diagonal is always half the
      // medium size plus the weight term, centred on the tip.
      const double d = MasterUnitsToUors(7.5 + extra) / 2;
      const DPoint3d front = Along(t, dx, dy, d);
      m_vertices = {front, Along(t, nx, ny, d), Along(t, dx, dy, -d), Along(t, nx, ny, -d), front};
      break;
    }
    case msoArrowheadOval:
      m_centre = t;
      // The radius grows by the weight once, not twice as the other styles do.
      m_ovalRadius = MasterUnitsToUors(3.75 + weight);
      break;
    default:
      // A closed triangle; the line stops at its base so it does not run into the head.
      m_vertices = {t, left, right, t};
      m_endPoint = base;
      break;
  }
}

// An element that cannot be created is skipped; the method still returns 1.
int CArrowShape::Draw(EditElementHandle& cellElement) {
  const std::uint32_t color = NearestColorIndex(m_lineColor);
  const std::uint32_t weight = ElementWeight();
  auto add = [&](EditElementHandle& element) {
    TurnElement(element, m_rotation, m_rotationCentre);
    AddChild(cellElement, element);
  };
  if (m_arrowheadStyle == msoArrowheadOval) {
    EditElementHandle ellipse;
    if (CreateFilledEllipseChild(ellipse, m_centre, m_ovalRadius, m_ovalRadius, 0, true, ShapeLevel(), color,
                                 weight) == SUCCESS)
      add(ellipse);
  } else if (m_arrowheadStyle == msoArrowheadOpen) {
    // Two pieces, left to tip and tip to right, so the open head is not filled.
    for (std::size_t i = 0; i + 1 < m_vertices.size(); ++i) {
      EditElementHandle line;
      if (CreateLineChild(line, m_vertices[i], m_vertices[i + 1], ShapeLevel(), color, weight, 0) == SUCCESS)
        add(line);
    }
  } else {
    EditElementHandle shape;
    if (CreateFilledShapeChild(shape, m_vertices.data(), m_vertices.size(), true, ShapeLevel(), color,
                               weight) == SUCCESS)
      add(shape);
  }
  return 1;
}
