/*
 * Runs a table update session. BeginUpdateSession resets the shared state and starts the
 * environment and Excel. UpdateAgendaTables then passes each element to the update with that
 * Excel. Ending the session is left to the caller.
 */
#include "app/commands/TableUpdateSession.h"

#include <Mstn/MdlApi/msdialog.fdf>
#include <Mstn/MdlApi/msoutput.fdf>

#include "app/commands/CommandTexts.h"
#include "app/link/CSignalDlg.h"
#include "app/link/ExcelAutomation.h"
#include "app/link/ExcelCalls.h"
#include "app/link/ExcelDispIds.h"
#include "app/link/LinkChecks.h"
#include "app/link/MainWindow.h"
#include "app/link/SessionEnvironment.h"
#include "app/link/SessionTexts.h"
#include "app/link/UpdateFlows.h"
#include "app/model/table/Tessarine.h"
#include "app/session/CurrentSetup.h"
#include "app/session/FunctionState.h"
#include "app/session/SessionState.h"

using namespace Bentley::DgnPlatform;

namespace {

constexpr wchar_t kDone[] = L"Done!";

}  // namespace

bool BeginUpdateSession(TessarinePrimitiveTool* owner) {
  // The update runs with no current setup and an emptied table model.
  SetCurrentSetup(nullptr);
  SetFunctionState(kFuncUpdate);
  g_tableModel.Reset();
  if (InitEnvironment(nullptr, owner) == 0 || g_excelSession == nullptr) {
    mdlDialog_openAdvisoryBox(DIALOGID_MsgBoxOK, kAppCaption, kFailedToInitializeEnvironment,
                              MSGBOX_ICON_WARNING);
    return false;
  }
  mdlOutput_printf(MSG_MESSAGE, L"Preparing for table update...");
  COleException error;
  // The COleException collects the reason Excel did not start, and its report comes before the
  // advisory box.
  if (!CreateExcelApplication(*g_excelSession, &error)) {
    error.ReportError();
    mdlDialog_openAdvisoryBox(DIALOGID_MsgBoxOK, kAppCaption, sessiontext::kExcelStartFailed,
                              MSGBOX_ICON_WARNING);
    return false;
  }
  xlcall::PutBool(g_excelSession->m_excel, xl::kVisible, TRUE);
  xlcall::PutBool(g_excelSession->m_excel, xl::kInteractive, FALSE);
  return true;
}

void UpdateAgendaTables(ElementAgenda& agenda, bool filterEach) {
  int updated = 0;
  for (EditElementHandle& entry : agenda) {
    // The loop stops if the session disappears in the middle of the update.
    if (g_excelSession == nullptr) break;
    std::wstring reason;
    if (filterEach && !FilterTableElement(entry, reason)) continue;
    // Only a result of 1 counts as updated, and only then is the old cell deleted.
    if (UpdateTessarine(g_excelSession->m_excel, entry) != 1) continue;
    ++updated;
    entry.DeleteFromModel();
    mdlOutput_printf(MSG_MESSAGE, L"%ls", kDone);
  }
  // Excel is made interactive again only if the session still exists.
  if (g_excelSession != nullptr) xlcall::PutBool(g_excelSession->m_excel, xl::kInteractive, TRUE);
  if (updated == 0) mdlOutput_printf(MSG_MESSAGE, L"%ls", kDone);
  BringMainWindowToFront();
}
