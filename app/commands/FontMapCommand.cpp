// The Font Map command: the editor of the user's standing font map.

#include <afxstat_.h>

#include "app/commands/CFontMapOptionDlg.h"
#include "app/commands/CommandHandlers.h"

void Tessarine_Font_Map(Bentley::WCharCP) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  CFontMapOptionDlg editor;
  editor.DoModal();
}
