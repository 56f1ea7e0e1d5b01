#pragma once
// The package's core properties: when the workbook was last saved, which Excel shows as its
// "Last Save Time".

#include <cstdint>
#include <optional>
#include <string>

#include "excelsim/xlsx/Package.h"

namespace excelsim::xlsx {

// Seconds since 1970-01-01 UTC of the core properties' modified date; nothing when the package
// has no core properties, or they hold no modified date that reads as one.
std::optional<std::int64_t> ReadLastSaved(const Package& package);

// A W3C date and time as the core properties store it: "2015-04-07T18:27:48Z", with optional
// fractions of a second and a "+hh:mm" or "-hh:mm" offset in place of "Z".
std::optional<std::int64_t> ParseW3cDateTime(const std::string& text);

}  // namespace excelsim::xlsx
