/*
 * Draws the inside of a cell as children of a cell element: a solid fill, a hatch pattern and the
 * two diagonals. Fill and pattern share one outline from CellOutline. That outline spans a merged
 * area only from the area's top-left cell and reaches out by half the double-line spacing on each
 * side that has a double border. Diagonals are pulled in by the same half-spacing instead. The
 * setup is read again on every call. Each drawing function returns 1 once its child element has
 * been added and 0 otherwise.
 */
#include "app/model/drawing/CellInterior.h"

#include "app/model/drawing/DrawColors.h"
#include "app/model/drawing/DrawLevels.h"
#include "app/model/drawing/DrawPrimitives.h"
#include "app/model/drawing/Geometry.h"
#include "app/model/options/TessarineSetup.h"
#include "app/session/CurrentSetup.h"
#include "common/DoubleCompare.h"
#include "common/NoCase.h"

#include <DgnPlatform/ElementProperties.h>
#include <DgnPlatform/LinearHandlers.h>
#include <Mstn/ISessionMgr.h>

#include <vector>

using namespace Bentley;
using namespace Bentley::DgnPlatform;
using Bentley::DPoint3d;

namespace {

// Parameters of every hatch: the modifiers the patterns were always stored with, and the scale
// they are drawn at.
constexpr Bentley::UInt32 kPatternModifiers = 0x605A00;
constexpr double kPatternAnnotationScale = 20.0;

// With no current setup the spacing is 0, so double borders shift no edge.
double LineSpacing() {
  const TessarineSetup* setup = GetCurrentSetup();
  return setup != nullptr ? setup->DoubleLineSpacing : 0.0;
}

// A cell of a hidden row or column arrives with no width or no height: the sheet shows nothing
// of it.
bool HasArea(double width, double height) {
  return DoubleGreater(width, 0.0) && DoubleGreater(height, 0.0);
}

// Takes the merge area up to its first colon, or the whole string when there is no colon, and asks
// whether the cell's address occurs within it. For area "A1:B2" the first part is "A1": cell "A1"
// matches, but "B2" does not.
bool IsTopLeftOfMergeArea(const CAutoCell& cell) {
  const std::wstring area = cell.GetMergeArea();
  const std::wstring first = area.substr(0, area.find(L':'));
  const std::wstring address = cell.GetAddress();
  return !address.empty() && first.find(address) != std::wstring::npos;
}

// The angle is stored as given, while the through point and offset are converted from master units
// to UORs. The through point always lies on x = 0.
DwgHatchDefLine HatchLine(double angle, double throughY, double offsetX, double offsetY) {
  DwgHatchDefLine line;
  line.angle = angle;
  line.through = Bentley::DPoint2d::From(0, MasterUnitsToUors(throughY));
  line.offset = Bentley::DPoint2d::From(MasterUnitsToUors(offsetX), MasterUnitsToUors(offsetY));
  return line;
}

// The hatch lines of a pattern name and whether the pattern turns with the interior's angle.
bool HatchLines(const std::wstring& name, std::vector<DwgHatchDefLine>& lines, bool& turns) {
  turns = true;
  if (EqualsNoCase(name, L"LINE")) {
    lines = {HatchLine(0, 0, 0, 0.125)};
  } else if (EqualsNoCase(name, L"PLAST")) {
    lines = {HatchLine(0, 0, 0, 0.25), HatchLine(0, 0.03125, 0, 0.25), HatchLine(0, 0.0625, 0, 0.25)};
  } else if (EqualsNoCase(name, L"NET")) {
    lines = {HatchLine(0, 0, 0, 0.125), HatchLine(2.5 * kPi, 0, 0.125, 0)};
  } else if (EqualsNoCase(name, L"DOTS")) {
    // Each dot is a zero-length dash followed by a negative entry, which is a gap of 0.0625 master
    // units.
    DwgHatchDefLine dots = HatchLine(0, 0, 0.03125, 0.0625);
    dots.nDashes = 2;
    dots.dashes[0] = 0;
    dots.dashes[1] = -MasterUnitsToUors(0.0625);
    lines = {dots};
    turns = false;
  } else {
    return false;
  }
  return true;
}

// Uses the merge width and height, so on a merged cell the diagonal spans the whole area. Returns
// 0 when the diagonal has no style name, the area is empty, there is no setup, or the line cannot
// be created or added.
int DrawDiagonal(const CAutoCell& cell, EditElementHandle& cellElement, bool down) {
  const CAutoBorders& borders = *cell.GetBorders();
  const CAutoBorder& diagonal = down ? borders.m_diagonalDown : borders.m_diagonalUp;
  if (diagonal.m_lineStyleName.empty() || !HasArea(cell.GetMergeWidth(), cell.GetMergeHeight())) return 0;
  const TessarineSetup* setup = GetCurrentSetup();
  if (setup == nullptr) return 0;
  const double half = setup->DoubleLineSpacing / 2;
  const double left = cell.GetLeft(), right = left + cell.GetMergeWidth();
  // The sheet's top grows downward, so it is negated, and the bottom lies below it.
  const double top = -cell.GetTop(), bottom = top - cell.GetMergeHeight();
  // Ends are pulled in from double borders so the diagonal meets their inner line.
  const double x0 = left + (IsDoubleBorder(borders.m_left) ? half : 0);
  const double x1 = right - (IsDoubleBorder(borders.m_right) ? half : 0);
  const double yTop = top - (IsDoubleBorder(borders.m_top) ? half : 0);
  const double yBottom = bottom + (IsDoubleBorder(borders.m_bottom) ? half : 0);
  // A down diagonal runs from top-left to bottom-right, an up diagonal from bottom-left to
  // top-right. Example: left 0, top 0, merge 10 by 5, spacing 0.2 and a double left border give x0
  // = 0.1, so the down line runs from (0.1, 0) to (10, -5).
  const DPoint3d start = DPoint3d::From(x0, down ? yTop : yBottom);
  const DPoint3d end = DPoint3d::From(x1, down ? yBottom : yTop);

  std::uint32_t color = COLOR_BYLEVEL;
  if (setup->LineClrOpt == 1) color = NearestColorIndex(diagonal.m_color);
  // Option 2 takes the thin colour index whatever the diagonal's weight.
  if (setup->LineClrOpt == 2) color = ColorIndexOption(setup->ThinColorIndex);

  DgnModelRefP model = Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelRefP();
  EditElementHandle line;
  if (model == nullptr || LineHandler::CreateLineElement(line, nullptr, Bentley::DSegment3d::From(start, end),
                                                         false, *model) != SUCCESS)
    return 0;
  ElementPropertiesSetterPtr setter = ElementPropertiesSetter::Create();
  setter->SetColor(color);
  setter->SetWeight(static_cast<Bentley::UInt32>(diagonal.m_weight));
  setter->SetLevel(GetLineLevel(diagonal.m_excelWeight));
  setter->Apply(line);
  return AddChild(cellElement, line) ? 1 : 0;
}

}  // namespace

bool IsDoubleBorder(const CAutoBorder& border) {
  return EqualsNoCase(border.m_lineStyleName, L"Double");
}

std::optional<std::array<DPoint3d, 5>> CellOutline(const CAutoCell& cell) {
  double width = cell.GetWidth(), height = cell.GetHeight();
  // When the merge area differs from the address, the cell belongs to a merge. Only its top-left
  // cell draws, and it draws at the full merge size; every other cell of the area gets nothing.
  if (!EqualsNoCase(cell.GetMergeArea(), cell.GetAddress())) {
    if (!IsTopLeftOfMergeArea(cell)) return std::nullopt;
    width = cell.GetMergeWidth();
    height = cell.GetMergeHeight();
  }
  if (!HasArea(width, height)) return std::nullopt;
  const CAutoBorders& borders = *cell.GetBorders();
  const double half = LineSpacing() / 2;
  // Each double side moves outward by half the spacing. Example: left 2, width 3, spacing 0.2,
  // with double left and right borders, gives left 1.9 and right 5.1.
  const double left = cell.GetLeft() - (IsDoubleBorder(borders.m_left) ? half : 0);
  const double right = cell.GetLeft() + width + (IsDoubleBorder(borders.m_right) ? half : 0);
  const double top = -cell.GetTop() + (IsDoubleBorder(borders.m_top) ? half : 0);
  const double bottom = -cell.GetTop() - height - (IsDoubleBorder(borders.m_bottom) ? half : 0);
  // The fifth point repeats the first to close the shape.
  return std::array<DPoint3d, 5>{DPoint3d::From(left, top), DPoint3d::From(right, top),
                                 DPoint3d::From(right, bottom), DPoint3d::From(left, bottom),
                                 DPoint3d::From(left, top)};
}

int DrawCellFill(const CAutoCell& cell, EditElementHandle& cellElement) {
  const CAutoInterior& interior = *cell.GetInterior();
  // Cells whose colour index is None or Automatic get no fill.
  if (interior.m_colorIndex == xlColorIndexNone || interior.m_colorIndex == xlColorIndexAutomatic) return 0;
  const auto outline = CellOutline(cell);
  if (!outline) return 0;
  DgnModelRefP model = Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelRefP();
  EditElementHandle shape;
  if (model == nullptr || ShapeHandler::CreateShapeElement(shape, nullptr, outline->data(), outline->size(),
                                                           false, *model) != SUCCESS)
    return 0;
  Bentley::UInt32 color = NearestColorIndex(interior.m_fillColor);
  ShapeHandler::GetInstance().SetAreaType(shape, false);
  // The same colour index colours both the fill and the element.
  ShapeHandler::GetInstance().AddSolidFill(shape, &color);
  ElementPropertiesSetterPtr setter = ElementPropertiesSetter::Create();
  setter->SetColor(color);
  setter->SetLevel(GetPatternLevel());
  setter->Apply(shape);
  return AddChild(cellElement, shape) ? 1 : 0;
}

int DrawCellPattern(const CAutoCell& cell, EditElementHandle& cellElement) {
  const CAutoInterior& interior = *cell.GetInterior();
  if (interior.m_hatchName.empty()) return 0;
  std::vector<DwgHatchDefLine> lines;
  bool turns = true;
  if (!HatchLines(interior.m_hatchName, lines, turns)) return 0;
  const auto outline = CellOutline(cell);
  if (!outline) return 0;
  constexpr std::uint32_t kOutlineColor = 255;
  EditElementHandle shape;
  if (CreateFilledShapeChild(shape, outline->data(), outline->size(), false, GetPatternLevel(), kOutlineColor,
                             0) != SUCCESS)
    return 0;
  ShapeHandler::GetInstance().SetAreaType(shape, false);
  PatternParamsPtr params = PatternParams::Create();
  params->SetModifiers(static_cast<PatternParamsModifierFlags>(kPatternModifiers));
  // A pattern colour of 0 passes through as index 0 rather than being matched to the nearest
  // colour.
  params->SetColor(interior.m_patternColor != 0 ? NearestColorIndex(interior.m_patternColor) : 0);
  params->SetAnnotationScale(kPatternAnnotationScale);
  // Only patterns that turn are rotated about axis 2 by the interior's hatch angle; DOTS stays
  // unrotated.
  params->SetOrientation(turns ? Bentley::RotMatrix::FromAxisAndRotationAngle(2, interior.m_hatchAngle)
                               : Bentley::RotMatrix::FromIdentity());
  DwgHatchDef definition;
  // The definition carries only the count of lines; the lines themselves are handed to AddPattern
  // separately.
  definition.nDefLines = static_cast<short>(lines.size());
  params->SetDwgHatchDef(definition);
  ShapeHandler::GetInstance().AddPattern(shape, *params, lines.data(), 0);
  return AddChild(cellElement, shape) ? 1 : 0;
}

int DrawDiagonalDown(const CAutoCell& cell, EditElementHandle& cellElement) {
  return DrawDiagonal(cell, cellElement, true);
}

int DrawDiagonalUp(const CAutoCell& cell, EditElementHandle& cellElement) {
  return DrawDiagonal(cell, cellElement, false);
}
