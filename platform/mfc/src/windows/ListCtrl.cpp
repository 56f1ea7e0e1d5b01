/*
 * Implements a list view and a spin button whose data live in each window's control state, reached
 * through StateOf. For a list, that state holds the columns, the rows (texts, item data and state
 * bits), the first visible row and the extended style. Geometry is computed from kHeaderHeight,
 * kRowHeight and the column widths, with no drawing involved. Row text 0 is the item text, and a
 * list with no columns behaves as if it had one column of kDefaultColumnWidth. A spin button keeps
 * lower, upper and pos, and mirrors pos into the text of an optional buddy window.
 */
#include <afxcmn.h>

#include <algorithm>
#include <cwchar>
#include <numeric>

#include "windows/ControlState.h"

using afxstandin::ListRow;
using afxstandin::StateOf;

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

namespace {

// This width is used for a column inserted with a negative width, and for the single implicit
// column when the list has none.
constexpr int kDefaultColumnWidth = 100;

std::vector<ListRow>& RowsOf(HWND hList) {
  return StateOf(hList).rows;
}

bool ValidRow(HWND hList, int item) {
  return item >= 0 && item < static_cast<int>(RowsOf(hList).size());
}

int ColumnCount(HWND hList) {
  return static_cast<int>(StateOf(hList).columns.size());
}

// Sums the widths of the columns before the given one, which may equal the column count. For
// example, with widths 100 and 50, column 2 starts at 150.
LONG ColumnLeft(HWND hList, int column) {
  const auto& columns = StateOf(hList).columns;
  return std::accumulate(columns.begin(), columns.begin() + column, 0L,
                         [](LONG left, const afxstandin::ListColumn& c) { return left + c.width; });
}

LONG RowTop(HWND hList, int item) {
  // Measured from the scroll position, so rows above topIndex get a negative top.
  return CListCtrl::kHeaderHeight + (item - StateOf(hList).topIndex) * CListCtrl::kRowHeight;
}

}  // namespace

namespace afxstandin {

BOOL ListSubItemRect(HWND hList, int item, int subItem, int area, RECT& rect) {
  // Without columns there is still one sub-item, index 0, of kDefaultColumnWidth.
  const int columns = std::max(ColumnCount(hList), 1);
  if (!ValidRow(hList, item) || subItem < 0 || subItem >= columns) return FALSE;
  const LONG top = RowTop(hList, item);
  const LONG left = ColumnLeft(hList, subItem);
  const LONG width = ColumnCount(hList) > 0 ? StateOf(hList).columns[static_cast<std::size_t>(subItem)].width
                                            : kDefaultColumnWidth;
  // LVIR_BOUNDS for sub-item 0 spans the whole row, from 0 to the total column width. This width
  // is 0 when the list has no columns. LVIR_ICON gives a zero-width rectangle at the column's left
  // edge.
  if (subItem == 0 && area == LVIR_BOUNDS)
    rect = {0, top, ColumnLeft(hList, ColumnCount(hList)), top + CListCtrl::kRowHeight};
  else if (area == LVIR_ICON)
    rect = {left, top, left, top + CListCtrl::kRowHeight};
  else
    rect = {left, top, left + width, top + CListCtrl::kRowHeight};
  return TRUE;
}

int ListHitTest(HWND hList, LVHITTESTINFO* info) {
  info->flags = LVHT_NOWHERE;
  info->iItem = -1;
  info->iSubItem = 0;
  const POINT pt = info->pt;
  // Points in the header band, or left of 0, hit nothing.
  if (pt.y < CListCtrl::kHeaderHeight || pt.x < 0) return -1;
  // For example, with topIndex 2, a point kRowHeight pixels below the header falls in row 3.
  const int item = StateOf(hList).topIndex + (pt.y - CListCtrl::kHeaderHeight) / CListCtrl::kRowHeight;
  if (!ValidRow(hList, item)) return -1;
  // A point right of the last column misses, and a list without columns never hits anything.
  for (int column = 0; column < ColumnCount(hList); ++column) {
    if (pt.x >= ColumnLeft(hList, column) && pt.x < ColumnLeft(hList, column + 1)) {
      info->flags = LVHT_ONITEMLABEL;
      info->iItem = item;
      info->iSubItem = column;
      return item;
    }
  }
  return -1;
}

}  // namespace afxstandin

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // The list is created as a window of class SysListView32, and its data then lives in that
  // window's state.
  return CWnd::Create(L"SysListView32", L"", dwStyle, rect, pParentWnd, nID);
}

// The whole style is replaced, and the previous value is returned.
DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
  const DWORD previous = StateOf(m_hWnd).extendedStyle;
  StateOf(m_hWnd).extendedStyle = dwNewStyle;
  return previous;
}

DWORD CListCtrl::GetExtendedStyle() const {
  return StateOf(m_hWnd).extendedStyle;
}

int CListCtrl::InsertColumn(int nCol, LPCWSTR lpszColumnHeading, int nFormat, int nWidth, int) {
  if (nCol < 0) return -1;
  auto& columns = StateOf(m_hWnd).columns;
  // An index past the end appends. For example, with 2 columns, nCol 5 inserts at 2, and 2 is
  // returned.
  const int index = std::min(nCol, static_cast<int>(columns.size()));
  columns.insert(columns.begin() + index, {lpszColumnHeading != nullptr ? lpszColumnHeading : L"", nFormat,
                                           nWidth >= 0 ? nWidth : kDefaultColumnWidth});
  // Rows made before the first column already hold its text (the item text).
  if (columns.size() > 1)
    for (ListRow& row : RowsOf(m_hWnd))
      row.texts.insert(row.texts.begin() + std::min<std::size_t>(index, row.texts.size()), std::wstring());
  return index;
}

BOOL CListCtrl::DeleteColumn(int nCol) {
  auto& columns = StateOf(m_hWnd).columns;
  if (nCol < 0 || nCol >= static_cast<int>(columns.size())) return FALSE;
  columns.erase(columns.begin() + nCol);
  // Each row loses the text at that position, so deleting column 0 makes column 1's text the item
  // text. Rows too short for that position are left alone.
  for (ListRow& row : RowsOf(m_hWnd))
    if (nCol < static_cast<int>(row.texts.size())) row.texts.erase(row.texts.begin() + nCol);
  return TRUE;
}

int CListCtrl::GetColumnCount() const {
  return ColumnCount(m_hWnd);
}

int CListCtrl::GetColumnWidth(int nCol) const {
  const auto& columns = StateOf(m_hWnd).columns;
  // An index out of range gives 0.
  return nCol >= 0 && nCol < static_cast<int>(columns.size()) ? columns[static_cast<std::size_t>(nCol)].width
                                                              : 0;
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
  auto& columns = StateOf(m_hWnd).columns;
  // A negative width is rejected, while 0 is allowed.
  if (nCol < 0 || nCol >= static_cast<int>(columns.size()) || cx < 0) return FALSE;
  columns[static_cast<std::size_t>(nCol)].width = cx;
  return TRUE;
}

int CListCtrl::InsertItem(int nItem, LPCWSTR lpszItem) {
  std::vector<ListRow>& rows = RowsOf(m_hWnd);
  if (nItem < 0) return -1;
  // An index past the end appends. The returned index is where the row actually went.
  const int index = std::min(nItem, static_cast<int>(rows.size()));
  ListRow row;
  // The new row gets one text per column, at least one, all empty except the item text.
  row.texts.resize(static_cast<std::size_t>(std::max(ColumnCount(m_hWnd), 1)));
  row.texts[0] = lpszItem != nullptr ? lpszItem : L"";
  rows.insert(rows.begin() + index, std::move(row));
  return index;
}

BOOL CListCtrl::DeleteItem(int nItem) {
  if (!ValidRow(m_hWnd, nItem)) return FALSE;
  RowsOf(m_hWnd).erase(RowsOf(m_hWnd).begin() + nItem);
  int& top = StateOf(m_hWnd).topIndex;
  // Keeps topIndex within the remaining rows. For example, with 5 rows and top 4, deleting one
  // leaves 4 rows and top 3. An emptied list gets top 0.
  top = std::max(0, std::min(top, GetItemCount() - 1));
  return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
  RowsOf(m_hWnd).clear();
  StateOf(m_hWnd).topIndex = 0;
  return TRUE;
}

int CListCtrl::GetItemCount() const {
  return static_cast<int>(RowsOf(m_hWnd).size());
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCWSTR lpszText) {
  // The sub-item must fall below the column count, or below 1 when there are no columns.
  if (!ValidRow(m_hWnd, nItem) || nSubItem < 0 || nSubItem >= std::max(ColumnCount(m_hWnd), 1)) return FALSE;
  std::vector<std::wstring>& texts = RowsOf(m_hWnd)[static_cast<std::size_t>(nItem)].texts;
  // Rows shorter than the sub-item are grown with empty texts.
  if (nSubItem >= static_cast<int>(texts.size())) texts.resize(static_cast<std::size_t>(nSubItem) + 1);
  texts[static_cast<std::size_t>(nSubItem)] = lpszText != nullptr ? lpszText : L"";
  return TRUE;
}

std::wstring CListCtrl::GetItemText(int nItem, int nSubItem) const {
  if (!ValidRow(m_hWnd, nItem) || nSubItem < 0) return std::wstring();
  const std::vector<std::wstring>& texts = RowsOf(m_hWnd)[static_cast<std::size_t>(nItem)].texts;
  // A text the row does not hold reads as empty, the same as an unset one.
  return nSubItem < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(nSubItem)]
                                                   : std::wstring();
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
  if (!ValidRow(m_hWnd, nItem)) return FALSE;
  RowsOf(m_hWnd)[static_cast<std::size_t>(nItem)].data = dwData;
  return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
  return ValidRow(m_hWnd, nItem) ? RowsOf(m_hWnd)[static_cast<std::size_t>(nItem)].data : 0;
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
  const bool singleSelection = (GetStyle() & LVS_SINGLESEL) != 0;
  // Only the bits in nMask change. For example, with state SELECTED|FOCUSED, nState 0 and nMask
  // SELECTED, the row is left FOCUSED.
  auto apply = [&](ListRow& row) { row.state = (row.state & ~nMask) | (nState & nMask); };
  // Item -1 applies to every row and skips the single-selection rule below.
  if (nItem == -1) {
    for (ListRow& row : RowsOf(m_hWnd)) apply(row);
    return TRUE;
  }
  if (!ValidRow(m_hWnd, nItem)) return FALSE;
  // In a single-selection list, selecting a row first clears LVIS_SELECTED on every row.
  if (singleSelection && (nMask & nState & LVIS_SELECTED) != 0)
    for (ListRow& row : RowsOf(m_hWnd)) row.state &= ~static_cast<UINT>(LVIS_SELECTED);
  apply(RowsOf(m_hWnd)[static_cast<std::size_t>(nItem)]);
  return TRUE;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
  return ValidRow(m_hWnd, nItem) ? RowsOf(m_hWnd)[static_cast<std::size_t>(nItem)].state & nMask : 0;
}

UINT CListCtrl::GetSelectedCount() const {
  const std::vector<ListRow>& rows = RowsOf(m_hWnd);
  return static_cast<UINT>(std::count_if(
      rows.begin(), rows.end(), [](const ListRow& row) { return (row.state & LVIS_SELECTED) != 0; }));
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const {
  // A row must have every requested bit. With neither flag set, wanted is 0 and the next row
  // matches.
  const UINT wanted =
      (nFlags & LVNI_SELECTED ? LVIS_SELECTED : 0) | (nFlags & LVNI_FOCUSED ? LVIS_FOCUSED : 0);
  // The search starts after nItem, so -1 starts at row 0; it only moves forward.
  for (int row = std::max(nItem + 1, 0); row < GetItemCount(); ++row)
    if ((GetItemState(row, wanted) & wanted) == wanted) return row;
  return -1;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
  return afxstandin::ListSubItemRect(m_hWnd, nItem, 0, static_cast<int>(nCode), *lpRect);
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, RECT& ref) const {
  return afxstandin::ListSubItemRect(m_hWnd, iItem, iSubItem, nArea, ref);
}

int CListCtrl::SubItemHitTest(LPLVHITTESTINFO pInfo) const {
  return afxstandin::ListHitTest(m_hWnd, pInfo);
}

int CListCtrl::GetCountPerPage() const {
  RECT client{};
  GetClientRect(&client);
  // At least 1, even when the client area is no taller than the header.
  return std::max(1, static_cast<int>((client.bottom - client.top - kHeaderHeight) / kRowHeight));
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL) {
  if (!ValidRow(m_hWnd, nItem)) return FALSE;
  int& top = StateOf(m_hWnd).topIndex;
  // Scrolls only as far as needed. For example, with 10 rows per page and top 0, item 15 makes top
  // 6.
  if (nItem < top)
    top = nItem;
  else if (nItem >= top + GetCountPerPage())
    top = nItem - GetCountPerPage() + 1;
  return TRUE;
}

int CListCtrl::GetTopIndex() const {
  return StateOf(m_hWnd).topIndex;
}

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(L"msctls_updown32", L"", dwStyle, rect, pParentWnd, nID);
}

void CSpinButtonCtrl::SetRange32(int nLower, int nUpper) {
  // The stored pos is not clamped to the new range here.
  StateOf(m_hWnd).lower = nLower;
  StateOf(m_hWnd).upper = nUpper;
}

void CSpinButtonCtrl::GetRange32(int& nLower, int& nUpper) const {
  nLower = StateOf(m_hWnd).lower;
  nUpper = StateOf(m_hWnd).upper;
}

int CSpinButtonCtrl::SetPos32(int nPos) {
  afxstandin::ControlState& state = StateOf(m_hWnd);
  // The previous value may come from the buddy's text, not the stored pos.
  const int previous = GetPos32();
  // Clamps within the range whichever way round it was set. For example, with lower 10 and upper
  // 0, 15 becomes 10.
  state.pos = std::clamp(nPos, std::min(state.lower, state.upper), std::max(state.lower, state.upper));
  if (state.buddy != nullptr && IsWindow(state.buddy))
    SetWindowTextW(state.buddy, std::to_wstring(state.pos).c_str());
  return previous;
}

int CSpinButtonCtrl::GetPos32(BOOL* lpbError) const {
  const afxstandin::ControlState& state = StateOf(m_hWnd);
  if (lpbError != nullptr) *lpbError = FALSE;
  // Without a live buddy, the stored pos is returned and no error is reported.
  if (state.buddy == nullptr || !IsWindow(state.buddy)) return state.pos;
  std::wstring text;
  CWnd::FromHandle(state.buddy)->GetWindowText(text);
  wchar_t* end = nullptr;
  const long value = std::wcstol(text.c_str(), &end, 10);
  // The whole text must parse as a base-10 number within the range. For example, "42" with range
  // 0..100 gives 42, while "4x" gives the stored pos and sets the error flag.
  const bool valid = !text.empty() && *end == L'\0' && value >= std::min(state.lower, state.upper) &&
                     value <= std::max(state.lower, state.upper);
  if (!valid && lpbError != nullptr) *lpbError = TRUE;
  return valid ? static_cast<int>(value) : state.pos;
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy) {
  CWnd* previous = GetBuddy();
  // Only the handle is stored; the buddy's text is not updated until the next SetPos32.
  StateOf(m_hWnd).buddy = pWndBuddy != nullptr ? pWndBuddy->m_hWnd : nullptr;
  return previous;
}

CWnd* CSpinButtonCtrl::GetBuddy() const {
  return CWnd::FromHandle(StateOf(m_hWnd).buddy);
}
