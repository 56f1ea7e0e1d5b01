#include "app/commands/NewDesignFile.h"

#include <afxstat_.h>

#include "app/commands/CommandHandlers.h"
#include "app/commands/UpdateCommands.h"
#include "app/session/RegistryRoot.h"
#include "common/CRegistry.h"

void OnNewDesignFile(Bentley::WCharCP /*fileName*/, Bentley::MstnPlatform::NewDesignFileReason reason) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (reason != Bentley::MstnPlatform::SYSTEM_NEWFILE_COMPLETE) return;
  SetNorvoRegistryRoot();
  if (CRegistry::ReadInt(kOptionsBaseKey, L"AutoUpdateAll", 0) != 0) UpdateTessarine_All();
}

void OnNewDesignFileKeyin(Bentley::WCharCP) {}
