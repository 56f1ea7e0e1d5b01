// The table model cannot reach the dialogs, so it asks for the font map dialog through its hook.

#include "app/commands/FontMapDialogHook.h"

#include "app/commands/CFontMapDlg.h"
#include "app/model/fonts/PrepareFontMap.h"

#include <afxstat_.h>

void ShowFontMapDialog(ExcelFontMapArray& tableMap) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CFontMapDlg dialog;
  dialog.m_tableMap = tableMap;
  dialog.DoModal();
  tableMap = dialog.m_tableMap;
}

void InstallFontMapDialog() {
  SetFontMapDialogHook(&ShowFontMapDialog);
}
