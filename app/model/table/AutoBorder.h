#pragma once

#include <cstdint>
#include <string_view>

// One of the fixed names of the line styles borders are drawn with ("CONTINUOUS", "Double", ...),
// empty for no line. Every cell holds six borders, so each keeps only which of the names it is.
class CLineStyleName {
 public:
  enum Style : std::uint8_t { kNone, kContinuous, kDashDot, kDivide, kDot, kDashed, kDouble };

  constexpr CLineStyleName() = default;
  constexpr CLineStyleName(Style style) : m_style(style) {}

  constexpr bool empty() const { return m_style == kNone; }
  constexpr operator std::wstring_view() const { return kNames[m_style]; }
  friend constexpr bool operator==(CLineStyleName a, std::wstring_view b) {
    return std::wstring_view(a) == b;
  }

 private:
  static constexpr std::wstring_view kNames[] = {L"",    L"CONTINUOUS", L"DASHDOT", L"DIVIDE",
                                                 L"DOT", L"DASHED",     L"Double"};
  Style m_style = kNone;
};

// One border of a cell: Excel's line style and weight as the add-in sent them, and the MicroStation
// line style and weight they convert to. The fields are as narrow as their values (a weight is 0
// to 31 or -1 as drawn, a line style number 0 to 7), as a table holds six borders a cell.
class CAutoBorder {
 public:
  // Fills weight, line style name and number from the Excel weight and line style already held,
  // with the border weights of the current setup.
  void ConvertExcelStyle();

  CLineStyleName m_lineStyleName;
  std::int32_t m_color = 0xFFFFFF;
  std::int32_t m_excelLineStyle = 1;
  std::int32_t m_excelWeight = 2;
  std::int16_t m_weight = 0;
  std::int8_t m_lineStyleNumber = 0;
  // 1 when a matching conditional format set the border; it then wins on a shared edge.
  std::uint8_t m_precedence = 0;
};

// The six borders of a cell and the flag the column split sets on the last row of each piece.
class CAutoBorders {
 public:
  CAutoBorder m_diagonalDown;
  CAutoBorder m_diagonalUp;
  CAutoBorder m_top;
  CAutoBorder m_bottom;
  CAutoBorder m_left;
  CAutoBorder m_right;
  bool m_lastRowOfColumnPiece = false;
};
