// The web commands open the maker's pages in the default browser; two commands only greet.

#include <shellapi.h>
#include <windows.h>
#include <Mstn/MdlApi/msdialog.fdf>

#include "app/commands/CommandHandlers.h"
#include "app/commands/CommandTexts.h"

namespace {

constexpr wchar_t kHomePage[] = L"https://www.norvo.com/";
constexpr wchar_t kWhatsNewPage[] = L"https://www.norvo.com/redirect?page=whatsnew&product=tessarine";
constexpr wchar_t kFaqPage[] = L"https://www.norvo.com/redirect?page=faq&product=tessarine";
constexpr wchar_t kDemoPage[] = L"https://www.norvo.com/redirect?page=demo&product=tessarine";

void OpenPage(const wchar_t* address) {
  ShellExecuteW(nullptr, L"open", address, nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace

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

void Tessarine_Check_Version(Bentley::WCharCP) {
  mdlDialog_openInfoBox(kCheckVersionText);
}

void Tessarine_Replace_Link(Bentley::WCharCP) {
  mdlDialog_openInfoBox(kReplaceLinkText);
}
