#pragma once
// The Other page: the table's rotation, the form of the stored workbook path, the pictures
// folder, three switches of the import, and the switch that loads the option template named by
// NORVO_TS_OPT by itself.

#include <string>

#include "addin/options/COptionsPage.h"

class COtherPage : public COptionsPage {
 public:
  COtherPage();

  void LoadFromRegistry() override;
  void SaveToRegistry();
  // Besides reading the controls: the pictures folder must be given, fit a path, and be made in
  // the drawing's folder (or be there already).
  BOOL CheckValues() override;
  BOOL ExchangeOptions(bool storing, CTableOptions& options) override;

  void OnBrowseFolder();
  void OnAutoLoadTemplate();
  void OnModified();

  double m_rotation = 0.0;
  std::wstring m_picturesFolder;
  int m_onlyPrintArea = 0;
  int m_useRangeName = 0;
  int m_splitToColumns = 0;
  int m_autoLoadTemplate = 0;
  std::wstring m_templatePath;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  DECLARE_MESSAGE_MAP()

 private:
  BOOL CheckPicturesFolder();
  CComboBox m_linkPathType;
};

// The documents folder's "Tessarine Pictures" folder, with a trailing backslash.
std::wstring DefaultPicturesFolder();
