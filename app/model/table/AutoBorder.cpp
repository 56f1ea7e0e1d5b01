#include "app/model/table/AutoBorder.h"

#include "app/model/options/TessarineSetup.h"
#include "app/session/CurrentSetup.h"

namespace {

constexpr std::int32_t kXlThin = 2;
constexpr std::int32_t kXlMedium = -4138;
constexpr std::int32_t kXlThick = 4;

struct LineStyleForExcel {
  std::int32_t excelLineStyle;
  const wchar_t* name;
  std::int32_t number;
};

constexpr LineStyleForExcel kLineStyles[] = {
    {1, L"CONTINUOUS", 0}, {4, L"DASHDOT", 4}, {5, L"DIVIDE", 6}, {-4118, L"DOT", 1}, {-4115, L"DASHED", 3},
};

constexpr std::int32_t kXlDouble = -4119;

}  // namespace

void CAutoBorder::ConvertExcelStyle() {
  // Without a current setup the default weights apply, rather than reading through null.
  const TessarineSetup* setup = GetCurrentSetup();
  switch (m_excelWeight) {
    case kXlThin:
      m_weight = setup != nullptr ? setup->BorderThinWeight : kDefaultBorderThinWeight;
      break;
    case kXlMedium:
      m_weight = setup != nullptr ? setup->BorderMediumWeight : kDefaultBorderMediumWeight;
      break;
    case kXlThick:
      m_weight = setup != nullptr ? setup->BorderThickWeight : kDefaultBorderThickWeight;
      break;
    default:
      m_weight = 0;
      break;
  }
  if (m_excelLineStyle == kXlDouble) {
    m_lineStyleName = L"Double";
    return;
  }
  for (const auto& style : kLineStyles) {
    if (style.excelLineStyle == m_excelLineStyle) {
      m_lineStyleName = style.name;
      m_lineStyleNumber = style.number;
      return;
    }
  }
}
