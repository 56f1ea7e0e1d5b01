#include "app/commands/NewDesignFile.h"

#include <afxstat_.h>

#include "app/commands/CommandHandlers.h"
#include "app/commands/UpdateCommands.h"
#include "app/link/SessionEnvironment.h"
#include "app/session/RegistryRoot.h"
#include "app/session/SessionState.h"
#include "common/CRegistry.h"

void OnNewDesignFile(Bentley::WCharCP /*fileName*/, Bentley::MstnPlatform::NewDesignFileReason reason) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (reason == Bentley::MstnPlatform::SYSTEM_NEWFILE_CLOSE) {
    // A session works on the closing file: the cell it builds is of its model, and the table it
    // edits one of its elements. None may reach the next file, so the session ends with this one,
    // also an edit's, which outlives its tool.
    if (g_excelSession != nullptr) ExitEnvironment();
    return;
  }
  if (reason != Bentley::MstnPlatform::SYSTEM_NEWFILE_COMPLETE) return;
  SetNorvoRegistryRoot();
  if (CRegistry::ReadInt(kOptionsBaseKey, L"AutoUpdateAll", 0) != 0) UpdateTessarine_All();
}

void OnNewDesignFileKeyin(Bentley::WCharCP) {}
