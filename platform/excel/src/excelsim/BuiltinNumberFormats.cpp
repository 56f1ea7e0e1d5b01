/*
 * Maps a built-in number format id to its format code through a fixed table. Ids 0 to 22 and 37 to
 * 49 have codes; any other id, including 23 to 36, negatives and anything past 49, gets an empty
 * string.
 */
#include <map>

#include "excelsim/NumberFormat.h"

namespace excelsim {

// Ids 14 and 22 show the system's short date; these are the codes of an English (United States)
// system, as the workstation runs.
std::wstring BuiltinNumberFormat(int id) {
  // Built on the first call and shared by later calls; each wide literal is a format code with its
  // backslashes and quotes escaped for C++.
  static const std::map<int, std::wstring> formats = {
      {0, L"General"},
      {1, L"0"},
      {2, L"0.00"},
      {3, L"#,##0"},
      {4, L"#,##0.00"},
      {5, L"\"$\"#,##0_);\\(\"$\"#,##0\\)"},
      {6, L"\"$\"#,##0_);[Red]\\(\"$\"#,##0\\)"},
      {7, L"\"$\"#,##0.00_);\\(\"$\"#,##0.00\\)"},
      {8, L"\"$\"#,##0.00_);[Red]\\(\"$\"#,##0.00\\)"},
      {9, L"0%"},
      {10, L"0.00%"},
      {11, L"0.00E+00"},
      {12, L"# ?/?"},
      {13,
       L"# ?"
       L"?/?"
       L"?"},
      {14, L"m/d/yyyy"},
      {15, L"d-mmm-yy"},
      {16, L"d-mmm"},
      {17, L"mmm-yy"},
      {18, L"h:mm AM/PM"},
      {19, L"h:mm:ss AM/PM"},
      {20, L"h:mm"},
      {21, L"h:mm:ss"},
      {22, L"m/d/yyyy h:mm"},
      {37, L"#,##0 ;(#,##0)"},
      {38, L"#,##0 ;[Red](#,##0)"},
      {39, L"#,##0.00;(#,##0.00)"},
      {40, L"#,##0.00;[Red](#,##0.00)"},
      {41, L"_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)"},
      {42, L"_(\"$\"* #,##0_);_(\"$\"* \\(#,##0\\);_(\"$\"* \"-\"_);_(@_)"},
      {43, L"_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)"},
      {44, L"_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"??_);_(@_)"},
      {45, L"mm:ss"},
      {46, L"[h]:mm:ss"},
      {47, L"mm:ss.0"},
      {48, L"##0.0E+0"},
      {49, L"@"},
  };
  // find never inserts, so asking for an absent id leaves the table unchanged.
  auto it = formats.find(id);
  return it == formats.end() ? std::wstring() : it->second;
}

}  // namespace excelsim
