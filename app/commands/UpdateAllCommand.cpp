// The update of every linked table of the active model, the command that runs it and the switch
// of the automatic update when a design file is opened.

#include <DgnPlatform/CellHeaderHandler.h>
#include <Mstn/ISessionMgr.h>
#include <afxstat_.h>
#include <comdef.h>
#include <windows.h>
#include <Mstn/MdlApi/msdialog.fdf>
#include <Mstn/MdlApi/msoutput.fdf>
#include <Mstn/MdlApi/msstate.fdf>

#include "app/commands/CommandHandlers.h"
#include "app/commands/CommandTexts.h"
#include "app/commands/TableUpdateSession.h"
#include "app/commands/UpdateCommands.h"
#include "app/link/ComErrorText.h"
#include "app/link/LinkChecks.h"
#include "app/link/SessionEnvironment.h"
#include "app/session/RegistryRoot.h"
#include "app/session/UserMessages.h"
#include "common/CRegistry.h"
#include "common/NoCase.h"

using namespace Bentley::DgnPlatform;

namespace {

constexpr wchar_t kTableCellName[] = L"Cell_Tessarine";

// Ends the session and returns to the default command. It runs after success and after every
// caught failure.
void EndUpdateSession() {
  ExitEnvironment();
  mdlState_startDefaultCommand();
}

// Updates each collected table with the session's Excel.
void UpdateCollectedTables(ElementAgenda& agenda) {
  // The session is ended even when it failed to begin.
  if (BeginUpdateSession(nullptr)) UpdateAgendaTables(agenda, false);
  EndUpdateSession();
}

}  // namespace

// Scan callback that adds a Cell_Tessarine cell with a valid link to the agenda passed as the
// argument. It returns 0 in every case.
int CollectTableCell(ElementRefP element, void* agenda, ScanCriteria* /*criteria*/) {
  if (agenda == nullptr) return 0;
  DgnModelRefP model = Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelRefP();
  const ElementHandle handle(element, model);
  // Elements whose handler gives no cell query are skipped.
  const auto* cell = dynamic_cast<const ICellQuery*>(&handle.GetHandler());
  if (cell == nullptr) return 0;
  Bentley::WString name;
  if (NormalCellHeaderHandler::GetInstance().ExtractName(name, handle) != Bentley::SUCCESS) return 0;
  // The name match ignores case, so CELL_TESSARINE matches as well.
  if (EqualsNoCase(name, kTableCellName) && HasValidLink(handle))
    static_cast<ElementAgenda*>(agenda)->Insert(element, model);
  return 0;
}

void UpdateTessarine_All_CB() {
  ElementAgenda agenda;
  ScanCriteriaPtr criteria = ScanCriteria::Create();
  if (!criteria) {
    ShowMicroStationMessageBox(L"Can't create ScanCriteria.");
    return;
  }
  criteria->SetModelRef(Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelRefP());
  // Only the drawn cell headers of the active model reach the callback.
  criteria->AddSingleElementTypeTest(CELL_HEADER_ELM);
  criteria->SetDrawnElements();
  criteria->SetElemRefCallback(CollectTableCell, &agenda);
  criteria->Scan();
  // With no linked table found, Excel is never started.
  if (agenda.IsEmpty()) return;
  try {
    // Each catch below shows the failure and then ends the session.
    UpdateCollectedTables(agenda);
  } catch (CException* e) {
    const std::wstring text = ComErrorText(e);
    e->Delete();
    ShowMicroStationMessageBox(text);
    EndUpdateSession();
  } catch (const _com_error& e) {
    ShowMicroStationMessageBox(ComErrorText(e));
    EndUpdateSession();
  } catch (...) {
    ShowMicroStationMessageBox(L"Error raise in UpdateTessarine_All_CB");
    EndUpdateSession();
  }
}

int UpdateTessarine_All() {
  // Exceptions outside the inner handlers reach this catch. A result of 1 means no exception
  // escaped, not that any table was updated.
  try {
    UpdateTessarine_All_CB();
    return 1;
  } catch (...) {
    ShowMicroStationMessageBox(L"Error raise in UpdateTessarine_All.");
    return 0;
  }
}

void ToggleAutoUpdate() {
  SetNorvoRegistryRoot();
  // The flag flips: a stored 0 or a missing value turns it on, and any other value turns it off.
  const bool enable = CRegistry::ReadInt(kOptionsBaseKey, L"AutoUpdateAll", 0) == 0;
  CRegistry::WriteInt(kOptionsBaseKey, L"AutoUpdateAll", enable ? 1 : 0);
  ShowMicroStationMessageBox(enable ? L"Auto-Update is enabled." : L"Auto-Update is disabled.");
}

void Tessarine_Update_All(Bentley::WCharCP) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  // The state of the class library module is switched for the duration of the command.
  UpdateTessarine_All();
}

void Tessarine_Auto_Update(Bentley::WCharCP) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  ToggleAutoUpdate();
}
