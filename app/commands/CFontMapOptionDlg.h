#pragma once

#include "app/model/fonts/ExcelFontMap.h"

#include <afxcmn.h>
#include <afxwin.h>

#include <string>

// "Font Map", the editor of the user's standing font map: rows added and removed are written to
// the registry's font map at once; files are loaded (from ProjectWise first) and saved; OK keeps
// the settings the font map dialog shown before drawing starts from.
class CFontMapOptionDlg : public CDialog {
 public:
  enum {
    IDD = 3107,
    IDC_EXCEL_FONT = 1101,
    IDC_MS_FONT = 1102,
    IDC_FONT_STYLE = 1103,
    IDC_SAME_FONT = 1104,
    IDC_USE_SAME_FONT = 1105,
    IDC_SHOW_FONT_MAP = 1106,
    IDC_FONT_LIST = 1107,
    IDC_WIDTH_FACTOR = 1108,
    IDC_AUTO_LOAD = 1109,
    IDC_AUTO_LOAD_FILE = 1110,
    IDC_ADD = 1111,
    IDC_REMOVE = 1112,
    IDC_SAVE_TO_FILE = 1113,
    IDC_LOAD_FROM_FILE = 1114,
  };

  // Owned by MicroStation's main window.
  CFontMapOptionDlg();

  CComboBox m_excelFont;
  CComboBox m_msFont;
  CComboBox m_fontStyle;
  CComboBox m_sameFont;
  int m_useSameFont = 0;
  int m_showFontMap = 1;
  CListCtrl m_fontList;
  std::wstring m_widthFactor = L"0.9";
  int m_autoLoad = 0;
  std::wstring m_autoLoadFile;
  // The auto-loaded font map file's contents; empty until one is loaded.
  ExcelFontMapArray m_fileMap;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void OnUseSameFont();
  afx_msg void OnAutoLoad();
  afx_msg void OnAdd();
  afx_msg void OnRemove();
  afx_msg void OnSaveToFile();
  afx_msg void OnLoadFromFile();
  DECLARE_MESSAGE_MAP()

 private:
  void FillFontBoxes();
  void FillList(const ExcelFontMapArray& map);
  void EnableEditing(bool editable);
  int Ask(const std::wstring& text, UINT type);
  // True when a font map file was taken from ProjectWise.
  bool LoadFontMapFromProjectWise();
};
