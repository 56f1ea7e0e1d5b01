#pragma once
// One cell: its value, its character runs and the index of its format in the workbook.

#include <string>
#include <vector>

#include "excelsim/CellFormat.h"
#include "excelsim/ExcelLimits.h"

namespace excelsim {

enum class ValueType { Empty, Number, Text, Boolean, Error, Date };

// Excel's error values with the numbers a VT_ERROR carries for them (0x800A0000 + code).
enum class CellError {
  Null = 2000,
  Div0 = 2007,
  Value = 2015,
  Ref = 2023,
  Name = 2029,
  Num = 2036,
  NA = 2042
};

std::wstring ErrorText(CellError error);  // "#DIV/0!" ...
bool ParseErrorText(const std::wstring& text, CellError& error);

struct CellValue {
  enum class Kind { Empty, Number, Text, Boolean, Error };
  Kind kind = Kind::Empty;
  double number = 0;
  std::wstring text;
  bool boolean = false;
  CellError error = CellError::NA;

  static CellValue Number(double n);
  static CellValue Text(std::wstring t);
  static CellValue Boolean(bool b);
  static CellValue Error(CellError e);
  bool operator==(const CellValue&) const = default;
};

// The length of a text as Excel counts characters: in UTF-16 units.
long Utf16Length(const std::wstring& text);

// The text's first characters, at most that many UTF-16 units; a pair is never split.
std::wstring LeadingUtf16Units(std::wstring text, long units);

// A stretch of a text value with its own font (rich text). Characters are counted as Excel
// counts them: one per UTF-16 unit.
struct TextRun {
  long start = 0;  // 0-based
  long length = 0;
  Font font;
  bool operator==(const TextRun&) const = default;
};

struct Cell {
  CellValue value;
  std::vector<TextRun> runs;  // empty unless the text has runs of its own fonts
  size_t formatIndex = 0;     // into the workbook's formats
  std::wstring formula;       // without "=", as stored
};

struct Comment {
  std::wstring author;
  std::wstring text;
  std::vector<TextRun> runs;
};

}  // namespace excelsim
