#pragma once
// The package's own parts as a save changes them: the content types, the relationships and the core
// properties. Each change keeps every other byte of its part.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace excelsim::xlsxsave {

inline constexpr const char* kCorePropertiesRelationship =
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";
inline constexpr const char* kCorePropertiesContentType =
    "application/vnd.openxmlformats-package.core-properties+xml";

// New core properties that hold only when the workbook was saved (seconds since 1970-01-01 UTC).
std::string NewCoreProperties(std::int64_t saved);
// Core properties whose modified date is when the workbook was saved, the date added when they
// have none.
std::optional<std::string> WithModifiedDate(std::string_view core, std::int64_t saved);

// The part without the children of its root for which `drop` is true, given each child's element
// with its attributes.
std::optional<std::string> WithoutChildren(std::string_view part,
                                           const std::function<bool(pugi::xml_node)>& drop);
// The part with one more child at the end of its root: an empty element of that local name and
// attributes (each behind a blank), in the root's namespace prefix.
std::optional<std::string> WithChildAdded(std::string_view part, std::string_view localName,
                                          std::string_view attributes);

// Each of these is nothing when the part cannot be changed so: it is not UTF-8, not well formed, or
// has no root.

}  // namespace excelsim::xlsxsave
