/*
 * Splits range text into a sheet and a range. A leading quote starts a quoted sheet name;
 * otherwise the last '!' divides the two.
 */
#include "RangeText.h"

namespace tsim::host {

bool ParseSheetRange(const std::wstring& text, SheetRange& parsed, std::string& error) {
  parsed = SheetRange{};
  std::size_t rangeStart = 0;
  if (!text.empty() && text[0] == L'\'') {
    std::size_t at = 1;
    while (true) {
      if (at >= text.size()) {
        error = "the sheet name's quote is not closed";
        return false;
      }
      if (text[at] == L'\'') {
        // A doubled quote is one literal quote, so "'It''s'!A1" gives the sheet It's.
        if (at + 1 < text.size() && text[at + 1] == L'\'') {
          parsed.sheet += L'\'';
          at += 2;
          continue;
        }
        break;
      }
      parsed.sheet += text[at++];
    }
    // at is on the closing quote, so '!' must follow it directly.
    if (at + 1 >= text.size() || text[at + 1] != L'!') {
      error = "a quoted sheet name must be followed by '!' and the range";
      return false;
    }
    rangeStart = at + 2;
  } else if (const std::size_t bang = text.rfind(L'!'); bang != std::wstring::npos) {
    parsed.sheet = text.substr(0, bang);
    rangeStart = bang + 1;
  }
  parsed.range = text.substr(rangeStart);
  if (parsed.range.empty()) {
    error = "no range is given";
    return false;
  }
  return true;
}

}  // namespace tsim::host
