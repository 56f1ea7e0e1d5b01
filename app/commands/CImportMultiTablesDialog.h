#pragma once

#include "app/commands/MultiImportList.h"
#include "app/model/table/XlsLinkInfo.h"
#include "common/CEditableListCtrl.h"

#include <afxcmn.h>
#include <afxwin.h>

#include <string>
#include <vector>

// "Import Multiple Ranges": the user lists workbook, worksheet and range rows, which the
// place-multiple-tables tool imports one after another. The list is kept in the registry as it
// changes, so it is there again the next time, and can be saved to and loaded from list files.
class CImportMultiTablesDialog : public CDialog {
  DECLARE_DYNAMIC(CImportMultiTablesDialog)

 public:
  enum {
    IDD = 3108,
    IDC_RANGE_LIST = 1301,
    IDC_WORKBOOK = 1302,
    IDC_BROWSE = 1303,
    IDC_WORKSHEET = 1304,
    IDC_RANGE = 1305,
    IDC_ADD = 1306,
    IDC_REMOVE = 1307,
    IDC_SAVE_LIST = 1308,
    IDC_LOAD_LIST = 1309,
  };

  // Without a parent the dialog belongs to MicroStation's main window.
  explicit CImportMultiTablesDialog(CWnd* pParentWnd = nullptr);

  // The rows in list order after "Import"; empty after Cancel.
  const std::vector<CXlsLinkInfo>& GetLinks() const { return m_result; }

  // Inserts the row a "workbook*worksheet*range" text holds, in workbook order; with store set a
  // row that was inserted is also written to the registry. The row's index, or -1 when the text
  // holds no row or the row is already listed.
  int AddListItem(const std::wstring& line, BOOL store);
  // Inserts the row before the first row whose workbook sorts after its own (ignoring case); its
  // index, or -1 when an equal row is already listed.
  int InsertSortedRow(const std::wstring& workbook, const std::wstring& worksheet, const std::wstring& range);

  CEditableListCtrl m_rangeList;
  std::wstring m_workbookPath;
  CComboBox m_worksheets;
  std::wstring m_range;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void OnBrowse();
  afx_msg void OnAdd();
  afx_msg void OnRemove();
  afx_msg void OnSaveList();
  afx_msg void OnLoadList();
  afx_msg LRESULT OnListBeginEdit(WPARAM item, LPARAM subItem);
  afx_msg LRESULT OnListEndEdit(WPARAM item, LPARAM subItem);
  DECLARE_MESSAGE_MAP()

 private:
  std::vector<MultiImportRow> Rows() const;
  MultiImportRow RowAt(int item) const;
  void ShowRow(int item, const MultiImportRow& row);
  int Tell(const std::wstring& text, UINT type = MB_OK);
  void EnableSourceControls(BOOL enable);

  // The row's values when its in-place edit began.
  MultiImportRow m_oldRow;
  std::vector<CXlsLinkInfo> m_result;
};
