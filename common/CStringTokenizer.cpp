#include "common/CStringTokenizer.h"

CStringTokenizer::CStringTokenizer(const std::wstring& text, const std::wstring& delimiters) : m_text(text) {
  SetDelimiters(delimiters);
}

int CStringTokenizer::SetDelimiters(const std::wstring& delimiters) {
  m_delimiters += delimiters;
  return static_cast<int>(delimiters.size());
}

// Whole characters are compared, so a character above U+00FF never splits because its low byte
// happens to equal a delimiter's.
bool CStringTokenizer::IsDelimiter(wchar_t c) const {
  return m_delimiters.find(c) != std::wstring::npos;
}

bool CStringTokenizer::NextToken(std::wstring& token) {
  token.clear();
  while (m_position < m_text.size() && IsDelimiter(m_text[m_position])) ++m_position;
  if (m_position >= m_text.size()) return false;
  const size_t start = m_position;
  while (m_position < m_text.size() && !IsDelimiter(m_text[m_position])) ++m_position;
  token = m_text.substr(start, m_position - start);
  return true;
}
