#pragma once
// Interactive tools. One tool is active at a time. Installing a tool cleans up the active one
// (its _OnCleanup) and releases it; a tool that exits starts the default command, which does the
// same, as does closing the design file. The user's input reaches the active tool as button
// events: data points and resets at a point of the active model (units of resolution), with the
// modifier keys held, and the cursor's motion as dynamic frames while the tool has begun dynamics.
//
// Tools are reference counted: make one with new and hand it to InstallTool. The session keeps a
// tool while it is active, and a replaced tool until the input under way has been handled
// (posted window messages included), so a tool may install another or exit from inside its own
// operations, or from a window message it started.

#include "DgnView/IViewManager.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

// Modifier keys of a button event.
enum ModifierKeys {
  MODIFIER_SHIFT = 4,
  MODIFIER_CTRL = 8,
  MODIFIER_ALT = 16,
};

class DgnButtonEvent {
 public:
  DgnButtonEvent() = default;
  DgnButtonEvent(DPoint3d const& point, DgnViewportP viewport, int modifierKeys)
      : m_point(point), m_viewport(viewport), m_modifiers(modifierKeys) {}

  DPoint3dCR GetPoint() const { return m_point; }
  void SetPoint(DPoint3d const& point) { m_point = point; }
  DgnViewportP GetViewport() const { return m_viewport; }
  int GetModifierKeys() const { return m_modifiers; }
  void SetModifierKeys(int modifierKeys) { m_modifiers = modifierKeys; }
  bool IsControlKey() const { return (m_modifiers & MODIFIER_CTRL) != 0; }
  bool IsShiftKey() const { return (m_modifiers & MODIFIER_SHIFT) != 0; }
  bool IsAltKey() const { return (m_modifiers & MODIFIER_ALT) != 0; }

 private:
  DPoint3d m_point;
  DgnViewportP m_viewport = nullptr;
  int m_modifiers = 0;
};

typedef DgnButtonEvent const& DgnButtonEventCR;
typedef DgnButtonEvent const* DgnButtonEventCP;

class DgnTool {
 public:
  DgnTool(int toolId, int toolPrompt) : m_toolId(toolId), m_toolPrompt(toolPrompt) {}
  virtual ~DgnTool() = default;
  DgnTool(DgnTool const&) = delete;
  DgnTool& operator=(DgnTool const&) = delete;

  // Makes this tool the active one: ERROR, and the tool released, when _OnInstall refuses;
  // otherwise the active tool is cleaned up and released, then _OnPostInstall runs.
  StatusInt InstallTool();
  int GetToolId() const { return m_toolId; }
  int GetToolPrompt() const { return m_toolPrompt; }

  void AddRef() const { ++m_refCount; }
  void Release() const;

  virtual bool _OnInstall() { return true; }
  virtual void _OnPostInstall() {}
  // The tool stops being the active one (replaced, the default command started, or the design
  // file closed).
  virtual void _OnCleanup() {}
  virtual bool _OnDataButton(DgnButtonEventCR) { return false; }
  virtual bool _OnResetButton(DgnButtonEventCR) { return false; }
  virtual void _OnDynamicFrame(DgnButtonEventCR) {}
  // A modifier key (MODIFIER_) went down or up; true when the tool used it.
  virtual bool _OnModifierKeyTransition(bool, int) { return false; }
  // Ends the tool: starts the default command when this tool is the active one.
  virtual void _ExitTool();
  virtual void _OnRestartTool() = 0;

 private:
  int m_toolId;
  int m_toolPrompt;
  mutable int m_refCount = 0;
};

class DgnPrimitiveTool : public DgnTool {
 public:
  DgnPrimitiveTool(int toolId, int toolPrompt) : DgnTool(toolId, toolPrompt) {}

  // While dynamics run, each motion of the cursor gives a dynamic frame.
  virtual void _BeginDynamics();
  virtual void _EndDynamics();
  bool IsDynamicsStarted() const;
};

END_BENTLEY_DGNPLATFORM_NAMESPACE
