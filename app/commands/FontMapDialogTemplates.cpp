/*
 * Builds in-memory dialog templates for the font map dialog shown while drawing a table, the
 * standing font map editor and the About box, and registers each under its dialog class's IDD.
 * Each builder returns a caption and a control list whose entries give the control id, window
 * class, text, style and four placement numbers; labels that no code addresses take id -1. The ids
 * come from the dialog classes themselves, so the templates and the classes share one set of ids.
 */
#include "app/commands/FontMapDialogTemplates.h"

#include "app/commands/CAboutDlg.h"
#include "app/commands/CFontMapDlg.h"
#include "app/commands/CFontMapOptionDlg.h"
#include "app/commands/DialogTemplateRegistration.h"

#include <afxcmn.h>
#include <afxwin.h>
#include <standin/DialogTemplates.h>

namespace {

using standin::DialogControl;

// Each style set includes a tab stop, so every checkbox, push button and sorted list can be
// reached from the keyboard.
constexpr DWORD kCheckBox = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
// A drop-down list lets the user pick only listed entries, which CBS_SORT keeps in alphabetical
// order; the editor's MicroStation font box uses CBS_DROPDOWN instead, so a name can also be
// typed.
constexpr DWORD kSortedList = CBS_DROPDOWNLIST | CBS_SORT | WS_TABSTOP;

// This is the dialog shown while a table is drawn. Its list takes several selections, its
// same-font field is a read-only edit, and it has OK but no Cancel, which fits ShowFontMapDialog
// keeping the dialog's map however the dialog closes.
standin::DialogTemplate FontMapDialog() {
  using D = CFontMapDlg;
  standin::DialogTemplate dialog;
  dialog.caption = L"Font Map";
  dialog.controls = {
      {-1, L"Static", L"Available fonts in MicroStation:", 0, {7, 7, 130, 17}},
      {D::IDC_FONT_COMBO, L"ComboBox", L"", kSortedList, {130, 5, 300, 120}},
      {D::IDC_UPDATE, L"Button", L"&Update", kButton, {305, 5, 355, 19}},
      {D::IDC_FONT_LIST,
       L"SysListView32",
       L"",
       LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
       {7, 24, 355, 150}},
      {D::IDC_USE_SAME_FONT, L"Button", L"Use the same font for all fonts:", kCheckBox, {7, 156, 140, 166}},
      {D::IDC_SAME_FONT, L"Edit", L"", ES_READONLY | ES_AUTOHSCROLL, {145, 155, 355, 167}},
      {-1, L"Static", L"Font Width Factor:", 0, {7, 172, 80, 182}},
      {D::IDC_WIDTH_FACTOR, L"Edit", L"", ES_AUTOHSCROLL | WS_TABSTOP, {85, 171, 140, 183}},
      {D::IDC_AUTO_LOAD,
       L"Button",
       L"Load the font map specified by the variable NORVO_TS_AFM automatically.",
       kCheckBox,
       {7, 188, 355, 198}},
      {D::IDC_AUTO_LOAD_FILE, L"Edit", L"", ES_READONLY | ES_AUTOHSCROLL, {17, 200, 355, 212}},
      {D::IDC_SHOW_FONT_MAP,
       L"Button",
       L"Show the font map dialog when creating table.",
       kCheckBox,
       {7, 218, 250, 228}},
      {D::IDC_SAVE_TO_FILE, L"Button", L"Save to file", kButton, {7, 234, 72, 248}},
      {D::IDC_LOAD_FROM_FILE, L"Button", L"Load from file", kButton, {77, 234, 142, 248}},
      {IDOK, L"Button", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, {305, 234, 355, 248}},
  };
  return dialog;
}

// Unlike the table dialog, the standing editor has a single-select list with Add and Remove beside
// it, a MicroStation font box that can be typed in or picked from, a sorted combo box for the same
// font, and Cancel next to OK.
standin::DialogTemplate FontMapEditor() {
  using D = CFontMapOptionDlg;
  standin::DialogTemplate dialog;
  dialog.caption = L"Font Map";
  dialog.controls = {
      {-1, L"Static", L"Font Name:", 0, {7, 7, 80, 17}},
      {D::IDC_EXCEL_FONT, L"ComboBox", L"", kSortedList, {7, 18, 120, 120}},
      {-1, L"Static", L"Font Style:", 0, {125, 7, 190, 17}},
      {D::IDC_FONT_STYLE, L"ComboBox", L"", CBS_DROPDOWNLIST | WS_TABSTOP, {125, 18, 190, 80}},
      {-1, L"Static", L"Font in MicroStation", 0, {195, 7, 330, 17}},
      {D::IDC_MS_FONT, L"ComboBox", L"", CBS_DROPDOWN | CBS_SORT | WS_TABSTOP, {195, 18, 330, 120}},
      {D::IDC_ADD, L"Button", L"&Add", kButton, {335, 18, 385, 32}},
      {D::IDC_REMOVE, L"Button", L"&Remove", kButton, {335, 36, 385, 50}},
      {D::IDC_FONT_LIST,
       L"SysListView32",
       L"",
       LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
       {7, 36, 330, 160}},
      {D::IDC_USE_SAME_FONT, L"Button", L"Use the same font for all fonts:", kCheckBox, {7, 166, 140, 176}},
      {D::IDC_SAME_FONT, L"ComboBox", L"", kSortedList, {145, 164, 330, 260}},
      {-1, L"Static", L"Font Width Factor:", 0, {7, 182, 80, 192}},
      {D::IDC_WIDTH_FACTOR, L"Edit", L"", ES_AUTOHSCROLL | WS_TABSTOP, {85, 181, 140, 193}},
      {D::IDC_AUTO_LOAD,
       L"Button",
       L"Load the font map specified by the variable NORVO_TS_AFM automatically.",
       kCheckBox,
       {7, 198, 330, 208}},
      {D::IDC_AUTO_LOAD_FILE, L"Edit", L"", ES_READONLY | ES_AUTOHSCROLL, {17, 210, 330, 222}},
      {D::IDC_SHOW_FONT_MAP,
       L"Button",
       L"Show the font map dialog when creating table.",
       kCheckBox,
       {7, 228, 250, 238}},
      {D::IDC_SAVE_TO_FILE, L"Button", L"&Save to file", kButton, {7, 244, 72, 258}},
      {D::IDC_LOAD_FROM_FILE, L"Button", L"&Load from file", kButton, {77, 244, 142, 258}},
      {IDOK, L"Button", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, {280, 244, 330, 258}},
      {IDCANCEL, L"Button", L"Cancel", kButton, {335, 244, 385, 258}},
  };
  return dialog;
}

// Both statics start with empty text, so the template itself shows neither a version nor a notice.
standin::DialogTemplate AboutBox() {
  standin::DialogTemplate dialog;
  dialog.caption = L"About";
  dialog.controls = {
      {CAboutDlg::IDC_VERSION, L"Static", L"", 0, {40, 10, 260, 20}},
      {CAboutDlg::IDC_NOTICE, L"Static", L"", 0, {40, 25, 260, 80}},
      {IDOK, L"Button", L"&OK", BS_DEFPUSHBUTTON | WS_TABSTOP, {210, 85, 260, 99}},
  };
  return dialog;
}

}  // namespace

// Repeated calls register neither template a second time.
void RegisterFontMapDialogTemplates() {
  RegisterDialogTemplateOnce(CFontMapDlg::IDD, FontMapDialog);
  RegisterDialogTemplateOnce(CFontMapOptionDlg::IDD, FontMapEditor);
}

// The About template is registered apart from the font map ones, so either can be registered
// without the other.
void RegisterAboutDialogTemplate() {
  RegisterDialogTemplateOnce(CAboutDlg::IDD, AboutBox);
}
