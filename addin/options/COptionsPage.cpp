/*
 * Holds what all option pages share. Sheet casts the parent sheet, and Mode falls back to create
 * when there is none. FillLevelCombos puts the sheet's drawing levels into the combos and widens
 * their drop-downs. RememberActivePage stores the sheet's page index for the next opening.
 */
#include "addin/options/COptionsPage.h"

#include <algorithm>

#include "addin/options/COptionsSheet.h"
#include "addin/options/OptionKeys.h"
#include "common/CRegistry.h"

COptionsSheet* COptionsPage::Sheet() const {
  return static_cast<COptionsSheet*>(GetParentSheet());
}

int COptionsPage::Mode() const {
  return Sheet() != nullptr ? Sheet()->m_mode : kModeCreate;
}

void COptionsPage::FillLevelCombos(std::initializer_list<CComboBox*> combos) const {
  // With no sheet, no levels or no combos, every combo keeps its current contents.
  if (Sheet() == nullptr || Sheet()->DrawingLevels().empty() || combos.size() == 0) return;
  const std::vector<std::wstring>& levels = Sheet()->DrawingLevels();
  for (CComboBox* combo : combos) {
    combo->ResetContent();
    for (const std::wstring& level : levels) combo->AddString(level.c_str());
  }
  CComboBox* first = *combos.begin();
  CDC* dc = first->GetDC();
  if (dc == nullptr) return;
  // The names are shown in the combo's font, not in the context's own.
  CFont* contextFont = dc->SelectObject(first->GetFont());
  LONG widest = 0;
  // Only the first combo is measured; every combo gets the same width.
  for (const std::wstring& level : levels) widest = std::max(widest, dc->GetTextExtent(level).cx);
  TEXTMETRICW metrics{};
  dc->GetTextMetrics(&metrics);
  dc->SelectObject(contextFont);
  first->ReleaseDC(dc);
  // The text room is the widest name plus one average character, a scroll bar and both edges: for
  // example 120 + 7 + 17 + 2×2 = 148 pixels.
  const LONG width =
      widest + metrics.tmAveCharWidth + GetSystemMetrics(SM_CXVSCROLL) + 2 * GetSystemMetrics(SM_CXEDGE);
  for (CComboBox* combo : combos) combo->SetDroppedWidth(static_cast<UINT>(width));
}

void COptionsPage::RememberActivePage() const {
  if (Sheet() != nullptr) CRegistry::WriteInt(kOptionsKey, L"ActivePageIndex", Sheet()->GetActiveIndex());
}
