#include "app/model/table/AutoCell.h"

#include "app/model/table/CharRuns.h"
#include "common/WhiteSpace.h"

void CAutoCell::SetOrientation(std::int32_t orientation) {
  // Any other value (a turn by degrees, or xlVertical) is kept as horizontal text.
  const bool turned = orientation == xlUpward || orientation == xlDownward;
  m_orientation = turned ? orientation : std::int32_t{xlHorizontal};
}

void CAutoCell::SetText(const wchar_t* text) {
  if (text == nullptr) return;
  m_text = text;
  m_text = TrimRight(m_text);
  if (m_text.find(kRichTextRunStart) != std::wstring::npos) ParseRichTextRuns(m_font.m_runs, m_text);
}
