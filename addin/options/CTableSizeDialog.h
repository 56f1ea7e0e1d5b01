#pragma once
// "Specify the column widths and row heights": the explicit column widths and row heights a table
// is drawn with, one list each, written to the registry when the dialog ends with OK.

#include <afxwin.h>

#include <string>

#include "common/CEditableListCtrl.h"

class CTableSizeDialog : public CDialog {
 public:
  // The mode is the options sheet's: it chooses the registry key the lists live under.
  explicit CTableSizeDialog(int mode, CWnd* pParent = nullptr);

  void LoadSizes();
  void SaveSizes();
  void OnAddColumn();
  void OnRemoveColumn();
  void OnAddRow();
  void OnRemoveRow();

  std::wstring m_value;
  CEditableListCtrl m_columnWidths;
  CEditableListCtrl m_rowHeights;
  int m_mode;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  DECLARE_MESSAGE_MAP()

 private:
  void Add(CEditableListCtrl& list, const wchar_t* refusal, bool columns);
  void Remove(CEditableListCtrl& list, const wchar_t* question, bool columns);
};
