#pragma once
// Dates, times and elapsed times of one format section.

#include <optional>
#include <string>

#include "excelsim/NumberFormatCode.h"

namespace excelsim::detail {

// Empty when the value cannot be shown as a date (a negative date, a negative time in the 1900
// date system, or one past the year 9999).
std::optional<std::wstring> RenderDateTime(const Section& section, double value, bool date1904);

}  // namespace excelsim::detail
