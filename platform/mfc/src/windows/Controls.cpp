/*
 * Implements the button, edit, combo box and list box wrappers on the per-window ControlState
 * records instead of real controls. Items, selection, checks and edit selections live in those
 * records, and the text shown is the window text. Combo and list boxes share the helpers that
 * insert, delete, find and select items, and these keep curSel pointing at the same item as the
 * list changes.
 */
#include <afxwin.h>
#include <standin/NoCase.h>

#include <algorithm>
#include <cwctype>

#include "windows/ControlState.h"

using afxstandin::ControlItem;
using afxstandin::StateOf;

// Registers each control class's runtime type with CWnd as its base.
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)

namespace afxstandin {

namespace {

bool StartsWithNoCase(const std::wstring& text, const std::wstring& prefix, bool exact) {
  // With exact the lengths must match; otherwise this is a prefix test. An empty prefix matches
  // every item, while an exact empty search matches only empty texts.
  if (text.size() < prefix.size() || (exact && text.size() != prefix.size())) return false;
  return standin::EqualNoCase(std::wstring_view(text).substr(0, prefix.size()), prefix);
}

}  // namespace

int SelectListItem(HWND hWnd, int index) {
  ControlState& state = StateOf(hWnd);
  const bool valid = index >= 0 && index < static_cast<int>(state.items.size());
  state.curSel = valid ? index : -1;
  // Only combo boxes copy the selection into their window text, and clearing the selection empties
  // that text.
  if (state.className == L"ComboBox")
    SetWindowTextW(hWnd, valid ? state.items[static_cast<std::size_t>(index)].text.c_str() : L"");
  return state.curSel;
}

int FindListItem(HWND hWnd, int startAfter, const std::wstring& text, bool exact) {
  const std::vector<ControlItem>& items = StateOf(hWnd).items;
  const int count = static_cast<int>(items.size());
  // Searching starts just after startAfter and wraps, visiting each item once. For example, with 3
  // items and startAfter 1 the order is 2, 0, 1. Any startAfter out of range, including -1, starts
  // at 0.
  const int first = startAfter >= 0 && startAfter < count ? startAfter + 1 : 0;
  for (int step = 0; step < count; ++step) {
    const int index = (first + step) % count;
    if (StartsWithNoCase(items[static_cast<std::size_t>(index)].text, text, exact)) return index;
  }
  return -1;
}

}  // namespace afxstandin

namespace {

std::vector<ControlItem>& ItemsOf(HWND hWnd) {
  return StateOf(hWnd).items;
}

bool ValidIndex(HWND hWnd, int index) {
  return index >= 0 && index < static_cast<int>(ItemsOf(hWnd).size());
}

// Where AddString puts the text: at the end, or, with the sort style, before the first item that
// sorts after it without regard to case.
int SortedPlace(HWND hWnd, DWORD sortStyle, LPCWSTR text) {
  // Returns -1 when the sort style is off, which InsertItem treats as appending.
  if ((GetWindowLongPtrW(hWnd, GWL_STYLE) & sortStyle) == 0) return -1;
  const std::wstring added = text != nullptr ? text : L"";
  const std::vector<ControlItem>& items = ItemsOf(hWnd);
  const auto after = std::find_if(items.begin(), items.end(), [&added](const ControlItem& item) {
    // Finds the first item that sorts strictly after the new text, so equal texts go after
    // existing ones. For example, "b" added to "a","c" lands at index 1.
    return standin::LessNoCase(added, item.text);
  });
  return static_cast<int>(after - items.begin());
}

int InsertItem(HWND hWnd, int index, LPCWSTR text) {
  std::vector<ControlItem>& items = ItemsOf(hWnd);
  // Any index out of range, including -1, appends.
  if (index < 0 || index > static_cast<int>(items.size())) index = static_cast<int>(items.size());
  items.insert(items.begin() + index, ControlItem{text != nullptr ? text : L"", 0});
  int& selection = StateOf(hWnd).curSel;
  // A selection at or after the insertion point moves up by one to stay on the same item; -1 is
  // never shifted because index is at least 0.
  if (selection >= index) ++selection;
  return index;
}

int DeleteItem(HWND hWnd, int index) {
  if (!ValidIndex(hWnd, index)) return -1;
  std::vector<ControlItem>& items = ItemsOf(hWnd);
  items.erase(items.begin() + index);
  int& selection = StateOf(hWnd).curSel;
  // Deleting the selected item clears the selection, and selections below shift down. The return
  // value is the count remaining.
  if (selection == index)
    selection = -1;
  else if (selection > index)
    --selection;
  return static_cast<int>(items.size());
}

int CopyText(const std::wstring& text, LPWSTR buffer) {
  // Copies the terminating zero too, so the buffer needs size+1 characters. A null buffer only
  // reports the length, which is how the *Len getters work.
  if (buffer != nullptr) std::copy(text.c_str(), text.c_str() + text.size() + 1, buffer);
  return static_cast<int>(text.size());
}

}  // namespace

BOOL CStatic::Create(LPCWSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(L"Static", lpszText, dwStyle, rect, pParentWnd, nID);
}

BOOL CButton::Create(LPCWSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(L"Button", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

int CButton::GetCheck() const {
  return StateOf(m_hWnd).check;
}
void CButton::SetCheck(int nCheck) {
  StateOf(m_hWnd).check = nCheck;
}

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(L"Edit", L"", dwStyle, rect, pParentWnd, nID);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL) {
  const int length = GetWindowTextLength();
  afxstandin::ControlState& state = StateOf(m_hWnd);
  // A negative start collapses the selection to a caret at the end of the text.
  if (nStartChar < 0) {
    state.selStart = state.selEnd = length;
    return;
  }
  // The end is clamped to the length and the two ends are ordered. With length 5, SetSel(4,2)
  // gives 2..4 and SetSel(2,-1) gives 2..5.
  if (nEndChar < 0 || nEndChar > length) nEndChar = length;
  nStartChar = std::min(nStartChar, length);
  state.selStart = std::min(nStartChar, nEndChar);
  state.selEnd = std::max(nStartChar, nEndChar);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
  const int length = GetWindowTextLength();
  const afxstandin::ControlState& state = StateOf(m_hWnd);
  // The stored selection is clamped because the text may have shrunk since SetSel.
  nStartChar = std::min(state.selStart, length);
  nEndChar = state.selEnd < 0 ? length : std::min(state.selEnd, length);
}

void CEdit::SetLimitText(UINT nMax) {
  StateOf(m_hWnd).limit = nMax;
}
UINT CEdit::GetLimitText() const {
  return StateOf(m_hWnd).limit;
}

void CEdit::ReplaceSel(LPCWSTR lpszNewText, BOOL) {
  std::wstring text;
  GetWindowText(text);
  int start = 0;
  int end = 0;
  GetSel(start, end);
  const std::wstring inserted = lpszNewText != nullptr ? lpszNewText : L"";
  // An empty selection inserts at the caret. Afterwards the caret sits just after the inserted
  // text with nothing selected.
  text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start), inserted);
  SetWindowText(text.c_str());
  const int caret = start + static_cast<int>(inserted.size());
  StateOf(m_hWnd).selStart = StateOf(m_hWnd).selEnd = caret;
}

void CEdit::SetReadOnly(BOOL bReadOnly) {
  // The first argument of ModifyStyle is removed and the second added, so only one of the two is
  // ever ES_READONLY.
  ModifyStyle(bReadOnly ? 0 : ES_READONLY, bReadOnly ? ES_READONLY : 0);
}

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(L"ComboBox", L"", dwStyle, rect, pParentWnd, nID);
}

int CComboBox::AddString(LPCWSTR lpszString) {
  // Sorted combo boxes insert in order; the others append.
  return InsertItem(m_hWnd, SortedPlace(m_hWnd, CBS_SORT, lpszString), lpszString);
}
int CComboBox::InsertString(int nIndex, LPCWSTR lpszString) {
  return InsertItem(m_hWnd, nIndex, lpszString);
}
int CComboBox::DeleteString(UINT nIndex) {
  return DeleteItem(m_hWnd, static_cast<int>(nIndex));
}

void CComboBox::ResetContent() {
  ItemsOf(m_hWnd).clear();
  // Going through SelectListItem also empties the combo box's text.
  afxstandin::SelectListItem(m_hWnd, -1);
}

int CComboBox::GetCount() const {
  return static_cast<int>(ItemsOf(m_hWnd).size());
}
int CComboBox::GetCurSel() const {
  return StateOf(m_hWnd).curSel;
}

int CComboBox::SetCurSel(int nSelect) {
  const int selected = afxstandin::SelectListItem(m_hWnd, nSelect);
  // An index out of range clears the selection and returns CB_ERR.
  return selected == nSelect ? selected : CB_ERR;
}

int CComboBox::GetLBText(int nIndex, LPWSTR lpszText) const {
  if (!ValidIndex(m_hWnd, nIndex)) return CB_ERR;
  // Returns the length without the terminator.
  return CopyText(ItemsOf(m_hWnd)[static_cast<std::size_t>(nIndex)].text, lpszText);
}

void CComboBox::GetLBText(int nIndex, std::wstring& rString) const {
  rString =
      ValidIndex(m_hWnd, nIndex) ? ItemsOf(m_hWnd)[static_cast<std::size_t>(nIndex)].text : std::wstring();
}

int CComboBox::GetLBTextLen(int nIndex) const {
  return GetLBText(nIndex, nullptr);
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
  if (!ValidIndex(m_hWnd, nIndex)) return CB_ERR;
  ItemsOf(m_hWnd)[static_cast<std::size_t>(nIndex)].data = dwItemData;
  return 0;
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const {
  return ValidIndex(m_hWnd, nIndex) ? ItemsOf(m_hWnd)[static_cast<std::size_t>(nIndex)].data
                                    : static_cast<DWORD_PTR>(CB_ERR);
}

int CComboBox::FindString(int nStartAfter, LPCWSTR lpszString) const {
  return afxstandin::FindListItem(m_hWnd, nStartAfter, lpszString != nullptr ? lpszString : L"", false);
}

int CComboBox::FindStringExact(int nIndexStart, LPCWSTR lpszFind) const {
  return afxstandin::FindListItem(m_hWnd, nIndexStart, lpszFind != nullptr ? lpszFind : L"", true);
}

int CComboBox::SelectString(int nStartAfter, LPCWSTR lpszString) {
  const int found = FindString(nStartAfter, lpszString);
  return found >= 0 ? afxstandin::SelectListItem(m_hWnd, found) : CB_ERR;
}

int CComboBox::SetDroppedWidth(UINT nWidth) {
  // Widths above INT_MAX turn negative here and are rejected.
  if (static_cast<int>(nWidth) < 0) return CB_ERR;
  StateOf(m_hWnd).droppedWidth = static_cast<int>(nWidth);
  return GetDroppedWidth();
}

int CComboBox::GetDroppedWidth() const {
  const afxstandin::ControlState& state = StateOf(m_hWnd);
  // Never reports less than the width of the control's stored rectangle.
  return std::max(state.droppedWidth, static_cast<int>(state.rect.right - state.rect.left));
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Owner-draw messages from the parent are handled here with a result of TRUE; all other messages
  // fall through to CWnd.
  switch (message) {
    case WM_DRAWITEM:
      DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
      *pResult = TRUE;
      return TRUE;
    case WM_MEASUREITEM:
      MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
      *pResult = TRUE;
      return TRUE;
    default:
      return CWnd::OnChildNotify(message, wParam, lParam, pResult);
  }
}

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(L"ListBox", L"", dwStyle, rect, pParentWnd, nID);
}

int CListBox::AddString(LPCWSTR lpszItem) {
  return InsertItem(m_hWnd, SortedPlace(m_hWnd, LBS_SORT, lpszItem), lpszItem);
}
int CListBox::InsertString(int nIndex, LPCWSTR lpszItem) {
  return InsertItem(m_hWnd, nIndex, lpszItem);
}
int CListBox::DeleteString(UINT nIndex) {
  return DeleteItem(m_hWnd, static_cast<int>(nIndex));
}

void CListBox::ResetContent() {
  ItemsOf(m_hWnd).clear();
  // Unlike the combo box, a list box has no text to clear.
  StateOf(m_hWnd).curSel = -1;
}

int CListBox::GetCount() const {
  return static_cast<int>(ItemsOf(m_hWnd).size());
}
int CListBox::GetCurSel() const {
  return StateOf(m_hWnd).curSel;
}

int CListBox::SetCurSel(int nSelect) {
  const int selected = afxstandin::SelectListItem(m_hWnd, nSelect);
  // An index out of range clears the selection and returns LB_ERR.
  return selected == nSelect ? selected : LB_ERR;
}

int CListBox::GetText(int nIndex, LPWSTR lpszBuffer) const {
  if (!ValidIndex(m_hWnd, nIndex)) return LB_ERR;
  return CopyText(ItemsOf(m_hWnd)[static_cast<std::size_t>(nIndex)].text, lpszBuffer);
}

void CListBox::GetText(int nIndex, std::wstring& rString) const {
  rString =
      ValidIndex(m_hWnd, nIndex) ? ItemsOf(m_hWnd)[static_cast<std::size_t>(nIndex)].text : std::wstring();
}

int CListBox::GetTextLen(int nIndex) const {
  return GetText(nIndex, nullptr);
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
  if (!ValidIndex(m_hWnd, nIndex)) return LB_ERR;
  ItemsOf(m_hWnd)[static_cast<std::size_t>(nIndex)].data = dwItemData;
  return 0;
}

DWORD_PTR CListBox::GetItemData(int nIndex) const {
  return ValidIndex(m_hWnd, nIndex) ? ItemsOf(m_hWnd)[static_cast<std::size_t>(nIndex)].data
                                    : static_cast<DWORD_PTR>(LB_ERR);
}

int CListBox::FindStringExact(int nIndexStart, LPCWSTR lpszFind) const {
  // Same wrapping, case-ignoring whole-text search as the combo box's FindStringExact.
  return afxstandin::FindListItem(m_hWnd, nIndexStart, lpszFind != nullptr ? lpszFind : L"", true);
}
