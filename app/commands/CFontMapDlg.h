#pragma once

#include "app/model/fonts/ExcelFontMap.h"

#include <afxcmn.h>
#include <afxwin.h>

#include <string>

// "Font Map": just before a new table is drawn, the user sees each Excel font of the table with the
// MicroStation font it becomes and may change them, use one font for all, set the width factor,
// load and save font map files, and stop the dialog from appearing.
class CFontMapDlg : public CDialog {
 public:
  enum {
    IDD = 3106,
    IDC_FONT_COMBO = 1001,
    IDC_FONT_LIST = 1002,
    IDC_SHOW_FONT_MAP = 1003,
    IDC_USE_SAME_FONT = 1004,
    IDC_SAME_FONT = 1005,
    IDC_WIDTH_FACTOR = 1006,
    IDC_AUTO_LOAD = 1007,
    IDC_AUTO_LOAD_FILE = 1008,
    IDC_UPDATE = 1009,
    IDC_SAVE_TO_FILE = 1010,
    IDC_LOAD_FROM_FILE = 1011,
  };

  // Owned by MicroStation's main window.
  CFontMapDlg();

  CComboBox m_availableFonts;
  CListCtrl m_fontList;
  int m_showFontMap = 1;
  int m_useSameFont = 0;
  std::wstring m_sameFont = L"*Active Font*";
  std::wstring m_widthFactor = L"0.9";
  int m_autoLoad = 0;
  // The table's font map being edited: filled by the caller, read back when the dialog closes.
  ExcelFontMapArray m_tableMap;
  // The auto-loaded font map file's contents; empty until one is loaded.
  ExcelFontMapArray m_fileMap;
  std::wstring m_autoLoadFile;
  // The display name of the font a table entry that no map covers gets.
  std::wstring m_defaultFont;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void OnUpdate();
  afx_msg void OnSaveToFile();
  afx_msg void OnLoadFromFile();
  afx_msg void OnUseSameFont();
  afx_msg void OnAutoLoad();
  DECLARE_MESSAGE_MAP()

 private:
  void MapTableFrom(const ExcelFontMapArray& source);
  void FillList();
  void EnableControls();
  void LoadAutoFile();
};
