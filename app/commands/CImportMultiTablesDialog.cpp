/*
 * Runs the dialog that collects workbook, worksheet and range rows for importing several tables.
 * Each row is kept both in the sorted list control and as a registry value whose name is RowText
 * of the row, so OnInitDialog rebuilds the list from those names. Add, in-place edits, Remove and
 * loading a list file change the list and the registry together. List files are written and read
 * as whole byte buffers through ListFileBytesOf and ListFileLines. OnOK turns each list row into a
 * CXlsLinkInfo in m_result.
 */
#include "app/commands/CImportMultiTablesDialog.h"

#include "app/commands/DialogIcons.h"
#include "app/commands/ImportMultiTablesTemplate.h"
#include "app/link/ExcelTaskSession.h"
#include "app/session/RegistryRoot.h"
#include "app/session/UserMessages.h"
#include "common/CRegistry.h"
#include "common/NoCase.h"
#include "common/WhiteSpace.h"
#include "common/WholeFile.h"

#include <afxdlgs.h>
#include <windows.h>

#include <Mstn/MdlApi/msnativewindow.fdf>

namespace {

constexpr wchar_t kListFilter[] = L"Excel File List (*.tsxls)|*.tsxls|All Files (*.*)|*.*||";
constexpr wchar_t kListExtension[] = L"tsxls";
constexpr wchar_t kWorkbookFilter[] =
    L"Microsoft Excel Files(*.xls;*.xlsx)|*.xls;*.xlsx|All Files(*.*)|*.*||";
// OnInitDialog reads this path directly under HKEY_CURRENT_USER to list the stored rows.
constexpr wchar_t kRegistryPath[] = L"Software\\Norvo\\TessarineMS\\MultiImportList";
constexpr wchar_t kDuplicateRow[] =
    L"There is already an item with the same workbook, worksheet and range in the list.";
constexpr wchar_t kInvalidWorkbook[] = L"Invalid workbook.";
constexpr wchar_t kInvalidWorksheet[] = L"Invalid worksheet.";
constexpr wchar_t kInvalidRange[] = L"Invalid Range.";
constexpr wchar_t kConfirmRemove[] = L"Are you sure you want to remove the selected item(s) from the list?";

enum Column { kWorkbookColumn = 0, kWorksheetColumn = 1, kRangeColumn = 2 };

bool HoldsStar(const std::wstring& text) {
  return text.find(L'*') != std::wstring::npos;
}

std::wstring CannotFind(const std::wstring& path) {
  return L"Cannot find " + path + L".";
}

// Only an existing path that is not a directory counts; a failed attribute query counts as not a
// file.
bool IsFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void StoreRow(const MultiImportRow& row) {
  SetNorvoRegistryRoot();
  // The row lives only in the value's name, and its data is an empty string.
  CRegistry::WriteString(kMultiImportListKey, RowText(row), L"");
}

void ForgetRow(const MultiImportRow& row) {
  SetNorvoRegistryRoot();
  CRegistry::DeleteValue(kMultiImportListKey, RowText(row));
}

// The whole file, or nothing after the class library's report of why it could not be read.
std::optional<std::string> ReadWholeFile(const std::wstring& path) {
  CFile file;
  CFileException error(CFileException::none, -1, {}, FALSE);
  // Open fills the exception object on the stack, so ReportError can show why opening failed.
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) {
    error.ReportError();
    return std::nullopt;
  }
  try {
    std::string bytes(static_cast<std::size_t>(file.GetLength()), '\0');
    // The read is sized from the length found at open time, and only the bytes Read returns are
    // kept; an empty file skips the Read call.
    bytes.resize(bytes.empty() ? 0 : file.Read(bytes.data(), static_cast<UINT>(bytes.size())));
    file.Close();
    return bytes;
  } catch (CFileException* e) {
    e->ReportError();
    e->Delete();
    return std::nullopt;
  }
}

void SaveListFile(const std::wstring& path, const std::string& bytes) {
  CFileException error(CFileException::none, -1, {}, FALSE);
  // Any result other than Written reports the error that WriteWholeFile filled in.
  if (WriteWholeFile(path, bytes.data(), static_cast<UINT>(bytes.size()), NameGivenBy::User, &error) !=
      WholeFileWrite::Written)
    error.ReportError();
}

}  // namespace

IMPLEMENT_DYNAMIC(CImportMultiTablesDialog, CDialog)

BEGIN_MESSAGE_MAP(CImportMultiTablesDialog, CDialog)
ON_BN_CLICKED(CImportMultiTablesDialog::IDC_BROWSE, &CImportMultiTablesDialog::OnBrowse)
ON_BN_CLICKED(CImportMultiTablesDialog::IDC_ADD, &CImportMultiTablesDialog::OnAdd)
ON_BN_CLICKED(CImportMultiTablesDialog::IDC_REMOVE, &CImportMultiTablesDialog::OnRemove)
ON_BN_CLICKED(CImportMultiTablesDialog::IDC_SAVE_LIST, &CImportMultiTablesDialog::OnSaveList)
ON_BN_CLICKED(CImportMultiTablesDialog::IDC_LOAD_LIST, &CImportMultiTablesDialog::OnLoadList)
ON_MESSAGE(WM_LIST_END_EDIT, &CImportMultiTablesDialog::OnListEndEdit)
ON_MESSAGE(WM_LIST_BEGIN_EDIT, &CImportMultiTablesDialog::OnListBeginEdit)
END_MESSAGE_MAP()

CImportMultiTablesDialog::CImportMultiTablesDialog(CWnd* pParentWnd)
    : CDialog(IDD, pParentWnd != nullptr ? pParentWnd : CWnd::FromHandle(mdlNativeWindow_getMainHandle(0))) {
  RegisterImportMultiTablesTemplate();
}

void CImportMultiTablesDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_RANGE_LIST, m_rangeList);
  DDX_Text(pDX, IDC_WORKBOOK, m_workbookPath);
  DDX_Control(pDX, IDC_WORKSHEET, m_worksheets);
  DDX_Text(pDX, IDC_RANGE, m_range);
}

BOOL CImportMultiTablesDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDialogIcons(*this);
  SetNorvoRegistryRoot();
  m_rangeList.SetExtendedStyle(m_rangeList.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT |
                               LVS_EX_INFOTIP | LVS_EX_LABELTIP);
  m_rangeList.InsertColumn(kWorkbookColumn, L"Workbook", LVCFMT_LEFT, 200);
  m_rangeList.InsertColumn(kWorksheetColumn, L"Worksheet", LVCFMT_LEFT, 120);
  m_rangeList.InsertColumn(kRangeColumn, L"Range", LVCFMT_LEFT, 80);
  std::vector<std::wstring> names;
  std::vector<std::wstring> unused;
  // Each value name is a whole row text, so only the names are needed; passing FALSE keeps
  // AddListItem from writing them back.
  CRegistry::Enumerate(HKEY_CURRENT_USER, kRegistryPath, false, names, unused);
  for (const std::wstring& name : names) AddListItem(name, FALSE);
  return TRUE;
}

MultiImportRow CImportMultiTablesDialog::RowAt(int item) const {
  return MultiImportRow{m_rangeList.GetItemText(item, kWorkbookColumn),
                        m_rangeList.GetItemText(item, kWorksheetColumn),
                        m_rangeList.GetItemText(item, kRangeColumn)};
}

std::vector<MultiImportRow> CImportMultiTablesDialog::Rows() const {
  std::vector<MultiImportRow> rows;
  // The rows come out in list order, which InsertSortedRow keeps sorted.
  for (int item = 0; item < m_rangeList.GetItemCount(); ++item) rows.push_back(RowAt(item));
  return rows;
}

void CImportMultiTablesDialog::ShowRow(int item, const MultiImportRow& row) {
  m_rangeList.SetItemText(item, kWorkbookColumn, row.workbook.c_str());
  m_rangeList.SetItemText(item, kWorksheetColumn, row.worksheet.c_str());
  m_rangeList.SetItemText(item, kRangeColumn, row.range.c_str());
}

int CImportMultiTablesDialog::Tell(const std::wstring& text, UINT type) {
  return MessageBox(text.c_str(), kMessageBoxTitle, type | MB_ICONINFORMATION);
}

int CImportMultiTablesDialog::InsertSortedRow(const std::wstring& workbook, const std::wstring& worksheet,
                                              const std::wstring& range) {
  const MultiImportRow row{workbook, worksheet, range};
  // A negative index means the list already holds the row, and nothing is inserted. Otherwise the
  // row goes where the list stays sorted.
  const int item = SortedInsertIndex(Rows(), row);
  if (item < 0) return -1;
  m_rangeList.InsertItem(item, workbook.c_str());
  ShowRow(item, row);
  return item;
}

int CImportMultiTablesDialog::AddListItem(const std::wstring& line, BOOL store) {
  // A line that ParseRowText rejects, or a duplicate, gives -1. Only a row actually inserted is
  // written to the registry, and only when store is TRUE.
  const std::optional<MultiImportRow> row = ParseRowText(line);
  if (!row) return -1;
  const int item = InsertSortedRow(row->workbook, row->worksheet, row->range);
  if (item >= 0 && store) StoreRow(*row);
  return item;
}

void CImportMultiTablesDialog::EnableSourceControls(BOOL enable) {
  for (int id : {IDC_BROWSE, IDC_WORKBOOK, IDC_RANGE, IDC_WORKSHEET}) GetDlgItem(id)->EnableWindow(enable);
}

void CImportMultiTablesDialog::OnBrowse() {
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kWorkbookFilter, this);
  if (dialog.DoModal() != IDOK) return;
  m_workbookPath = dialog.GetPathName();
  // The old range and worksheet names belong to the previous workbook, so both are cleared.
  m_range.clear();
  UpdateData(FALSE);
  // The source controls stay disabled while the workbook is read.
  EnableSourceControls(FALSE);
  m_worksheets.ResetContent();
  m_worksheets.SetWindowText(L"");
  {
    // The session ends at the close of this block, before the controls are enabled again.
    const ExcelTaskSession excel(m_workbookPath);
    for (const std::wstring& name : excel.VisibleWorksheetNames()) m_worksheets.AddString(name.c_str());
  }
  EnableSourceControls(TRUE);
}

void CImportMultiTablesDialog::OnAdd() {
  if (!UpdateData(TRUE)) return;
  // The row is stored as the list reads it back, so Remove later finds it under the same name.
  m_workbookPath = Trim(m_workbookPath);
  m_range = Trim(m_range);
  // The workbook must exist as a file when a row is added.
  if (HoldsStar(m_workbookPath) || !IsFile(m_workbookPath)) {
    Tell(CannotFind(m_workbookPath));
    return;
  }
  std::wstring worksheet;
  m_worksheets.GetWindowText(worksheet);
  worksheet = Trim(worksheet);
  if (worksheet.empty() || HoldsStar(worksheet)) {
    Tell(kInvalidWorksheet);
    return;
  }
  // An empty range is allowed.
  if (!m_range.empty() && HoldsStar(m_range)) {
    Tell(kInvalidRange);
    return;
  }
  // The duplicate check and the insertion happen in one step, and only a new row is stored.
  if (InsertSortedRow(m_workbookPath, worksheet, m_range) < 0) {
    Tell(kDuplicateRow);
    return;
  }
  StoreRow(MultiImportRow{m_workbookPath, worksheet, m_range});
  // Only the range is cleared; the workbook and worksheet stay for the next row.
  m_range.clear();
  UpdateData(FALSE);
}

void CImportMultiTablesDialog::OnRemove() {
  if (Tell(kConfirmRemove, MB_YESNO) != IDYES) return;
  // Walking from the last item down means a deletion does not shift the indexes still to be
  // visited.
  for (int item = m_rangeList.GetItemCount() - 1; item >= 0; --item) {
    if ((m_rangeList.GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED) == 0) continue;
    ForgetRow(RowAt(item));
    m_rangeList.DeleteItem(item);
  }
}

LRESULT CImportMultiTablesDialog::OnListBeginEdit(WPARAM item, LPARAM) {
  // The row before editing is kept so a refused edit can be undone and the old registry value
  // removed.
  m_oldRow = RowAt(static_cast<int>(item));
  return 0;
}

LRESULT CImportMultiTablesDialog::OnListEndEdit(WPARAM wParam, LPARAM) {
  const int item = static_cast<int>(wParam);
  const MultiImportRow edited = RowAt(item);
  // Each cell is refused as "Add" refuses it, except that the workbook need not exist yet: a
  // "*" would split the stored row into other fields when it is read back.
  const auto refuse = [&](const std::wstring& text, int column, const std::wstring& old) {
    Tell(text);
    m_rangeList.SetItemText(item, column, old.c_str());
    return 0;
  };
  // Each refusal puts back only the cell that failed.
  if (edited.workbook.empty()) return refuse(kInvalidWorkbook, kWorkbookColumn, m_oldRow.workbook);
  if (HoldsStar(edited.workbook))
    return refuse(CannotFind(edited.workbook), kWorkbookColumn, m_oldRow.workbook);
  if (edited.worksheet.empty() || HoldsStar(edited.worksheet))
    return refuse(kInvalidWorksheet, kWorksheetColumn, m_oldRow.worksheet);
  if (HoldsStar(edited.range)) return refuse(kInvalidRange, kRangeColumn, m_oldRow.range);
  // A change of letter case alone is kept too, so the next opening shows what the user typed.
  if (RowText(edited) == RowText(m_oldRow)) return 0;
  // A duplicate is judged by SameRow against every other row, and then the whole old row is shown
  // again.
  for (int other = 0; other < m_rangeList.GetItemCount(); ++other) {
    if (other == item || !SameRow(RowAt(other), edited)) continue;
    Tell(kDuplicateRow);
    ShowRow(item, m_oldRow);
    return 0;
  }
  // The old value is deleted only when it had a workbook and a worksheet.
  if (!m_oldRow.workbook.empty() && !m_oldRow.worksheet.empty()) ForgetRow(m_oldRow);
  // Clearing m_oldRow means an end-edit with no begin-edit before it skips the deletion.
  m_oldRow = MultiImportRow{};
  StoreRow(edited);
  return 0;
}

void CImportMultiTablesDialog::OnSaveList() {
  CFileDialog dialog(FALSE, kListExtension, nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, kListFilter,
                     this);
  if (dialog.DoModal() != IDOK) return;
  const std::vector<MultiImportRow> rows = Rows();
  const ListFileBytes file = ListFileBytesOf(rows);
  // A row the file format cannot hold stops the whole save, and that row is named to the user;
  // nothing is written.
  if (file.unrepresentableRow >= 0) {
    const MultiImportRow& row = rows[static_cast<std::size_t>(file.unrepresentableRow)];
    Tell(L"Cannot save the list to " + dialog.GetPathName() + L": the item " + row.workbook + L", " +
         row.worksheet + L", " + row.range + L" has characters that a list file cannot hold.");
    return;
  }
  SaveListFile(dialog.GetPathName(), file.bytes);
}

void CImportMultiTablesDialog::OnLoadList() {
  CFileDialog dialog(TRUE, kListExtension, nullptr, OFN_HIDEREADONLY, kListFilter, this);
  if (dialog.DoModal() != IDOK) return;
  // Read before anything changes, so a file that cannot be read leaves the list and its registry
  // rows as they were.
  const std::optional<std::string> bytes = ReadWholeFile(dialog.GetPathName());
  if (!bytes) return;
  // The file replaces the list. The list and the registry key are cleared, then each line is added
  // and stored; lines that fail to parse and duplicates are dropped.
  m_rangeList.DeleteAllItems();
  SetNorvoRegistryRoot();
  CRegistry::DeleteKey(kMultiImportListKey);
  for (const std::wstring& line : ListFileLines(*bytes)) AddListItem(line, TRUE);
}

void CImportMultiTablesDialog::OnOK() {
  // m_result is rebuilt on each OK, in the list's sorted order.
  m_result.clear();
  for (const MultiImportRow& row : Rows()) {
    CXlsLinkInfo link;
    link.m_workbookPath = row.workbook;
    link.m_worksheet = row.worksheet;
    link.m_range = row.range;
    m_result.push_back(link);
  }
  EndDialog(IDOK);
}
