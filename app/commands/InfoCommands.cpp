// The information and support commands: the help file, the maker's web pages, the support e-mail
// and the About box; two commands only greet.

#include <afxstat_.h>
#include <shellapi.h>
#include <windows.h>
#include <Mstn/MdlApi/msdialog.fdf>

#include "app/commands/CAboutDlg.h"
#include "app/commands/CommandHandlers.h"
#include "app/commands/CommandTexts.h"
#include "app/commands/ProductInfo.h"
#include "app/commands/SupportMail.h"
#include "app/link/ExcelUtils.h"
#include "app/link/SessionEnvironment.h"

namespace {

// The pages other than the home page are reached through the site's redirecting address, which
// names the page and the product by its abbreviation.
constexpr wchar_t kHomePage[] = L"https://www.norvo.com/";
constexpr wchar_t kWhatsNewPage[] = L"https://www.norvo.com/redirect?page=whatsnew&product=ts";
constexpr wchar_t kFaqPage[] = L"https://www.norvo.com/redirect?page=faq&product=ts";
constexpr wchar_t kDemoPage[] = L"https://www.norvo.com/redirect?page=demo&product=ts";

void OpenPage(const wchar_t* address) {
  ShellExecuteW(nullptr, L"open", address, nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace

void Tessarine_Help(Bentley::WCharCP) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  std::wstring path = GetInstallPath();
  if (path.empty()) return;
  AddBackslash(path);
  path += L"Tessarine.chm";
  ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void Tessarine_Website(Bentley::WCharCP) {
  OpenPage(kHomePage);
}

void Tessarine_What_New(Bentley::WCharCP) {
  OpenPage(kWhatsNewPage);
}

void Tessarine_FAQ(Bentley::WCharCP) {
  OpenPage(kFaqPage);
}

void Tessarine_Demo(Bentley::WCharCP) {
  OpenPage(kDemoPage);
}

void Tessarine_Support(Bentley::WCharCP) {
  const std::wstring excelVersion = GetExcelVersionText();
  const std::wstring address =
      SupportMailAddress(GetWindowsVersionText(), MicroStationVersionText(), excelVersion);
  ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void Tessarine_About(Bentley::WCharCP) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CAboutDlg dialog;
  dialog.DoModal();
}

void Tessarine_Check_Version(Bentley::WCharCP) {
  mdlDialog_openInfoBox(kCheckVersionText);
}

void Tessarine_Replace_Link(Bentley::WCharCP) {
  mdlDialog_openInfoBox(kReplaceLinkText);
}
