#include "excelsim/NumberFormatReadings.h"

namespace excelsim {
namespace {

// A reading takes some tens of bytes for each character of its code (a token for each digit
// placeholder): the readings kept are bounded to codes of this many characters in all, some tens
// of megabytes, so that a workbook of many long codes is read again rather than held whole. Far
// beyond the codes of any workbook a person made (Excel's own dialog takes 255 characters a code).
constexpr std::size_t kKeptCodeCharacters = std::size_t{1} << 20;

}  // namespace

std::shared_ptr<const ParsedNumberFormat> NumberFormatReadings::Of(std::size_t formatIndex,
                                                                   const std::wstring& code) {
  if (auto known = m_byFormat.find(formatIndex); known != m_byFormat.end()) return known->second;
  auto reading = m_byCode.find(code);
  if (reading == m_byCode.end()) {
    if (m_characters + code.size() > kKeptCodeCharacters) {
      m_byFormat.clear();
      m_byCode.clear();
      m_characters = 0;
    }
    reading = m_byCode.emplace(code, std::make_shared<const ParsedNumberFormat>(code)).first;
    m_characters += code.size();
  }
  m_byFormat.emplace(formatIndex, reading->second);
  return reading->second;
}

}  // namespace excelsim
