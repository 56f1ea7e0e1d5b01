#pragma once
// A tool that collects elements into an agenda and then modifies them.
//
// A data point locates an element while the agenda is empty or while the tool wants more
// (_WantAdditionalLocate, by default while Ctrl is held): the element under the point, the
// topmost one, becomes a hit path that _OnPostLocate accepts or refuses with a reason, which the
// message center shows. An accepted element joins the agenda once. A data point when the agenda
// holds elements and the tool wants no more accepts it, as does the locating data point itself
// unless _NeedAcceptPoint: each element goes through _OnElementModify (SUCCESS writes a changed
// record back over the element), then _OnModifyComplete runs with the event, the agenda is
// emptied, and, when the tool is still the active one, _OnReinitialize restarts it.
// A reset empties the agenda and restarts the tool.

#include "DgnPlatform/ElementAgenda.h"
#include "DgnPlatform/HitPath.h"
#include "DgnView/DgnTool.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

enum class ComponentMode { None = 0, Innermost = 1, NormalChild = 2, SharedChild = 3 };

class DgnElementSetTool : public DgnPrimitiveTool {
 public:
  explicit DgnElementSetTool(int toolId = 0, int toolPrompt = 0) : DgnPrimitiveTool(toolId, toolPrompt) {}

  ElementAgendaR GetElementAgenda() { return m_agenda; }

  void _OnPostInstall() override;
  bool _OnDataButton(DgnButtonEventCR ev) override;
  bool _OnResetButton(DgnButtonEventCR ev) override;
  bool _OnModifierKeyTransition(bool wentDown, int key) override;

  // Locates at the event's point: the hit path of the topmost element there that _OnPostLocate
  // accepts, or null (the refusal's reason is shown). `newSearch` false goes on past the last hit.
  virtual HitPathCP _DoLocate(DgnButtonEventCR ev, bool newSearch, ComponentMode complexComponent);
  // Accepts a hit that names a live element; the reason says why not.
  virtual bool _OnPostLocate(HitPathCP path, WStringR cantAcceptReason);
  virtual bool _WantAdditionalLocate(DgnButtonEventCP ev);
  virtual bool _NeedAcceptPoint() { return false; }
  virtual void _SetupAndPromptForNextAction() {}
  virtual StatusInt _OnElementModify(EditElementHandleR) { return ERROR; }
  virtual bool _OnModifyComplete(DgnButtonEventCR) { return false; }
  // After the agenda was processed: restarts the tool.
  virtual void _OnReinitialize() { _OnRestartTool(); }

  // Whether the cursor shows the locate box.
  virtual void _SetLocateCursor(bool enableLocate);
  bool IsLocateCursorShown() const { return m_locateCursor; }

 private:
  bool ProcessAgenda(DgnButtonEventCR ev);

  ElementAgenda m_agenda;
  std::unique_ptr<HitPath> m_hit;
  bool m_locateCursor = true;
};

END_BENTLEY_DGNPLATFORM_NAMESPACE
