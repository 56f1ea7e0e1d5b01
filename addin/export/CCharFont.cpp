/*
 * Gives a character run's font a text key, compares two runs' fonts and copies one run's font onto
 * another, leaving the run's end unchanged.
 */
#include "addin/export/CCharFont.h"

#include "common/NoCase.h"

// For example, Arial at 10 points, bold, no script and ending at index 5 gives
// "Arial|10|b1|i0|u0|s0|5".
std::wstring CCharFont::GetKey() const {
  return m_face + L"|" + std::to_wstring(m_size) + L"|b" + (m_bold ? L"1" : L"0") + L"|i" +
         (m_italic ? L"1" : L"0") + L"|u" + (m_underline ? L"1" : L"0") + L"|s" + std::to_wstring(m_script) +
         L"|" + std::to_wstring(m_end);
}

// Bold, italic and underline are compared as flags, so any nonzero value equals any other. The
// face ignores case, and m_end is never compared.
bool CCharFont::IsSameFormat(const CCharFont& other) const {
  return EqualsNoCase(m_face, other.m_face) && (m_bold != 0) == (other.m_bold != 0) &&
         (m_italic != 0) == (other.m_italic != 0) && (m_underline != 0) == (other.m_underline != 0) &&
         m_script == other.m_script && m_size == other.m_size;
}

void CCharFont::CopyFormat(const CCharFont& other) {
  m_face = other.m_face;
  m_bold = other.m_bold;
  m_italic = other.m_italic;
  m_underline = other.m_underline;
  m_script = other.m_script;
  m_size = other.m_size;
}
