#pragma once

#include <DgnPlatform/TextParam.h>

#include <cstdint>
#include <string>
#include <vector>

// One character run of a cell's text: its characters, its Excel font, the font number it is drawn
// with and its bold, italic, underline, subscript and superscript flags.
class CCharFont {
 public:
  CCharFont() { Reset(); }
  virtual ~CCharFont() = default;
  CCharFont(const CCharFont&) = default;
  CCharFont& operator=(const CCharFont&) = default;

  void Reset();

  // 0-based, inclusive index of the run's last character in the cell text (run lists only).
  std::int32_t m_endPosition = 0;
  // Indent level of the paragraph the run starts (rich text); -1 when not given.
  std::int32_t m_paragraphIndentLevel = -1;
  // Only the font number and the underline, italic, bold, subscript and superscript flags are set.
  Bentley::DgnPlatform::TextParamWide m_textParams{};
  std::wstring m_text;
  // The Excel font the run names; its number is looked up again once the table's font map is
  // complete, so the run is drawn in the font the user mapped it to.
  std::wstring m_fontName;
};

// The runs of one cell font, in the order they were parsed.
using CCharMultiFont = std::vector<CCharFont>;
