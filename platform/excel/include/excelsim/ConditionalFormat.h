#pragma once
// Conditional formatting rules of a sheet and the formats their matches apply.

#include <optional>
#include <string>
#include <vector>

#include "excelsim/CellFormat.h"
#include "excelsim/CellRange.h"

namespace excelsim {

// The parts of a format a rule sets; what it leaves unset keeps the cell's own.
struct DifferentialFormat {
  std::optional<std::wstring> numberFormat;
  std::optional<bool> bold, italic, strikethrough;
  std::optional<long> underline;
  std::optional<XlColor> fontColor;
  std::optional<Fill> fill;
  std::optional<Border> left, right, top, bottom;
  bool HasFont() const { return bold || italic || strikethrough || underline || fontColor; }
  bool HasBorders() const { return left || right || top || bottom; }
};

struct ConditionalRule {
  long type = 0;                       // xlCellValue, xlExpression, xlColorScale, xlDatabar, xlIconSets, ...
  long op = 0;                         // xlBetween ... xlLessEqual for cell-value rules
  std::wstring text;                   // the text of a text rule
  std::vector<std::wstring> formulas;  // as stored, without "="
  long priority = 0;
  bool stopIfTrue = false;
  std::optional<DifferentialFormat> format;
};

struct ConditionalFormatting {
  std::vector<CellRange> appliesTo;
  std::vector<ConditionalRule> rules;
};

}  // namespace excelsim
