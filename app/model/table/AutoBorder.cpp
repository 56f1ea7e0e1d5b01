/*
 * Converts an Excel border's weight and line style into the drawn weight and a MicroStation line
 * style name and number.
 */
#include "app/model/table/AutoBorder.h"

#include <ExcelConstants.h>

#include "app/model/options/OptionRanges.h"
#include "app/model/options/TessarineSetup.h"
#include "app/session/CurrentSetup.h"

namespace {

struct LineStyleForExcel {
  std::int32_t excelLineStyle;
  CLineStyleName name;
  std::int8_t number;
};

// Excel line styles that have a named style and a number. xlDouble sets only the name and keeps
// the number already held.
constexpr LineStyleForExcel kLineStyles[] = {
    {xlContinuous, CLineStyleName::kContinuous, 0}, {xlDashDot, CLineStyleName::kDashDot, 4},
    {xlDashDotDot, CLineStyleName::kDivide, 6},     {xlDot, CLineStyleName::kDot, 1},
    {xlDash, CLineStyleName::kDashed, 3},
};

}  // namespace

void CAutoBorder::ConvertExcelStyle() {
  // Without a current setup the default weights apply, rather than reading through null.
  const TessarineSetup* setup = GetCurrentSetup();
  std::int32_t weight = 0;
  switch (m_excelWeight) {
    case xlThin:
      weight = setup != nullptr ? setup->BorderThinWeight : kDefaultBorderThinWeight;
      break;
    case xlMedium:
      weight = setup != nullptr ? setup->BorderMediumWeight : kDefaultBorderMediumWeight;
      break;
    case xlThick:
      weight = setup != nullptr ? setup->BorderThickWeight : kDefaultBorderThickWeight;
      break;
    // Any other Excel weight passes 0 to DrawnLineWeight.
    default:
      break;
  }
  m_weight = static_cast<std::int16_t>(DrawnLineWeight(weight));
  if (m_excelLineStyle == xlDouble) {
    m_lineStyleName = CLineStyleName::kDouble;
    return;
  }
  // A style found in none of these rows keeps the name and number already held.
  for (const auto& style : kLineStyles) {
    if (style.excelLineStyle == m_excelLineStyle) {
      m_lineStyleName = style.name;
      m_lineStyleNumber = style.number;
      return;
    }
  }
}
