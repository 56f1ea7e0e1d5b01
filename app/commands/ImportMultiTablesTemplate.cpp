/*
 * Builds the in-memory template of the Import Multiple Ranges dialog, with its ids taken from the
 * dialog class, and registers it once under that class's IDD.
 */
#include "app/commands/ImportMultiTablesTemplate.h"

#include "app/commands/CImportMultiTablesDialog.h"
#include "app/commands/DialogTemplateRegistration.h"

#include <afxcmn.h>
#include <afxwin.h>
#include <standin/DialogTemplates.h>

namespace {

constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
// Edits scroll sideways so long workbook paths and ranges fit their narrow boxes, and each has a
// border and a tab stop.
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

// The worksheet box is a sorted drop-down list, so only listed sheets can be picked. The default
// Import button is IDOK, so pressing Enter imports.
standin::DialogTemplate ImportMultipleRanges() {
  using D = CImportMultiTablesDialog;
  standin::DialogTemplate dialog;
  dialog.caption = L"Import Multiple Ranges";
  dialog.controls = {
      {-1, L"Static", L"Workbook:", 0, {7, 9, 55, 19}},
      {D::IDC_WORKBOOK, L"Edit", L"", kEdit, {58, 7, 330, 19}},
      {D::IDC_BROWSE, L"Button", L"...", kButton, {333, 7, 353, 19}},
      {-1, L"Static", L"Worksheet:", 0, {7, 27, 55, 37}},
      {D::IDC_WORKSHEET, L"ComboBox", L"", CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP, {58, 25, 200, 120}},
      {-1, L"Static", L"Range:", 0, {7, 45, 55, 55}},
      {D::IDC_RANGE, L"Edit", L"", kEdit, {58, 43, 140, 55}},
      {-1, L"Static", L"e.g., A1:D10", 0, {145, 45, 220, 55}},
      {D::IDC_ADD, L"Button", L"Add", kButton, {250, 43, 298, 57}},
      {D::IDC_REMOVE, L"Button", L"Remove", kButton, {303, 43, 353, 57}},
      {D::IDC_RANGE_LIST,
       L"SysListView32",
       L"",
       LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
       {7, 63, 353, 200}},
      {D::IDC_SAVE_LIST, L"Button", L"Save List", kButton, {7, 206, 62, 220}},
      {D::IDC_LOAD_LIST, L"Button", L"Load List", kButton, {67, 206, 122, 220}},
      {IDOK, L"Button", L"Import", BS_DEFPUSHBUTTON | WS_TABSTOP, {248, 206, 298, 220}},
      {IDCANCEL, L"Button", L"Cancel", kButton, {303, 206, 353, 220}},
  };
  return dialog;
}

}  // namespace

void RegisterImportMultiTablesTemplate() {
  RegisterDialogTemplateOnce(CImportMultiTablesDialog::IDD, ImportMultipleRanges);
}
