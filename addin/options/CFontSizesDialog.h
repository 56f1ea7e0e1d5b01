#pragma once
// "Font Size Map": the text height (and width) a table's text takes for each Excel font size,
// written to the registry when the dialog ends with OK.

#include <afxwin.h>

#include <string>

#include "common/CEditableListCtrl.h"

class CFontSizesDialog : public CDialog {
 public:
  // The mode is the options sheet's: it chooses the registry key the list lives under.
  explicit CFontSizesDialog(int mode, CWnd* pParent = nullptr);

  void LoadFontSizes();
  // Writes the list, also when it is empty: an empty "FontSizes" means no list.
  void SaveFontSizes();
  void OnAdd();
  void OnRemove();

  CComboBox m_points;
  std::wstring m_height;
  std::wstring m_width;
  CEditableListCtrl m_list;
  int m_mode;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  DECLARE_MESSAGE_MAP()
};
