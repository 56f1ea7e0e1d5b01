#pragma once
// One character run of a cell text while its run list is built: the font that the run's
// characters share and the index of its last character.

#include <cstdint>
#include <string>

class CCharFont {
 public:
  virtual ~CCharFont() = default;

  // "<face>|<size>|b<0|1>|i<0|1>|u<0|1>|s<script>|<end>", one description of a run list.
  std::wstring GetKey() const;
  // Same face (without regard to case), bold, italic, underline, script and size.
  bool IsSameFormat(const CCharFont& other) const;
  // Takes the other run's font; the end stays.
  void CopyFormat(const CCharFont& other);

  std::wstring m_face;
  std::uint8_t m_bold = 0;
  std::uint8_t m_italic = 0;
  std::uint8_t m_underline = 0;
  std::int32_t m_end = -1;    // 0-based index of the run's last character
  std::int32_t m_script = 0;  // 0 none, 1 subscript, 2 superscript
  std::int32_t m_size = 0;    // whole points
};
