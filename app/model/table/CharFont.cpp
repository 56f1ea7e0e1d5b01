/*
 * Returns a run to its constructed state: no indent level, default text parameters and no text or
 * font name.
 */
#include "app/model/table/CharFont.h"

void CCharFont::Reset() {
  m_endPosition = 0;
  m_paragraphIndentLevel = -1;
  m_textParams = Bentley::DgnPlatform::TextParamWide{};
  m_text.clear();
  m_fontName.clear();
}
