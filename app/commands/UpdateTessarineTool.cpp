/*
 * Connects the pick tool to an Excel update session. Accepting the picks begins a session owned by
 * this tool and updates each picked table. Exiting, or being replaced in the middle of a session,
 * ends the environment. A restart installs a fresh tool.
 */
#include "app/commands/UpdateTessarineTool.h"

#include "app/commands/TableUpdateSession.h"
#include "app/link/CSignalDlg.h"
#include "app/link/SessionEnvironment.h"
#include "app/session/SessionState.h"

using namespace Bentley::DgnPlatform;

void InstallUpdateTessarineTool() {
  auto* tool = new UpdateTessarineTool();
  tool->InstallTool();
}

void UpdateTessarineTool::_ExitTool() {
  ExitEnvironment();
  TablePickTool::_ExitTool();
}

void UpdateTessarineTool::_OnCleanup() {
  // Replaced by another command in the middle of its session: the session ends with it.
  if (g_excelSession != nullptr && g_excelSession->m_pOwnerTool == this) ExitEnvironment();
}

void UpdateTessarineTool::_OnRestartTool() {
  InstallUpdateTessarineTool();
}

bool UpdateTessarineTool::_OnModifyComplete(DgnButtonEventCR /*event*/) {
  CompletePicks([this](ElementAgenda& agenda) {
    // Nothing is updated when the session cannot begin.
    if (BeginUpdateSession(this)) UpdateAgendaTables(agenda, true);
  });
  return true;
}
