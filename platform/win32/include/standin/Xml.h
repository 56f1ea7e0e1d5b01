#pragma once
// Text written into the XML the stand-ins produce (workbook parts, SVG pictures).

#include <string>
#include <string_view>

namespace standin {

// The text in UTF-8 with & < > " written as entities, so it can stand in element content and in
// double-quoted attributes. Characters XML does not allow at all (controls other than tab, line
// feed and carriage return; surrogates; U+FFFE and U+FFFF) are left out.
std::string XmlEscaped(std::wstring_view text);

}  // namespace standin
