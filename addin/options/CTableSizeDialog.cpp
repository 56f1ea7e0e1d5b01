/*
 * Edits two lists of sizes, column widths and row heights, where each item pairs a worksheet label
 * with a value. LoadSizes fills both lists from the registry under the key of the sheet's mode,
 * and the Add and Remove handlers change them in place. On OK, each list is joined back into one
 * registry text value, and no other path writes.
 */
#include "addin/options/CTableSizeDialog.h"

#include "addin/options/OptionKeys.h"
#include "common/SizeListText.h"
#include "common/CRegistry.h"
#include "common/CUtiFunc.h"
#include "resources/addin/OptionsResource.h"

namespace {

constexpr wchar_t kTitle[] = L"Tessarine";

// Column labels are the worksheet's column letters, row labels their numbers.
std::wstring Label(bool columns, int position) {
  return columns ? CUtiFunc::ColumnLetters(position) : std::to_wstring(position);
}

// The label counts the items before the insert, so a list of two gets row label "3", or the column
// letters for 3.
void AddRow(CEditableListCtrl& list, bool columns, const std::wstring& value) {
  const int item = list.InsertItem(list.GetItemCount(), Label(columns, list.GetItemCount() + 1).c_str());
  list.SetItemText(item, 1, value.c_str());
}

// Joins column 1, the value, of each item in list order.
std::wstring Values(const CEditableListCtrl& list) {
  std::vector<std::wstring> values;
  for (int item = 0; item < list.GetItemCount(); ++item) values.push_back(list.GetItemText(item, 1));
  return JoinSizeList(values);
}

}  // namespace

BEGIN_MESSAGE_MAP(CTableSizeDialog, CDialog)
ON_BN_CLICKED(IDC_ADD_COLUMN, &CTableSizeDialog::OnAddColumn)
ON_BN_CLICKED(IDC_REMOVE_COLUMN, &CTableSizeDialog::OnRemoveColumn)
ON_BN_CLICKED(IDC_ADD_ROW, &CTableSizeDialog::OnAddRow)
ON_BN_CLICKED(IDC_REMOVE_ROW, &CTableSizeDialog::OnRemoveRow)
END_MESSAGE_MAP()

CTableSizeDialog::CTableSizeDialog(int mode, CWnd* pParent)
    : CDialog(IDD_TABLE_SIZE, pParent), m_mode(mode) {}

void CTableSizeDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_SIZE_VALUE, m_value);
  DDX_Control(pDX, IDC_COLUMN_WIDTHS, m_columnWidths);
  DDX_Control(pDX, IDC_ROW_HEIGHTS, m_rowHeights);
}

// Each list gets a 50-pixel label column and an 80-pixel value column before LoadSizes adds any
// items.
BOOL CTableSizeDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  const struct {
    CEditableListCtrl& list;
    const wchar_t* label;
    const wchar_t* value;
  } lists[] = {{m_columnWidths, L"Column", L"Width"}, {m_rowHeights, L"Row", L"Height"}};
  for (const auto& each : lists) {
    each.list.SetExtendedStyle(each.list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    each.list.InsertColumn(0, each.label, LVCFMT_CENTER, 50);
    each.list.InsertColumn(1, each.value, LVCFMT_CENTER, 80);
    each.list.m_nFirstEditableColumn = 1;
  }
  LoadSizes();
  return TRUE;
}

// Clears both lists first, so calling it again reloads rather than appends.
void CTableSizeDialog::LoadSizes() {
  const std::wstring key = PageKey(m_mode);
  m_columnWidths.DeleteAllItems();
  m_rowHeights.DeleteAllItems();
  for (const std::wstring& width : SplitSizeList(CRegistry::ReadString(key, L"ColumnWidths", L"")))
    AddRow(m_columnWidths, true, width);
  for (const std::wstring& height : SplitSizeList(CRegistry::ReadString(key, L"RowHeights", L"")))
    AddRow(m_rowHeights, false, height);
}

void CTableSizeDialog::SaveSizes() {
  const std::wstring key = PageKey(m_mode);
  CRegistry::WriteString(key, L"RowHeights", Values(m_rowHeights));
  CRegistry::WriteString(key, L"ColumnWidths", Values(m_columnWidths));
}

// An empty value, or one containing ';', is refused with the given message; any other value is
// appended as typed, with no check that it is a number.
void CTableSizeDialog::Add(CEditableListCtrl& list, const wchar_t* refusal, bool columns) {
  if (!UpdateData(TRUE)) return;
  if (m_value.empty() || m_value.find(L';') != std::wstring::npos) {
    MessageBox(refusal, kTitle, MB_ICONINFORMATION);
    return;
  }
  AddRow(list, columns, m_value);
}

// Asks once, then deletes the selected items from the last one down so indices not yet visited
// stay valid. It then relabels the rest so labels stay consecutive: removing row 2 of three leaves
// rows labelled 1 and 2. The question is asked even when nothing is selected.
void CTableSizeDialog::Remove(CEditableListCtrl& list, const wchar_t* question, bool columns) {
  if (MessageBox(question, kTitle, MB_YESNO | MB_ICONINFORMATION) != IDYES) return;
  for (int item = list.GetItemCount() - 1; item >= 0; --item)
    if (list.GetItemState(item, LVIS_SELECTED) != 0) list.DeleteItem(item);
  for (int item = 0; item < list.GetItemCount(); ++item)
    list.SetItemText(item, 0, Label(columns, item + 1).c_str());
}

void CTableSizeDialog::OnAddColumn() {
  Add(m_columnWidths, L"Invalid column width.", true);
}
void CTableSizeDialog::OnRemoveColumn() {
  Remove(m_columnWidths, L"Are you sure you want to remove this column width?", true);
}
void CTableSizeDialog::OnAddRow() {
  Add(m_rowHeights, L"Invalid row height.", false);
}
void CTableSizeDialog::OnRemoveRow() {
  Remove(m_rowHeights, L"Are you sure you want to remove this row height?", false);
}

void CTableSizeDialog::OnOK() {
  SaveSizes();
  CDialog::OnOK();
}
