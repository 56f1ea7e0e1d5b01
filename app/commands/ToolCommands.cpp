// The commands that install a tool. The table commands work in 2D models only.

#include <Mstn/ISessionMgr.h>
#include <afxstat_.h>
#include <Mstn/MdlApi/msdialog.fdf>
#include <Mstn/MdlApi/msmodel.fdf>

#include "app/commands/CommandHandlers.h"
#include "app/commands/CommandTexts.h"
#include "app/commands/EditTessarineTool.h"
#include "app/commands/ManageLinkTool.h"
#include "app/commands/PlaceMultiTablesTool.h"
#include "app/commands/PlaceTessarineTool.h"
#include "app/commands/UpdateTessarineTool.h"

namespace {

// The information box for a 3D model; true when the active model is 2D.
bool ActiveModelIs2d() {
  if (!mdlModelRef_is3D(Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelRefP())) return true;
  mdlDialog_openInfoBox(kOnlyFor2dModel);
  return false;
}

}  // namespace

void Tessarine_Create(Bentley::WCharCP) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (ActiveModelIs2d()) InstallPlaceTessarineTool();
}

void Tessarine_Edit(Bentley::WCharCP) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (ActiveModelIs2d()) InstallEditTessarineTool();
}

void Tessarine_Update_Table(Bentley::WCharCP) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (ActiveModelIs2d()) InstallUpdateTessarineTool();
}

void Tessarine_Import_Multi_Tables(Bentley::WCharCP) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  // Tables are placed in 2D models only, whichever command brings them.
  if (ActiveModelIs2d()) InstallPlaceMultiTablesTool();
}

void Tessarine_Manage_Link(Bentley::WCharCP) {
  InstallManageLinkTool();
}
