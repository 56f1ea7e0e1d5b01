#pragma once
// Renders a cell value through a number format code into the text Excel shows in the cell.

#include <cstddef>
#include <limits>
#include <memory>
#include <string>

namespace excelsim {

namespace detail {
struct FormatCode;
}

struct FormattedText {
  std::wstring text;
  // The colour a section asks for ([Red], [Color10]) as a palette index 1-56; 0 when none.
  int colorIndex = 0;
  // No section shows the number, or it is a date or time Excel cannot show: the text is number
  // signs, and a cell shows them across its whole width.
  bool fillsCell = false;
};

// Excel's fixed format code of a built-in number format id (0-49); empty for an id without one.
std::wstring BuiltinNumberFormat(int id);

// Characters of a "General" number in a column wide enough for all of them.
constexpr int kGeneralWidth = 11;

// A number format code read once into its sections, to show any number of values through.
class ParsedNumberFormat {
 public:
  explicit ParsedNumberFormat(const std::wstring& code);
  ~ParsedNumberFormat();
  ParsedNumberFormat(const ParsedNumberFormat&) = delete;
  ParsedNumberFormat& operator=(const ParsedNumberFormat&) = delete;

  // The displayed text of a number. `date1904` picks the workbook's date system; `cellCharacters`
  // is how many digits the cell is wide (a "General" number is narrowed to fit, its sign included).
  FormattedText Number(double value, bool date1904 = false,
                       int cellCharacters = std::numeric_limits<int>::max()) const;
  // The displayed text of a text value: the text section of the code ("@"), or the text itself.
  FormattedText Text(const std::wstring& text) const;
  // True when the code shows its numbers as dates or times (its first section holds date or time
  // tokens), so the value is a date to Excel.
  bool IsDate() const;
  // True when the code shows a currency symbol: outside quotes, quoted alone ("$"#,##0.00) or
  // named in brackets ([$€-407]). Excel gives the numbers it shows as currency (VT_CY).
  bool IsCurrency() const { return m_currency; }

 private:
  std::unique_ptr<const detail::FormatCode> m_code;
  bool m_currency;
};

// How many number format codes this process has read: what showing cells costs follows the codes
// read, not the cells shown.
std::size_t NumberFormatCodesRead();

// The same, the code read for one value alone.
FormattedText FormatNumber(double value, const std::wstring& code, bool date1904 = false,
                           int cellCharacters = std::numeric_limits<int>::max());
FormattedText FormatText(const std::wstring& text, const std::wstring& code);
bool IsDateFormat(const std::wstring& code);

// "General": the shortest form that fits in `width` characters (the sign not counted), rounded
// or in scientific notation as Excel narrows it to its cell; number signs when nothing fits.
std::wstring FormatGeneral(double value, int width = kGeneralWidth);

}  // namespace excelsim
