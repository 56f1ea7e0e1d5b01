#include "DgnView/DgnTool.h"

#include "Mstn/MdlApi/msstate.fdf"
#include "tools/ToolSession.h"

using namespace tsim::mstn;

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

StatusInt DgnTool::InstallTool() {
  ToolRef self(this);  // released here when the tool refuses
  if (!_OnInstall()) return ERROR;
  SwitchActiveTool(this);
  _OnPostInstall();
  return SUCCESS;
}

void DgnTool::Release() const {
  if (--m_refCount <= 0) delete this;
}

void DgnTool::_ExitTool() {
  // A tool that was already replaced leaves the tool that replaced it alone.
  if (Tools().active.get() == this) mdlState_startDefaultCommand();
}

void DgnPrimitiveTool::_BeginDynamics() {
  if (Tools().active.get() == this) Tools().dynamics = true;
}

void DgnPrimitiveTool::_EndDynamics() {
  if (Tools().active.get() != this) return;
  Tools().dynamics = false;
  Tools().frame.clear();  // what dynamics showed goes from the views
}

bool DgnPrimitiveTool::IsDynamicsStarted() const {
  return Tools().active.get() == this && Tools().dynamics;
}

END_BENTLEY_DGNPLATFORM_NAMESPACE

void mdlState_startDefaultCommand() {
  SwitchActiveTool(nullptr);
}
