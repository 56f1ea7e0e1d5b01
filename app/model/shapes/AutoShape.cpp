#include "app/model/shapes/AutoShape.h"

#include <mso.h>

#include <algorithm>
#include <cmath>

#include "app/model/drawing/Levels.h"
#include "app/model/options/OptionRanges.h"
#include "app/model/options/TessarineSetup.h"
#include "app/session/CurrentSetup.h"

namespace {

constexpr std::int32_t kImportAutoShapes = 0x10;
// Excel's heaviest line, in points: no drawing object of a workbook Excel wrote is heavier.
constexpr double kHeaviestExcelLineWeight = 1584.0;

}  // namespace

int CAutoShape::Draw(Bentley::DgnPlatform::EditElementHandle&) {
  return 1;
}

void CAutoShape::SetDashStyle(std::int32_t dashStyle) {
  switch (dashStyle) {
    case msoLineSolid:
      m_lineStyleName = L"CONTINUOUS", m_lineStyleNumber = 0;
      break;
    case msoLineSquareDot:
    case msoLineRoundDot:
      m_lineStyleName = L"DOT", m_lineStyleNumber = 1;
      break;
    case msoLineDash:
    case msoLineLongDash:
      m_lineStyleName = L"DASHED", m_lineStyleNumber = 3;
      break;
    case msoLineDashDot:
    case msoLineLongDashDot:
      m_lineStyleName = L"DASHDOT", m_lineStyleNumber = 4;
      break;
    case msoLineDashDotDot:
      m_lineStyleName = L"DIVIDE", m_lineStyleNumber = 6;
      break;
    default:
      break;
  }
}

bool CAutoShape::ShapesImported() {
  const TessarineSetup* setup = GetCurrentSetup();
  return setup == nullptr || (setup->ImportObj & kImportAutoShapes) != 0;
}

std::uint32_t CAutoShape::ShapeLevel() {
  const TessarineSetup* setup = GetCurrentSetup();
  // Like every other option level, the id counts only when the level is named.
  return setup != nullptr && !setup->AutoShapeLevel.empty() ? setup->AutoShapeLevelId : GetActiveLevelId();
}

double CAutoShape::SizingWeight(double lineWeight) {
  // Below one point, or not finite, a line counts as the thinnest.
  if (!std::isfinite(lineWeight) || lineWeight < 1.0) return 0.0;
  // A heavier weight comes only from a crafted record; sized as it is, its arrowheads would reach
  // beyond the design plane or past what a double holds.
  return std::min(lineWeight, kHeaviestExcelLineWeight);
}

std::uint32_t CAutoShape::ElementWeight() const {
  // Heavier than an element holds, a line draws as the heaviest.
  return static_cast<std::uint32_t>(
      std::min(SizingWeight(m_lineWeight), static_cast<double>(kHeaviestLineWeight)));
}
