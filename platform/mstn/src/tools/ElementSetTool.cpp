/*
 * Runs a locate-then-modify cycle. Data points locate elements into the agenda, and once the
 * agenda is ready a data point has each entry modified and written back. A locate walks the
 * elements at the point and can resume after the previous hit. The last refusal is recorded in the
 * shared tool session.
 */
#include "DgnView/DgnElementSetTool.h"

#include <algorithm>

#include "Mstn/ISessionMgr.h"
#include "standin/Transcript.h"
#include "tools/ToolSession.h"

using namespace tsim::mstn;

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

void DgnElementSetTool::_OnPostInstall() {
  _SetupAndPromptForNextAction();
}

HitPathCP DgnElementSetTool::_DoLocate(DgnButtonEventCR ev, bool newSearch, ComponentMode) {
  DgnModelP model = MstnPlatform::ISessionMgr::GetActiveDgnModelP();
  // For a follow-up search, the element of the previous hit marks where the search resumes.
  ElementRefP previous = !newSearch && m_hit ? m_hit->GetHeadElem() : nullptr;
  m_hit.reset();
  if (model == nullptr) return nullptr;
  std::vector<ElementRefP> candidates = ElementsAt(*model, ev.GetPoint());
  if (previous != nullptr) {
    auto at = std::find(candidates.begin(), candidates.end(), previous);
    // Drops the candidates up to and including the previous hit; if that element is no longer
    // among them, none are dropped.
    candidates.erase(candidates.begin(), at == candidates.end() ? at : at + 1);
  }
  WString reason;
  for (ElementRefP candidate : candidates) {
    HitPath path(candidate, model, ev.GetPoint());
    WString refusal;
    if (_OnPostLocate(&path, refusal)) {
      Tools().lastLocateReason.clear();
      m_hit = std::make_unique<HitPath>(path);
      return m_hit.get();
    }
    // Only the last refusal is kept, and an accepted candidate clears the recorded reason.
    reason = refusal;
  }
  Tools().lastLocateReason = reason;
  // An empty reason, as when no candidate was found, writes nothing to the transcript.
  if (!reason.empty()) standin::TranscriptWrite(L"MicroStation locate", reason);
  return nullptr;
}

bool DgnElementSetTool::_OnPostLocate(HitPathCP path, WStringR cantAcceptReason) {
  if (path == nullptr || path->GetHeadElem() == nullptr || path->GetHeadElem()->IsDeleted()) {
    cantAcceptReason = L"No element found";
    return false;
  }
  return true;
}

bool DgnElementSetTool::_WantAdditionalLocate(DgnButtonEventCP ev) {
  return ev != nullptr && ev->IsControlKey();
}

void DgnElementSetTool::_SetLocateCursor(bool enableLocate) {
  m_locateCursor = enableLocate;
}

bool DgnElementSetTool::_OnDataButton(DgnButtonEventCR ev) {
  bool wantMore = _WantAdditionalLocate(&ev);
  // An empty agenda or a control-key click starts a locate; an element already in the agenda is
  // not inserted again.
  if (m_agenda.IsEmpty() || wantMore) {
    HitPathCP hit = _DoLocate(ev, true, ComponentMode::Innermost);
    if (hit != nullptr) {
      bool present = false;
      for (EditElementHandle& entry : m_agenda)
        present = present || entry.GetElementRef() == hit->GetHeadElem();
      if (!present) m_agenda.Insert(hit->GetHeadElem(), hit->GetRoot());
    }
    // Without a hit, with control held, or when the tool wants an accept point, the click only
    // prompts. Otherwise the same click goes straight on to process the agenda.
    if (hit == nullptr || wantMore || _NeedAcceptPoint()) {
      _SetupAndPromptForNextAction();
      return true;
    }
  }
  return ProcessAgenda(ev);
}

bool DgnElementSetTool::ProcessAgenda(DgnButtonEventCR ev) {
  // Holds the tool while the agenda is processed, since modifying elements can replace the active
  // tool.
  ToolRef self(this);
  for (EditElementHandle& entry : m_agenda) {
    if (!entry.IsValid() || _OnElementModify(entry) != SUCCESS) continue;
    // A handler that changed the element's record has it written back.
    ElementRefP element = entry.GetElementRef();
    if (element != nullptr && !element->IsDeleted() &&
        entry.GetElementDescrCP() != element->GetElementDescrCP())
      entry.ReplaceInModel(element);
  }
  _OnModifyComplete(ev);
  m_agenda.Empty();
  m_hit.reset();
  // Reinitializes only if the tool is still active, so a tool replaced during processing does not
  // start again.
  if (Tools().active.get() == this) _OnReinitialize();
  return true;
}

bool DgnElementSetTool::_OnResetButton(DgnButtonEventCR) {
  m_agenda.Empty();
  m_hit.reset();
  // Reset clears the agenda and the hit and always reports the button as taken.
  _OnReinitialize();
  return true;
}

bool DgnElementSetTool::_OnModifierKeyTransition(bool, int) {
  return false;
}

END_BENTLEY_DGNPLATFORM_NAMESPACE
