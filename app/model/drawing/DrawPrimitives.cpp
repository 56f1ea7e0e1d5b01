/*
 * Creates single line, arc, ellipse and shape elements in the active model and attaches them to a
 * cell element. Each Create function returns ERROR when there is no active model. It returns the
 * handler's status when the element cannot be built. Otherwise it gives the element its level,
 * colour and weight before returning SUCCESS. The ellipse and shape can also take a solid fill
 * after that symbology, and AddChild then places a finished element under a cell header.
 */
#include "app/model/drawing/DrawPrimitives.h"

#include <DgnPlatform/CellHeaderHandler.h>
#include <DgnPlatform/ElementProperties.h>
#include <DgnPlatform/EllipseHandlers.h>
#include <DgnPlatform/LinearHandlers.h>
#include <Mstn/ISessionMgr.h>

using namespace Bentley;
using namespace Bentley::DgnPlatform;
using Bentley::DPoint3d;
using Bentley::MstnPlatform::ISessionMgr;

namespace {

// A null line style pointer leaves the line style as the handler created it; only CreateLineChild
// passes one.
void ApplySymbology(EditElementHandle& element, std::uint32_t level, std::uint32_t color,
                    std::uint32_t weight, const std::int32_t* lineStyle) {
  ElementPropertiesSetterPtr setter = ElementPropertiesSetter::Create();
  setter->SetColor(color);
  setter->SetWeight(weight);
  setter->SetLevel(level);
  if (lineStyle != nullptr) setter->SetLinestyle(*lineStyle, nullptr);
  setter->Apply(element);
}

// A closed element filled solid with its own colour.
void FillSolid(EditElementHandle& element, IAreaFillPropertiesEdit& area) {
  // The false argument marks the area as not a hole, so the solid fill added next covers it.
  area.SetAreaType(element, false);
  area.AddSolidFill(element);
}

}  // namespace

int CreateLineChild(EditElementHandle& element, const DPoint3d& start, const DPoint3d& end,
                    std::uint32_t level, std::uint32_t color, std::uint32_t weight, std::int32_t lineStyle) {
  DgnModelRefP model = ISessionMgr::GetActiveDgnModelRefP();
  if (model == nullptr) return ERROR;
  // Built without a template element and with the 3D flag false, from the two points as one
  // segment.
  if (int status = LineHandler::CreateLineElement(element, nullptr, Bentley::DSegment3d::From(start, end),
                                                  false, *model);
      status != SUCCESS)
    return status;
  ApplySymbology(element, level, color, weight, &lineStyle);
  return SUCCESS;
}

int CreateArcChild(EditElementHandle& element, const DPoint3d& centre, double radius1, double radius2,
                   double start, double sweep, std::uint32_t level, std::uint32_t color,
                   std::uint32_t weight) {
  DgnModelRefP model = ISessionMgr::GetActiveDgnModelRefP();
  if (model == nullptr) return ERROR;
  // The 0.0 argument is the axis rotation, so the first radius lies along x; start and sweep are
  // passed through unchanged.
  if (int status = ArcHandler::CreateArcElement(element, nullptr, centre, radius1, radius2, 0.0, start, sweep,
                                                false, *model);
      status != SUCCESS)
    return status;
  ApplySymbology(element, level, color, weight, nullptr);
  return SUCCESS;
}

int CreateFilledEllipseChild(EditElementHandle& element, const DPoint3d& centre, double axis1, double axis2,
                             double rotation, bool filled, std::uint32_t level, std::uint32_t color,
                             std::uint32_t weight) {
  DgnModelRefP model = ISessionMgr::GetActiveDgnModelRefP();
  if (model == nullptr) return ERROR;
  if (int status = EllipseHandler::CreateEllipseElement(element, nullptr, centre, axis1, axis2, rotation,
                                                        false, *model);
      status != SUCCESS)
    return status;
  ApplySymbology(element, level, color, weight, nullptr);
  // The fill comes after ApplySymbology, so the element already carries the colour it is filled
  // with.
  if (filled) FillSolid(element, EllipseHandler::GetInstance());
  return SUCCESS;
}

int CreateFilledShapeChild(EditElementHandle& element, const DPoint3d* points, std::size_t count, bool filled,
                           std::uint32_t level, std::uint32_t color, std::uint32_t weight) {
  DgnModelRefP model = ISessionMgr::GetActiveDgnModelRefP();
  if (model == nullptr) return ERROR;
  if (int status = ShapeHandler::CreateShapeElement(element, nullptr, points, count, false, *model);
      status != SUCCESS)
    return status;
  ApplySymbology(element, level, color, weight, nullptr);
  // Shapes get the same fill step as ellipses, through the shape handler's instance.
  if (filled) FillSolid(element, ShapeHandler::GetInstance());
  return SUCCESS;
}

bool AddChild(EditElementHandle& cell, EditElementHandle& child) {
  // True only when the cell header handler reports SUCCESS; callers turn false into their own
  // failure result.
  return NormalCellHeaderHandler::AddChildElement(cell, child) == SUCCESS;
}
