/*
 * Implements the picking the table tools share. A located element must pass the table filter, Ctrl
 * keeps adding picks, and a data point away from any element moves to the accept stage. AccuSnap's
 * state is saved on install and restored on reset. CompletePicks runs the derived tool's action on
 * the agenda, turns its exceptions into a message box, and ends the tool whenever at least one
 * table was picked.
 */
#include "app/commands/TablePickTool.h"

#include <DgnView/AccuSnap.h>
#include <comdef.h>
#include <Mstn/MdlApi/msoutput.fdf>

#include "app/link/ComErrorText.h"
#include "app/link/LinkChecks.h"
#include "app/session/UserMessages.h"

using namespace Bentley::DgnPlatform;

void TablePickTool::_OnPostInstall() {
  DgnElementSetTool::_OnPostInstall();
  // Saved before AccuSnap is switched off, so a reset can restore it.
  m_savedAccuSnap = AccuSnap::GetInstance().IsSnapEnabled();
  AccuSnap::GetInstance().EnableSnap(false);
}

void TablePickTool::RestoreAccuSnap() {
  AccuSnap::GetInstance().EnableSnap(m_savedAccuSnap);
}

bool TablePickTool::_OnPostLocate(HitPathCP path, Bentley::WStringR cantAcceptReason) {
  // The base locate checks come first, and a null path is refused.
  if (!DgnElementSetTool::_OnPostLocate(path, cantAcceptReason) || path == nullptr) return false;
  const ElementHandle element(path->GetHeadElem(), path->GetRoot());
  std::wstring reason;
  if (FilterTableElement(element, reason)) return true;
  // The filter's reason is handed back as the reason the element cannot be accepted.
  cantAcceptReason = reason;
  return false;
}

bool TablePickTool::_WantAdditionalLocate(DgnButtonEventCP event) {
  // More elements are located when there is no event, or when Ctrl is held.
  return event == nullptr || event->IsControlKey();
}

bool TablePickTool::_OnModifierKeyTransition(bool /*wentDown*/, int key) {
  // Only a change of Ctrl with at least one pick refreshes the prompt.
  if (key != MODIFIER_CTRL || GetElementAgenda().IsEmpty()) return false;
  _SetupAndPromptForNextAction();
  return true;
}

void TablePickTool::_SetupAndPromptForNextAction() {
  if (GetElementAgenda().IsEmpty()) {
    mdlOutput_prompt(L"Select First Element");
    _SetLocateCursor(true);
    AccuSnap::GetInstance().EnableSnap(false);
  } else if (m_acceptPending) {
    mdlOutput_prompt(L"Accept / Reset Or Ctrl + Select More Elements");
    _SetLocateCursor(false);
    AccuSnap::GetInstance().EnableSnap(true);
  } else {
    mdlOutput_prompt(L"Select Next Element Or Accept/Reset");
    _SetLocateCursor(true);
    AccuSnap::GetInstance().EnableSnap(false);
  }
}

bool TablePickTool::_OnDataButton(DgnButtonEventCR event) {
  // Once something is picked, a data point that locates nothing moves to the accept stage. The
  // base class then handles the point either way.
  if (!m_acceptPending && !GetElementAgenda().IsEmpty() &&
      _DoLocate(event, true, ComponentMode::None) == nullptr) {
    m_acceptPending = true;
    _SetupAndPromptForNextAction();
  }
  return DgnElementSetTool::_OnDataButton(event);
}

bool TablePickTool::_OnResetButton(DgnButtonEventCR /*event*/) {
  RestoreAccuSnap();
  _ExitTool();
  return true;
}

void TablePickTool::CompletePicks(const std::function<void(ElementAgenda&)>& action) {
  ElementAgenda& agenda = GetElementAgenda();
  mdlOutput_printf(MSG_MESSAGE, L"Select %d tables.", static_cast<int>(agenda.GetCount()));
  if (agenda.IsEmpty()) return;
  try {
    action(agenda);
  } catch (CException* e) {
    const std::wstring text = ComErrorText(e);
    // The exception object is deleted only after its text has been taken.
    e->Delete();
    ShowMicroStationMessageBox(text);
  } catch (const _com_error& e) {
    ShowMicroStationMessageBox(ComErrorText(e));
  } catch (...) {
    ShowMicroStationMessageBox(L"Error raise in Tessarine_Update_Accept");
  }
  // Reached after success and after any caught failure.
  _ExitTool();
}
