#include "app/commands/UpdateTessarineTool.h"

#include <comdef.h>
#include <Mstn/MdlApi/msoutput.fdf>

#include "app/commands/TableUpdateSession.h"
#include "app/link/CSignalDlg.h"
#include "app/link/ComErrorText.h"
#include "app/link/SessionEnvironment.h"
#include "app/session/SessionState.h"
#include "app/session/UserMessages.h"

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
  ElementAgenda& agenda = GetElementAgenda();
  mdlOutput_printf(MSG_MESSAGE, L"Select %d tables.", static_cast<int>(agenda.GetCount()));
  if (agenda.IsEmpty()) return true;
  try {
    if (BeginUpdateSession(this)) UpdateAgendaTables(agenda, true);
  } catch (CException* e) {
    const std::wstring text = ComErrorText(e);
    e->Delete();
    ShowMicroStationMessageBox(text);
  } catch (const _com_error& e) {
    ShowMicroStationMessageBox(ComErrorText(e));
  } catch (...) {
    ShowMicroStationMessageBox(L"Error raise in Tessarine_Update_Accept");
  }
  _ExitTool();
  return true;
}
