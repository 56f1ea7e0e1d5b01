#pragma once
// A cell element as a worksheet part holds it: its value (a number, a text, a truth value or an
// error), the formula that made it, and the attributes given to it.

#include <string>
#include <string_view>

#include "excelsim/Cell.h"

namespace excelsim::xlsxsave {

// The element `<c>` (named with `prefix`, "x:" or none) with `attributes` (each behind a blank,
// its position and style), the formula and the value. `formulaElement`, when not empty, is the
// formula's element as the part held it, kept whole (a shared or array formula keeps its range);
// otherwise the formula is written as it reads. A text stands in the cell itself, not in the
// shared-string table. Nothing held gives an empty element.
std::string CellElement(std::string_view prefix, std::string_view attributes, const CellValue& value,
                        const std::wstring& formula, std::string_view formulaElement = {});

}  // namespace excelsim::xlsxsave
