/*
 * Builds the in-memory template of the Link Manager, with its ids taken from the dialog class, and
 * registers it once under that class's IDD.
 */
#include "app/commands/LinkManDialogTemplate.h"

#include "app/commands/CXlsLinkManDlg.h"
#include "app/commands/DialogTemplateRegistration.h"

#include <afxcmn.h>
#include <afxwin.h>
#include <standin/DialogTemplates.h>

namespace {

constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
// Edits scroll sideways for long paths and folders, and each has a border and a tab stop.
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

// The link list is single-select. Folder Replace is a group-box button with id -1 that only frames
// the old and new folder rows. Close is IDCANCEL, so Esc and the close box end the dialog the same
// way.
standin::DialogTemplate LinkManager() {
  using D = CXlsLinkManDlg;
  standin::DialogTemplate dialog;
  dialog.caption = L"Link Manager";
  dialog.controls = {
      {D::IDC_LINK_LIST,
       L"SysListView32",
       L"",
       LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
       {7, 7, 330, 110}},
      {-1, L"Static", L"Workbook:", 0, {7, 118, 60, 128}},
      {D::IDC_WORKBOOK, L"Edit", L"", kEdit, {62, 116, 300, 128}},
      {D::IDC_BROWSE_WORKBOOK, L"Button", L"...", kButton, {305, 116, 330, 128}},
      {-1, L"Static", L"Worksheet:", 0, {7, 134, 60, 144}},
      {D::IDC_WORKSHEET, L"Edit", L"", kEdit, {62, 132, 190, 144}},
      {-1, L"Static", L"Selection:", 0, {7, 150, 60, 160}},
      {D::IDC_SELECTION, L"Edit", L"", kEdit, {62, 148, 190, 160}},
      {D::IDC_UPDATE, L"Button", L"&Update", kButton, {200, 132, 330, 146}},
      {D::IDC_OPEN_WORKBOOK, L"Button", L"&Open workbook in Excel", kButton, {200, 148, 330, 162}},
      {-1, L"Button", L"Folder Replace", BS_GROUPBOX, {7, 168, 330, 222}},
      {-1, L"Static", L"Old Folder:", 0, {14, 180, 62, 190}},
      {D::IDC_OLD_FOLDER, L"Edit", L"", kEdit, {64, 178, 240, 190}},
      {D::IDC_BROWSE_OLD_FOLDER, L"Button", L"...", kButton, {244, 178, 266, 190}},
      {-1, L"Static", L"New Folder:", 0, {14, 198, 62, 208}},
      {D::IDC_NEW_FOLDER, L"Edit", L"", kEdit, {64, 196, 240, 208}},
      {D::IDC_BROWSE_NEW_FOLDER, L"Button", L"...", kButton, {244, 196, 266, 208}},
      {D::IDC_REPLACE, L"Button", L"&Replace", kButton, {272, 186, 324, 200}},
      {D::IDC_BREAK_LINK, L"Button", L"&Break Link", kButton, {7, 230, 80, 244}},
      {IDCANCEL, L"Button", L"&Close", kButton, {280, 230, 330, 244}},
  };
  return dialog;
}

}  // namespace

void RegisterLinkManDialogTemplate() {
  RegisterDialogTemplateOnce(CXlsLinkManDlg::IDD, LinkManager);
}
