/*
 * Readies the shared table model and session for a tool that places new tables. It resets the
 * model first, then sets the create state and the setup, then starts the environment, and reports
 * a failed start here.
 */
#include "app/commands/NewTableSession.h"

#include <Mstn/MdlApi/msdialog.fdf>

#include "app/commands/CommandTexts.h"
#include "app/link/SessionEnvironment.h"
#include "app/model/table/Tessarine.h"
#include "app/session/CurrentSetup.h"
#include "app/session/FunctionState.h"
#include "app/session/SessionState.h"

bool BeginNewTableSession(TessarinePrimitiveTool* tool) {
  g_tableModel.Reset();
  SetFunctionState(kFuncCreate);
  SetCurrentSetup(&g_tableModel.m_setup);
  // A nonzero result that still leaves no session window counts as a failure too.
  if (InitEnvironment(&g_tableModel, tool) == 0 || g_excelSession == nullptr) {
    mdlDialog_openAdvisoryBox(DIALOGID_MsgBoxOK, kAppCaption, kFailedToInitializeEnvironment,
                              MSGBOX_ICON_WARNING);
    return false;
  }
  g_tableModel.m_scale = Bentley::DVec3d::From(1.0, 1.0, 1.0);
  return true;
}
