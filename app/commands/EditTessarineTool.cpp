/*
 * Lets the user pick a table cell and opens it for editing in Excel. Installing the tool records
 * it in g_activeTool and turns AccuSnap off until the tool exits. A pick is accepted only once
 * g_cellReady is 1 and the element passes the table filter. The accepted cell's link, placement
 * and scale are read into g_tableModel, the options are saved, and the Excel session starts with
 * that link. Exiting restores AccuSnap, ends the environment and clears g_activeTool if it still
 * names this tool.
 */
#include "app/commands/EditTessarineTool.h"

#include <DgnPlatform/CellHeaderHandler.h>
#include <DgnView/AccuSnap.h>
#include <windows.h>
#include <Mstn/MdlApi/msdialog.fdf>

#include <string>

#include "app/commands/CommandTexts.h"
#include "app/link/CSignalDlg.h"
#include "app/link/ComErrorText.h"
#include "app/link/LegacyLinkage.h"
#include "app/link/LinkChecks.h"
#include "app/link/OptionsRegistry.h"
#include "app/link/SessionEnvironment.h"
#include "app/link/TableCellStore.h"
#include "app/link/WorkbookImport.h"
#include "app/model/drawing/DrawTable.h"
#include "app/model/table/Tessarine.h"
#include "app/session/CurrentSetup.h"
#include "app/session/FunctionState.h"
#include "app/session/SessionState.h"
#include "common/NoCase.h"

using namespace Bentley::DgnPlatform;

namespace {

// Returned for an element this tool does not edit, and after any failure.
constexpr Bentley::StatusInt kNotHandled = 32768;
constexpr size_t kCellNameChars = 512;
constexpr wchar_t kTableCellName[] = L"Cell_Tessarine";

void ShowAdvisory(const std::wstring& text) {
  mdlDialog_openAdvisoryBox(DIALOGID_MsgBoxOK, kAppCaption, text.c_str(), MSGBOX_ICON_WARNING);
}

}  // namespace

// Each install makes a new tool, and g_activeTool names it before InstallTool runs.
void InstallEditTessarineTool() {
  auto* tool = new EditTessarineTool();
  g_activeTool = tool;
  tool->InstallTool();
}

void EditTessarineTool::_OnPostInstall() {
  DgnElementSetTool::_OnPostInstall();
  // The user's AccuSnap setting is kept so that _ExitTool can put it back.
  m_savedAccuSnap = AccuSnap::GetInstance().IsSnapEnabled();
  AccuSnap::GetInstance().EnableSnap(false);
}

void EditTessarineTool::_ExitTool() {
  AccuSnap::GetInstance().EnableSnap(m_savedAccuSnap);
  ExitEnvironment();
  if (g_activeTool == this) g_activeTool = nullptr;
  DgnElementSetTool::_ExitTool();
}

void EditTessarineTool::_OnCleanup() {
  // A tool replaced by another command must not stay the one the session window ends.
  if (g_activeTool == this) g_activeTool = nullptr;
}

// A reset click ends the tool instead of restarting it.
bool EditTessarineTool::_OnResetButton(DgnButtonEventCR /*event*/) {
  _ExitTool();
  return true;
}

// A restart installs a fresh instance, which then becomes g_activeTool.
void EditTessarineTool::_OnRestartTool() {
  InstallEditTessarineTool();
}

bool EditTessarineTool::_OnPostLocate(HitPathCP path, Bentley::WStringR cantAcceptReason) {
  if (!DgnElementSetTool::_OnPostLocate(path, cantAcceptReason) || path == nullptr) return false;
  // Picks are refused with a waiting message until g_cellReady is exactly 1.
  if (g_cellReady != 1) {
    cantAcceptReason = L"Waiting for editing tessarine ...";
    return false;
  }
  const ElementHandle element(path->GetHeadElem(), path->GetRoot());
  std::wstring reason;
  if (FilterTableElement(element, reason)) return true;
  cantAcceptReason = reason;
  return false;
}

Bentley::StatusInt EditTessarineTool::_OnElementModify(EditElementHandleR element) {
  // step records how far StartEdit got. It is passed by reference so the error text shows the last
  // value set before the failure, for example 131 when reading the placement threw.
  int step = 65;
  Bentley::StatusInt result = kNotHandled;
  if (RunGuarded([&] { result = StartEdit(element, step); }, L"")) {
    // Whatever failed, the user is told the step it reached.
    wchar_t text[96];
    std::swprintf(text, 96, L"Unknown error raise in EditTessarineTool::_OnElementModify: %d.", step);
    mdlDialog_openMessageBox(DIALOGID_MsgBoxOK, text, MSGBOX_ICON_INFORMATION);
    // A session left half started would refuse every later pick: it ends with the tool.
    _ExitTool();
    return kNotHandled;
  }
  return result;
}

Bentley::StatusInt EditTessarineTool::StartEdit(EditElementHandleR element, int& step) {
  // Goes on only for a normal cell header whose name, cut to kCellNameChars characters, equals
  // kTableCellName ignoring case; anything else returns kNotHandled with no message.
  if (element.GetElementType() != CELL_HEADER_ELM) return kNotHandled;
  step = 72;
  if (dynamic_cast<NormalCellHeaderHandler*>(&element.GetHandler()) == nullptr) return kNotHandled;
  step = 81;
  Bentley::WString name;
  NormalCellHeaderHandler::GetInstance().ExtractName(name, element);
  if (!EqualsNoCase(name.substr(0, kCellNameChars), kTableCellName)) return kNotHandled;
  step = 88;
  // The shared table model is reset and made the current setup before anything else is read.
  g_tableModel.Reset();
  step = 90;
  SetCurrentSetup(&g_tableModel.m_setup);
  CXlsLinkInfo link;
  if (ReadLinkData(element, &link, 1) == 0 && ReadLegacyLinkData(element, &link, 1) == 0) return kNotHandled;
  step = 105;
  // An empty path to open means the workbook was not found; the tool tells the user and ends.
  if (WorkbookPathToOpen(link.m_workbookPath).empty()) {
    ShowAdvisory(L"Unable to update. Cannot find " + link.m_workbookPath + L".\n");
    _ExitTool();
    return kNotHandled;
  }
  step = 120;
  SetFunctionState(kFuncEdit);
  if (InitEnvironment(&g_tableModel, nullptr) == 0 || g_excelSession == nullptr) {
    ShowAdvisory(kFailedToInitializeEnvironment);
    _ExitTool();
    return kNotHandled;
  }
  step = 130;
  g_tableModel.m_elementId = static_cast<std::uint64_t>(element.GetElementId());
  step = 131;
  // Thrown so that the guard in _OnElementModify reports step 131 and ends the tool.
  if (!ReadCellPlacement(element, g_tableModel)) throw std::runtime_error("no placement");
  step = 135;
  // The stored scale is divided by the setup's scale factor: with a factor of 2, a scale x of 10
  // becomes 5.
  const double factor = g_tableModel.m_setup.GetScaleFactor();
  g_tableModel.m_scale.x /= factor;
  step = 137;
  g_tableModel.m_scale.y /= factor;
  step = 138;
  SaveCurrentOptions(&link);
  step = 140;
  StartExcelSession(g_excelSession, &link);
  step = 142;
  return Bentley::SUCCESS;
}
