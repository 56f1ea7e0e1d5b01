/*
 * Measures and cuts wide strings in UTF-16 units, maps each cell error to its display text and
 * back, and builds a CellValue of each kind by setting its kind and the one matching field.
 */
#include "excelsim/Cell.h"

#include <utility>

namespace excelsim {

namespace {

const std::pair<CellError, const wchar_t*> kErrors[] = {
    {CellError::Null, L"#NULL!"}, {CellError::Div0, L"#DIV/0!"}, {CellError::Value, L"#VALUE!"},
    {CellError::Ref, L"#REF!"},   {CellError::Name, L"#NAME?"},  {CellError::Num, L"#NUM!"},
    {CellError::NA, L"#N/A"}};

}  // namespace

// A character above 0xFFFF needs a surrogate pair, so it counts as two units; where wchar_t is 16
// bits no unit exceeds 0xFFFF and each counts as one.
long Utf16Length(const std::wstring& text) {
  long n = 0;
  for (wchar_t c : text) n += static_cast<unsigned long>(c) > 0xFFFF ? 2 : 1;
  return n;
}

// Cuts before the character that would pass the limit, so a pair is never split: with units 3 and
// a pair-sized character at index 2, n runs 1, 2, 4 and the text keeps two characters.
std::wstring LeadingUtf16Units(std::wstring text, long units) {
  long n = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    n += static_cast<unsigned long>(text[i]) > 0xFFFF ? 2 : 1;
    if (n > units) {
      text.resize(i);
      break;
    }
  }
  return text;
}

std::wstring ErrorText(CellError error) {
  for (const auto& [code, text] : kErrors)
    if (code == error) return text;
  return L"#N/A";
}

bool ParseErrorText(const std::wstring& text, CellError& error) {
  for (const auto& [code, name] : kErrors)
    if (text == name) {
      error = code;
      return true;
    }
  return false;
}

CellValue CellValue::Number(double n) {
  CellValue v;
  v.kind = Kind::Number;
  v.number = n;
  return v;
}

CellValue CellValue::Text(std::wstring t) {
  CellValue v;
  v.kind = Kind::Text;
  v.text = std::move(t);
  return v;
}

CellValue CellValue::Boolean(bool b) {
  CellValue v;
  v.kind = Kind::Boolean;
  v.boolean = b;
  return v;
}

CellValue CellValue::Error(CellError e) {
  CellValue v;
  v.kind = Kind::Error;
  v.error = e;
  return v;
}

}  // namespace excelsim
