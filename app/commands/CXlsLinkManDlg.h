#pragma once

#include "app/link/CXlsLinkMan.h"

#include <afxcmn.h>
#include <afxwin.h>

#include <string>

// "Link Manager": the links of the picked tables, one row each. The user points a link at another
// workbook, sheet or range, opens its workbook in Excel, replaces a folder in the links of every
// table of the active model, or breaks a link. Each change is written onto the tables at once.
class CXlsLinkManDlg : public CDialog {
 public:
  enum {
    IDD = 3109,
    IDC_LINK_LIST = 1301,
    IDC_WORKBOOK = 1302,
    IDC_BROWSE_WORKBOOK = 1303,
    IDC_WORKSHEET = 1304,
    IDC_SELECTION = 1305,
    IDC_UPDATE = 1306,
    IDC_OPEN_WORKBOOK = 1307,
    IDC_OLD_FOLDER = 1308,
    IDC_BROWSE_OLD_FOLDER = 1309,
    IDC_NEW_FOLDER = 1310,
    IDC_BROWSE_NEW_FOLDER = 1311,
    IDC_REPLACE = 1312,
    IDC_BREAK_LINK = 1313,
  };

  // Works on its own copy of the links; owned by MicroStation's main window.
  explicit CXlsLinkManDlg(const CXlsLinkMan& links);

  CListCtrl m_linkList;
  std::wstring m_workbookPath;
  CXlsLinkMan m_links;
  std::wstring m_worksheet;
  std::wstring m_selection;
  std::wstring m_oldFolder;
  std::wstring m_newFolder;

  // Rewrites the link of every table of the active model whose workbook lies in the old folder,
  // and gives every table's link the current save time. False after an error.
  bool ReplaceLink(const std::wstring& oldFolder, const std::wstring& newFolder);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  afx_msg void OnBrowseWorkbook();
  afx_msg void OnUpdateLink();
  afx_msg void OnBreakLink();
  afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnOpenWorkbook();
  afx_msg void OnBrowseOldFolder();
  afx_msg void OnBrowseNewFolder();
  afx_msg void OnReplaceFolder();
  DECLARE_MESSAGE_MAP()

 private:
  void FillList();
  // A row for the entry at the list position; the row carries the entry's index.
  void InsertRow(int position, size_t entry);
  // The entry of the selected row; null when no row is selected.
  const CXlsLinkInfo* SelectedLink(int* row = nullptr) const;
  void EmptyLinkTexts();
  // True when the workbook path came from ProjectWise; false leaves the choice to a file dialog.
  bool SelectFromProjectWise();
  bool PickFolder(std::wstring& folder);
  int Tell(const std::wstring& text, UINT type = MB_OK | MB_ICONINFORMATION);
};
