#include "app/commands/LaterCommands.h"

#include <afxstat_.h>
#include <Mstn/MdlApi/msoutput.fdf>

#include "app/commands/CommandHandlers.h"
#include "app/commands/CommandTexts.h"
#include "app/commands/UpdateCommands.h"

void ReportNotAvailable(const wchar_t* what) {
  mdlOutput_printf(MSG_MESSAGE, kNotAvailableYet, what);
}

void UpdateAllTables(Bentley::WCharCP) {
  ReportNotAvailable(kUpdateAllCommandName);
}

void Tessarine_Update_All(Bentley::WCharCP unparsed) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  UpdateAllTables(unparsed);
}

void Tessarine_Auto_Update(Bentley::WCharCP) {
  ReportNotAvailable(kAutoUpdateCommandName);
}
