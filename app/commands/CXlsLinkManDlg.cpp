/*
 * Runs the link manager dialog over its own copy of the links. The list rows point at the entries
 * of that copy by index, through each row's item data. Selecting a row copies its entry into the
 * edit fields. Update and Break hand the change to the copy and then patch or rebuild the rows so
 * their indices still match the entries. Replacing a folder first rewrites the link of every table
 * cell in the active model, then the copy, then refills the list. Handlers pull the controls into
 * the members with UpdateData(TRUE) before reading or changing them, and push them back with
 * UpdateData(FALSE).
 */
#include "app/commands/CXlsLinkManDlg.h"

#include "app/commands/DialogIcons.h"
#include "app/commands/LinkManDialogTemplate.h"
#include "app/link/ExcelUtils.h"
#include "app/link/LegacyLinkage.h"
#include "app/link/LinkChecks.h"
#include "app/link/LinkPaths.h"
#include "app/link/ProjectWiseLink.h"
#include "app/link/TableCellStore.h"
#include "app/link/TableLinkEdits.h"
#include "app/session/UserMessages.h"

#include <DgnPlatform/ElementAgenda.h>
#include <DgnPlatform/ScanCriteria.h>
#include <Mstn/ISessionMgr.h>
#include <afxdlgs.h>
#include <objbase.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <windows.h>

#include <Mstn/MdlApi/msnativewindow.fdf>
#include <algorithm>
#include <vector>

using namespace Bentley::DgnPlatform;

namespace {

// The longest part of a path a row shows.
constexpr size_t kRowPartChars = 259;
// The ProjectWise selector is told this capacity while its buffer holds one character more, so the
// text it fills stays terminated even at full length.
constexpr int kProjectWiseBufferChars = 520;
// File-dialog filter: description and pattern pairs separated by bars and ended by a double bar;
// the first pair offers both .xls and .xlsx.
constexpr wchar_t kWorkbookFilter[] =
    L"Microsoft Excel Files(*.xls;*.xlsx)|*.xls;*.xlsx|All Files(*.*)|*.*||";

// Subitem indices of the list. OnInitDialog inserts the columns in this same order, so each value
// is also its column's position.
enum Column { kWorkbookColumn, kWorksheetColumn, kSelectionColumn, kFolderColumn };

using SelectDocumentFunction = int (*)(HWND, wchar_t*, int);

// Ends a folder path with a separator and keeps a trailing slash or backslash it already has:
// C:\Old becomes C:\Old\, while C:\Old/ stays as it is. The path must not be empty;
// OnReplaceFolder checks this before calling.
std::wstring WithTrailingBackslash(std::wstring folder) {
  if (folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
  return folder;
}

// Scan callback: the scan hands back the vector given to SetElemRefCallback as refs, and each
// element it visits is appended to it.
int CollectCell(ElementRefP element, void* refs, ScanCriteria* /*criteria*/) {
  static_cast<std::vector<ElementRefP>*>(refs)->push_back(element);
  return 0;
}

// Every cell header of the active model, gathered in one scan; the list is empty when no scan
// criteria could be created.
std::vector<ElementRefP> ActiveModelCells() {
  std::vector<ElementRefP> cells;
  ScanCriteriaPtr criteria = ScanCriteria::Create();
  if (!criteria) return cells;
  criteria->SetModelRef(Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelRefP());
  criteria->AddSingleElementTypeTest(CELL_HEADER_ELM);
  criteria->SetElemRefCallback(CollectCell, &cells);
  criteria->Scan();
  return cells;
}

}  // namespace

// Routes each button and the list's selection change to its handler; the control ids come from the
// class's enum.
BEGIN_MESSAGE_MAP(CXlsLinkManDlg, CDialog)
ON_BN_CLICKED(CXlsLinkManDlg::IDC_BROWSE_WORKBOOK, &CXlsLinkManDlg::OnBrowseWorkbook)
ON_BN_CLICKED(CXlsLinkManDlg::IDC_UPDATE, &CXlsLinkManDlg::OnUpdateLink)
ON_BN_CLICKED(CXlsLinkManDlg::IDC_BREAK_LINK, &CXlsLinkManDlg::OnBreakLink)
ON_NOTIFY(LVN_ITEMCHANGED, CXlsLinkManDlg::IDC_LINK_LIST, &CXlsLinkManDlg::OnItemChanged)
ON_BN_CLICKED(CXlsLinkManDlg::IDC_OPEN_WORKBOOK, &CXlsLinkManDlg::OnOpenWorkbook)
ON_BN_CLICKED(CXlsLinkManDlg::IDC_BROWSE_OLD_FOLDER, &CXlsLinkManDlg::OnBrowseOldFolder)
ON_BN_CLICKED(CXlsLinkManDlg::IDC_BROWSE_NEW_FOLDER, &CXlsLinkManDlg::OnBrowseNewFolder)
ON_BN_CLICKED(CXlsLinkManDlg::IDC_REPLACE, &CXlsLinkManDlg::OnReplaceFolder)
END_MESSAGE_MAP()

CXlsLinkManDlg::CXlsLinkManDlg(const CXlsLinkMan& links)
    : CDialog(IDD, CWnd::FromHandle(mdlNativeWindow_getMainHandle(0))), m_links(links) {
  // Makes sure a template for IDD exists before the dialog is shown, since creating the dialog
  // looks it up by that id.
  RegisterLinkManDialogTemplate();
}

void CXlsLinkManDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LINK_LIST, m_linkList);
  DDX_Text(pDX, IDC_WORKBOOK, m_workbookPath);
  DDX_Text(pDX, IDC_WORKSHEET, m_worksheet);
  DDX_Text(pDX, IDC_SELECTION, m_selection);
  DDX_Text(pDX, IDC_OLD_FOLDER, m_oldFolder);
  DDX_Text(pDX, IDC_NEW_FOLDER, m_newFolder);
}

BOOL CXlsLinkManDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDialogIcons(*this);
  // The columns come before FillList, since setting a subitem's text needs its column to exist.
  m_linkList.InsertColumn(kWorkbookColumn, L"Workbook", LVCFMT_LEFT, 80);
  m_linkList.InsertColumn(kWorksheetColumn, L"Worksheet", LVCFMT_LEFT, 80);
  m_linkList.InsertColumn(kSelectionColumn, L"Selection", LVCFMT_LEFT, 80);
  m_linkList.InsertColumn(kFolderColumn, L"Folder", LVCFMT_LEFT, 160);
  FillList();
  m_linkList.SetExtendedStyle(m_linkList.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  return TRUE;
}

// Shows a message box with kMessageBoxTitle as its caption and returns the button the user
// pressed, such as IDYES.
int CXlsLinkManDlg::Tell(const std::wstring& text, UINT type) {
  return MessageBox(text.c_str(), kMessageBoxTitle, type);
}

// Rebuilds every row from m_links, so row i carries entry i. It is used whenever the entries may
// have shifted in ways the rows cannot follow.
void CXlsLinkManDlg::FillList() {
  m_linkList.DeleteAllItems();
  for (size_t entry = 0; entry < m_links.m_entries.size(); ++entry) InsertRow(static_cast<int>(entry), entry);
}

// The workbook column shows only the file name and the folder column the drive and folder, each
// cut to kRowPartChars characters.
void CXlsLinkManDlg::InsertRow(int position, size_t entry) {
  const CXlsLinkInfo& link = m_links.m_entries[entry];
  const PathParts parts = SplitPath(link.m_workbookPath);
  const int row = m_linkList.InsertItem(position, parts.fileName.substr(0, kRowPartChars).c_str());
  m_linkList.SetItemText(row, kWorksheetColumn, link.m_worksheet.c_str());
  m_linkList.SetItemText(row, kSelectionColumn, link.m_range.c_str());
  m_linkList.SetItemText(row, kFolderColumn, (parts.drive + parts.folder).substr(0, kRowPartChars).c_str());
  // A path longer than a row can show is still the entry's whole path.
  m_linkList.SetItemData(row, entry);
}

// Takes the first selected row, and *row gets -1 when no row is selected. at() throws if a row's
// item data no longer names an entry, so the rows' indices must be kept in step with m_entries.
const CXlsLinkInfo* CXlsLinkManDlg::SelectedLink(int* row) const {
  const int selected = m_linkList.GetNextItem(-1, LVNI_SELECTED);
  if (row != nullptr) *row = selected;
  if (selected < 0) return nullptr;
  return &m_links.m_entries.at(m_linkList.GetItemData(selected));
}

// Clears the three link fields but not the folder fields, then writes all members back to the
// controls.
void CXlsLinkManDlg::EmptyLinkTexts() {
  m_workbookPath.clear();
  m_worksheet.clear();
  m_selection.clear();
  UpdateData(FALSE);
}

void CXlsLinkManDlg::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
  // The list sends this for any state change, deselection included; only a row becoming selected
  // fills the fields.
  if ((change->uNewState & LVIS_SELECTED) == 0 || change->iItem < 0) return;
  const CXlsLinkInfo& link = m_links.m_entries.at(m_linkList.GetItemData(change->iItem));
  // Pulls the controls into the members first, so folder text the user has typed survives the
  // UpdateData(FALSE) below.
  UpdateData(TRUE);
  m_workbookPath = link.m_workbookPath;
  m_worksheet = link.m_worksheet;
  m_selection = link.m_range;
  UpdateData(FALSE);
}

// The export is looked up by name at run time. When it is missing, or when the user picks nothing
// (a zero result), this returns false, so cancelling the ProjectWise selector also leads on to the
// file dialog.
bool CXlsLinkManDlg::SelectFromProjectWise() {
  const auto select = reinterpret_cast<SelectDocumentFunction>(
      FindProjectWiseExport(m_hWnd, "SelectDocumentFromProjectWiseServer"));
  if (select == nullptr) return false;
  std::vector<wchar_t> buffer(kProjectWiseBufferChars + 1, L'\0');
  if (select(m_hWnd, buffer.data(), kProjectWiseBufferChars) == 0) return false;
  UpdateData(TRUE);
  m_workbookPath = buffer.data();
  UpdateData(FALSE);
  return true;
}

void CXlsLinkManDlg::OnBrowseWorkbook() {
  if (SelectFromProjectWise()) return;
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kWorkbookFilter, this);
  if (dialog.DoModal() != IDOK) return;
  UpdateData(TRUE);
  m_workbookPath = dialog.GetPathName();
  UpdateData(FALSE);
}

void CXlsLinkManDlg::OnUpdateLink() {
  // Checks run in order: the fields must pass data exchange, a row must be selected, and a
  // workbook and worksheet must be given; an empty range is allowed.
  if (!UpdateData(TRUE)) return;
  int row = -1;
  const CXlsLinkInfo* selected = SelectedLink(&row);
  if (selected == nullptr) {
    Tell(L"You must select a link first.");
    return;
  }
  if (m_workbookPath.empty()) {
    Tell(L"You must enter a valid workbook path.");
    return;
  }
  if (m_worksheet.empty()) {
    Tell(L"You must enter a valid worksheet name.");
    return;
  }
  // Read before the row is deleted, since the row's item data goes with the row.
  const size_t entry = m_linkList.GetItemData(row);
  // A copy, so the old link stays fixed while UpdateLink works on m_entries, which selected points
  // into.
  const CXlsLinkInfo oldLink = *selected;
  CXlsLinkInfo newLink;
  newLink.m_workbookPath = m_workbookPath;
  newLink.m_worksheet = m_worksheet;
  newLink.m_range = m_selection;
  // Unchanged fields do nothing and show no message.
  if (IsSameLink(newLink, oldLink)) return;
  if (!m_links.UpdateLink(newLink, oldLink, m_hWnd)) {
    Tell(L"Unable to update the specified link.");
    // Tables that took the new link before one failed have an entry of their own now.
    FillList();
    return;
  }
  // On success the row leaves the list and comes back at the same place with the same entry index,
  // unless another row already shows a link equal to the new one; that row then stands for both.
  // Example: with rows for links A and B, changing A to equal B removes A's row and leaves only
  // B's.
  m_linkList.DeleteItem(row);
  bool shown = false;
  for (int other = 0; other < m_linkList.GetItemCount(); ++other)
    shown = shown || IsSameLink(m_links.m_entries.at(m_linkList.GetItemData(other)), newLink);
  if (!shown) InsertRow(row, entry);
  EmptyLinkTexts();
}

void CXlsLinkManDlg::OnBreakLink() {
  // Asks before reading anything; answering No leaves the fields and the list as they were.
  if (Tell(L"Are you sure you want to break this link?", MB_YESNO | MB_ICONINFORMATION) != IDYES) return;
  if (!UpdateData(TRUE)) return;
  const CXlsLinkInfo* selected = SelectedLink();
  if (selected == nullptr) {
    Tell(L"You must select a link first.");
    return;
  }
  // Copied, since the entries that selected points into are removed once the link is broken.
  const CXlsLinkInfo link = *selected;
  // Collects every entry equal to the link, in rising index order; several tables can share one
  // link, and each has its own entry.
  std::vector<size_t> removed;
  for (size_t entry = 0; entry < m_links.m_entries.size(); ++entry)
    if (IsSameLink(m_links.m_entries[entry], link)) removed.push_back(entry);
  if (!m_links.BreakLink(link, m_hWnd)) {
    Tell(L"Unable to update the specified link.");
    // Tables that kept their link keep their row.
    FillList();
    EmptyLinkTexts();
    return;
  }
  // The rows of the removed entries go; the others follow their entries' new places.
  for (int row = m_linkList.GetItemCount() - 1; row >= 0; --row) {
    const size_t entry = m_linkList.GetItemData(row);
    if (std::find(removed.begin(), removed.end(), entry) != removed.end()) {
      m_linkList.DeleteItem(row);
      continue;
    }
    const auto before =
        std::count_if(removed.begin(), removed.end(), [&](size_t gone) { return gone < entry; });
    m_linkList.SetItemData(row, entry - static_cast<size_t>(before));
  }
  EmptyLinkTexts();
}

void CXlsLinkManDlg::OnOpenWorkbook() {
  // Does nothing, and shows no message, when the field is empty, the resolved file is missing or
  // Excel does not start.
  if (!UpdateData(TRUE) || m_workbookPath.empty()) return;
  const std::wstring path = ResolveLinkedWorkbookPath(m_workbookPath);
  if (!PathFileExistsW(path.c_str())) return;
  if (StartExcel(TRUE) == 0) return;
  OpenAndSelectRange(path.c_str(), m_worksheet.c_str(), m_selection.c_str(), 0, FALSE);
  // Excel stays open for the user; only our hold on it goes.
  ReleaseExcel();
}

// Lets the user choose a file-system folder and writes its path into the given field. It returns
// false, leaving the field unchanged, on cancel or when the choice has no file-system path; the
// item list the shell returns is freed in both cases.
bool CXlsLinkManDlg::PickFolder(std::wstring& folder) {
  wchar_t name[MAX_PATH] = {};
  BROWSEINFOW browse{};
  browse.hwndOwner = m_hWnd;
  browse.pszDisplayName = name;
  browse.lpszTitle = L"Pick a Directory";
  browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN;
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&browse);
  if (chosen == nullptr) return false;
  wchar_t path[MAX_PATH] = {};
  const bool found = SHGetPathFromIDListW(chosen, path) != FALSE;
  CoTaskMemFree(chosen);
  if (!found) return false;
  // Pulls the controls first so the other folder field's typed text survives the write-back.
  UpdateData(TRUE);
  folder = path;
  UpdateData(FALSE);
  return true;
}

void CXlsLinkManDlg::OnBrowseOldFolder() {
  PickFolder(m_oldFolder);
}

void CXlsLinkManDlg::OnBrowseNewFolder() {
  PickFolder(m_newFolder);
}

// Order matters: the tables in the model are rewritten first, and only when that succeeds are the
// dialog's copy and the list changed; after a failure both stay as they were.
void CXlsLinkManDlg::OnReplaceFolder() {
  if (!UpdateData(TRUE)) return;
  if (m_oldFolder.empty() || m_newFolder.empty()) {
    Tell(L"You must enter a valid folder.");
    return;
  }
  // A new folder that does not exist yet is accepted once the user confirms.
  if (!PathFileExistsW(m_newFolder.c_str()) && Tell(L"The new folder does not exist. Are you sure you want "
                                                    L"to replace the old folder with this new folder?",
                                                    MB_YESNO) != IDYES)
    return;
  // A separator is added first, so a folder typed without one splits the same way as one typed
  // with it.
  const PathParts oldParts = SplitPath(WithTrailingBackslash(m_oldFolder));
  const PathParts newParts = SplitPath(WithTrailingBackslash(m_newFolder));
  // A folder is a drive-letter path; network folders without a drive letter are refused.
  if (oldParts.drive.empty() || oldParts.folder.empty() || newParts.drive.empty() ||
      newParts.folder.empty()) {
    Tell(L"You must enter a valid folder.");
    return;
  }
  // These rejoined drive and folder parts are what gets passed on and shown in the success
  // message.
  const std::wstring oldFolder = oldParts.drive + oldParts.folder;
  const std::wstring newFolder = newParts.drive + newParts.folder;
  if (!ReplaceLink(oldFolder, newFolder)) return;
  m_links.ReplaceFolder(oldFolder, newFolder);
  EmptyLinkTexts();
  FillList();
  Tell(L"Succeed to replace " + oldFolder + L" with " + newFolder + L".");
}

// Each cell header that passes the table filter and carries link data, current or legacy, has its
// workbook path moved by PathInNewFolder and its save time set to now, and is written back. Any
// exception ends the walk with a message and false; tables written before it keep their change.
bool CXlsLinkManDlg::ReplaceLink(const std::wstring& oldFolder, const std::wstring& newFolder) {
  try {
    DgnModelRefP model = Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelRefP();
    for (ElementRefP cell : ActiveModelCells()) {
      const ElementHandle element(cell, model);
      std::wstring reason;
      if (!element.IsValid() || !FilterTableElement(element, reason)) continue;
      CXlsLinkInfo link;
      // Tries the current link data first, then the legacy one; a cell with neither is skipped.
      if (ReadLinkData(element, &link, 0) == 0 && ReadLegacyLinkData(element, &link, 0) == 0) continue;
      link.m_workbookPath = PathInNewFolder(link.m_workbookPath, oldFolder, newFolder);
      link.m_lastSaveTime = COleDateTime::GetCurrentTime();
      WriteLinkToElement(link, element, m_hWnd);
    }
  } catch (...) {
    Tell(L"Unknown fatal error raised in ReplaceLink.");
    return false;
  }
  return true;
}
