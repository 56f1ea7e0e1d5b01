/*
 * Fills the picker with colours as soon as its window is subclassed, and draws each item itself: a
 * background in the selection or window colour, the item's name, and a black-framed swatch of the
 * item's COLORREF.
 */
#include "addin/options/CColourPickerCB.h"

BEGIN_MESSAGE_MAP(CColourPickerCB, CComboBox)
END_MESSAGE_MAP()

void CColourPickerCB::PreSubclassWindow() {
  // Filling here means each picker attached by DDX_Control already holds its colours before its
  // page sets a selection.
  CComboBox::PreSubclassWindow();
  FillColours();
}

void CColourPickerCB::FillColours() {
  FillFromArray(ColourIndexTable(), ColourIndexTable().size());
}

void CColourPickerCB::FillFromArray(const std::vector<ColourEntry>& entries, std::size_t count) {
  ResetContent();
  for (std::size_t index = 0; index < count && index < entries.size(); ++index)
    AddColour(entries[index].name, entries[index].colour);
  SetCurSel(0);
}

void CColourPickerCB::AddColour(const std::wstring& name, COLORREF colour) {
  const int index = AddString(name.c_str());
  // AddString answers a negative index on failure, so the colour is stored only for an item that
  // was actually added.
  if (index >= 0) SetItemData(index, colour);
}

void CColourPickerCB::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
  if (dc == nullptr) return;
  const RECT item = lpDrawItemStruct->rcItem;
  const bool selected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
  const COLORREF windowText = GetSysColor(COLOR_WINDOWTEXT);
  CBrush background(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  dc->FillRect(&item, &background);
  // On a highlighted item the text takes the inverse of the window text colour in its low 24 bits:
  // black 0x000000 becomes 0xFFFFFF.
  COLORREF textColour = selected ? ~windowText & 0xFFFFFF : windowText;
  if ((lpDrawItemStruct->itemState & ODS_FOCUS) != 0) dc->DrawFocusRect(&item);

  const LONG height = item.bottom - item.top - 2;
  const RECT swatch{item.left + 2, item.top + 2, height, item.bottom - 2};
  const int index = static_cast<int>(lpDrawItemStruct->itemID);
  // An item index of -1, as with an empty list, gets only the background and the focus rectangle.
  if (index < 0 || index >= GetCount()) return;
  std::wstring name;
  GetLBText(index, name);
  COLORREF swatchColour = static_cast<COLORREF>(lpDrawItemStruct->itemData);
  if ((lpDrawItemStruct->itemState & ODS_DISABLED) != 0) {
    swatchColour = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    textColour = swatchColour;
  }
  dc->SetTextColor(textColour);
  dc->SetBkMode(TRANSPARENT);
  dc->TextOut(item.left + height + 2, item.top + 2, name);
  CBrush swatchBrush(swatchColour);
  dc->FillRect(&swatch, &swatchBrush);
  dc->FrameRect(&swatch, CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
}
