#pragma once
// The number format codes of a workbook's formats, each read once and shown through for every
// cell of those formats.

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "excelsim/NumberFormat.h"

namespace excelsim {

class NumberFormatReadings {
 public:
  // The reading of `code`, the code of the format at `formatIndex`: made the first time a format
  // asks for it, and shared by the formats with the same code.
  std::shared_ptr<const ParsedNumberFormat> Of(std::size_t formatIndex, const std::wstring& code);
  // The formats have changed places: what was read stays, tied to no format.
  void FormatsReplaced() { m_byFormat.clear(); }

 private:
  std::unordered_map<std::size_t, std::shared_ptr<const ParsedNumberFormat>> m_byFormat;
  std::unordered_map<std::wstring, std::shared_ptr<const ParsedNumberFormat>> m_byCode;
  std::size_t m_characters = 0;  // of the codes read and kept
};

}  // namespace excelsim
