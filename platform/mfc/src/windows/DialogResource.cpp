/*
 * Parses the text form of a dialog resource line by line into a DialogTemplate. NextField reads
 * one quoted or bare field and NextNumber turns a field into a range-checked number; any statement
 * that fails rejects the whole resource rather than keeping part of it. FitsDialogTemplateForm
 * checks the same limits on a finished template, wherever it came from.
 */
#include "windows/DialogResource.h"

#include <windows.h>

#include <sstream>

namespace afxstandin {
namespace {

// Measures the converted length first, then converts into a string of that size; a failed measure
// gives an empty string.
std::wstring FromUtf8(const std::string& text) {
  if (text.empty()) return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0)
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

// The next field: a quoted text (with "" for a quote inside) or a word.
bool NextField(std::istringstream& line, std::string& field) {
  field.clear();
  line >> std::ws;
  // A bare field ends at whitespace and fails when the line is used up.
  if (line.peek() != '"') return static_cast<bool>(line >> field);
  line.get();
  for (int ch = line.get(); ch != EOF; ch = line.get()) {
    if (ch != '"') {
      field.push_back(static_cast<char>(ch));
      continue;
    }
    // A doubled quote adds one quote and reading goes on: "say ""hi""" reads as say "hi". A line
    // ending inside the quotes fails.
    if (line.peek() != '"') return true;
    field.push_back(static_cast<char>(line.get()));
  }
  return false;
}

constexpr long kShortMin = -32768;
constexpr long kShortMax = 32767;
constexpr long kWordMax = 65535;

// A number between `least` and `most`, written out in full.
bool NextNumber(std::istringstream& line, long& value, long least, long most, int base = 10) {
  std::string field;
  if (!NextField(line, field) || field.empty()) return false;
  std::size_t used = 0;
  try {
    value = std::stol(field, &used, base);
  } catch (const std::exception&) {
    return false;
  }
  // Every character must be used, so "12px" is refused; std::stol throws for text with no digits
  // or beyond the range of long, which also counts as refused.
  return used == field.size() && value >= least && value <= most;
}

bool FitsShort(long long value) {
  return value >= kShortMin && value <= kShortMax;
}

}  // namespace

std::optional<standin::DialogTemplate> ParseDialogResource(const std::string& text) {
  standin::DialogTemplate dialog;
  std::istringstream lines(text);
  std::string lineText;
  while (std::getline(lines, lineText)) {
    std::istringstream line(lineText);
    std::string statement;
    // Lines with no word are skipped, as are those whose first word starts with "//".
    if (!(line >> statement) || statement.rfind("//", 0) == 0) continue;
    std::string field;
    if (statement == "CAPTION") {
      if (!NextField(line, field)) return std::nullopt;
      dialog.caption = FromUtf8(field);
    } else if (statement == "FONT") {
      long size = 0;
      if (!NextNumber(line, size, 0, kWordMax) || !NextField(line, field)) return std::nullopt;
      dialog.fontPointSize = static_cast<int>(size);
      dialog.fontFace = FromUtf8(field);
    } else if (statement == "CONTROL") {
      standin::DialogControl control;
      // The id range -32768 to 65535 admits both readings of 16 bits, signed and unsigned.
      long id = 0, x = 0, y = 0, width = 0, height = 0, style = 0;
      std::string className;
      // Ids are 16 bits; -1 is the usual id of a static text.
      if (!NextNumber(line, id, kShortMin, kWordMax) || !NextField(line, className) ||
          !NextField(line, field) || !NextNumber(line, x, kShortMin, kShortMax) ||
          !NextNumber(line, y, kShortMin, kShortMax) || !NextNumber(line, width, kShortMin, kShortMax) ||
          !NextNumber(line, height, kShortMin, kShortMax))
        return std::nullopt;
      line >> std::ws;
      // The style is optional: when only whitespace remains it stays 0, and when present it is
      // read as hexadecimal.
      if (!line.eof() && !NextNumber(line, style, 0, 0xFFFFFFFFL, 16)) return std::nullopt;
      control.id = static_cast<int>(id);
      control.className = FromUtf8(className);
      control.text = FromUtf8(field);
      control.style = static_cast<DWORD>(style);
      // The rectangle is built from position and size: x 76, y 60, width 70, height 14 gives {76,
      // 60, 146, 74}.
      control.rect = {static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(x + width),
                      static_cast<LONG>(y + height)};
      dialog.controls.push_back(std::move(control));
    } else {
      // An unknown statement rejects the resource.
      return std::nullopt;
    }
  }
  return dialog;
}

bool FitsDialogTemplateForm(const standin::DialogTemplate& dialog) {
  if (dialog.fontPointSize < 0 || dialog.fontPointSize > kWordMax) return false;
  for (const standin::DialogControl& control : dialog.controls) {
    const RECT& rect = control.rect;
    // Widths and heights are recovered from the rectangle, subtracting in long long so the
    // difference cannot overflow.
    if (!FitsShort(rect.left) || !FitsShort(rect.top) ||
        !FitsShort(static_cast<long long>(rect.right) - rect.left) ||
        !FitsShort(static_cast<long long>(rect.bottom) - rect.top))
      return false;
  }
  return true;
}

}  // namespace afxstandin
