#pragma once

#include <afxwin.h>

#include <string>

// "About": the product, its version and the legal notice, captioned with MicroStation's version.
class CAboutDlg : public CDialog {
  DECLARE_DYNAMIC(CAboutDlg)

 public:
  enum { IDD = 3110, IDC_VERSION = 1201, IDC_NOTICE = 1202 };

  // Owned by MicroStation's main window.
  CAboutDlg();

  std::wstring m_versionText;
  std::wstring m_notice;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  DECLARE_MESSAGE_MAP()
};
