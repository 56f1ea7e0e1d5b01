/*
 * Fills the About dialog. Its template is registered when the dialog is built. On opening, it sets
 * the icons and a caption with MicroStation's release, major and minor numbers, then puts the
 * product version and the notice text into the controls.
 */
#include "app/commands/CAboutDlg.h"

#include "app/commands/DialogIcons.h"
#include "app/commands/FontMapDialogTemplates.h"
#include "app/commands/ProductInfo.h"

#include <Mstn/MdlApi/msnativewindow.fdf>
#include <Mstn/MdlApi/mssystem.fdf>

#include <cwchar>

namespace {

constexpr wchar_t kNotice[] =
    L"Copyright (C) Norvo. All rights reserved. This program is protected by copyright law and "
    L"international treaties; unauthorized reproduction or distribution of it, or of any part of it, "
    L"is prohibited.";

}  // namespace

IMPLEMENT_DYNAMIC(CAboutDlg, CDialog)

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD, CWnd::FromHandle(mdlNativeWindow_getMainHandle(0))) {
  RegisterAboutDialogTemplate();
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_VERSION, m_versionText);
  DDX_Text(pDX, IDC_NOTICE, m_notice);
}

BOOL CAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDialogIcons(*this);
  VersionNumber version{};
  mdlSystem_getMSVersion(&version);
  wchar_t caption[160];
  std::swprintf(caption, 160, L"About %ls %ls %d.%d.%d", kProductName, L"for MicroStation CONNECT",
                static_cast<int>(version.release), static_cast<int>(version.major),
                static_cast<int>(version.minor));
  SetWindowText(caption);
  m_versionText = std::wstring(kProductName) + L" version " + kProductVersion;
  m_notice = kNotice;
  // The base OnInitDialog has already exchanged data once while the strings were still empty, so
  // this call is what shows them.
  UpdateData(FALSE);
  return TRUE;
}
