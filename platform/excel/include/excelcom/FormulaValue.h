#pragma once
// The value of a cell or of a formula as Excel's calculation sees it.

#include <string>

namespace excelcom {

// Excel's error values, by the number Excel gives them in a VT_ERROR (0x800A0000 + code).
enum class FormulaError {
  Null = 2000,
  Div0 = 2007,
  Value = 2015,
  Ref = 2023,
  Name = 2029,
  Num = 2036,
  NA = 2042
};

struct FormulaValue {
  enum class Kind { Empty, Number, Text, Boolean, Error };
  Kind kind = Kind::Empty;
  double number = 0;
  std::wstring text;
  bool boolean = false;
  FormulaError error = FormulaError::Value;

  static FormulaValue Number(double n) { return {Kind::Number, n, {}, false, FormulaError::Value}; }
  static FormulaValue Text(std::wstring t) {
    return {Kind::Text, 0, std::move(t), false, FormulaError::Value};
  }
  static FormulaValue Boolean(bool b) { return {Kind::Boolean, 0, {}, b, FormulaError::Value}; }
  static FormulaValue Error(FormulaError e) { return {Kind::Error, 0, {}, false, e}; }
};

}  // namespace excelcom
