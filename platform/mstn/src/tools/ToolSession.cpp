/*
 * One function-local ToolSession serves the whole process. A replaced tool gets _OnCleanup at
 * once, but its reference waits in retired until FinishInput has run pending messages. ResetTools
 * first switches to the null tool, so the old tool is cleaned up before the rest of the state is
 * cleared.
 */
#include "tools/ToolSession.h"

#include "DgnView/AccuSnap.h"
#include "standin/MessageLoop.h"

using namespace Bentley::DgnPlatform;

namespace tsim::mstn {

ToolSession& Tools() {
  static ToolSession session;
  return session;
}

void SwitchActiveTool(DgnTool* tool) {
  ToolSession& session = Tools();
  ToolRef previous = session.active;
  session.active = ToolRef(tool);
  session.dynamics = false;
  session.frame.clear();
  // Nothing is cleaned up when there was no tool, or when the same tool is made active again.
  if (previous.get() == nullptr || previous.get() == tool) return;
  previous.get()->_OnCleanup();
  session.retired.push_back(previous);
}

void FinishInput() {
  standin::PumpMessages();
  std::vector<ToolRef> retired;
  // The swap empties the session's list first; the local copies release the tools when they go out
  // of scope.
  retired.swap(Tools().retired);
}

void ResetTools() {
  SwitchActiveTool(nullptr);
  ToolSession& session = Tools();
  session.retired.clear();
  session.modifiers = 0;
  session.cursor = Bentley::DPoint3d{};
  session.pickedElement.reset();
  session.lastLocateReason.clear();
  AccuSnap::GetInstance().EnableSnap(false);
}

}  // namespace tsim::mstn
