#pragma once
// The stand-in's input state shared by its sources: the active tool, its dynamics, the last
// dynamic frame, the modifier keys held, the cursor, and a pick the next locate is held to.

#include <memory>
#include <optional>
#include <vector>

#include "DgnPlatform/MSElementDescr.h"
#include "DgnView/DgnTool.h"

namespace tsim::mstn {

class ToolRef {
 public:
  ToolRef() = default;
  explicit ToolRef(Bentley::DgnPlatform::DgnTool* tool) : m_tool(tool) {
    if (m_tool) m_tool->AddRef();
  }
  ToolRef(ToolRef const& other) : ToolRef(other.m_tool) {}
  ToolRef& operator=(ToolRef other) {
    std::swap(m_tool, other.m_tool);
    return *this;
  }
  ~ToolRef() {
    if (m_tool) m_tool->Release();
  }
  Bentley::DgnPlatform::DgnTool* get() const { return m_tool; }

 private:
  Bentley::DgnPlatform::DgnTool* m_tool = nullptr;
};

struct ToolSession {
  ToolRef active;
  // Tools that stopped being active during the current input: kept until it has been handled, as
  // their own code may still be running (a tool that exits from inside its operation).
  std::vector<ToolRef> retired;
  bool dynamics = false;
  int modifiers = 0;
  Bentley::DPoint3d cursor;
  // What the last dynamic frame drew, in order; `frameOpen` while one is being drawn.
  std::vector<std::shared_ptr<Bentley::DgnPlatform::MSElementDescr const>> frame;
  bool frameOpen = false;
  // The element that a pick holds the next locate to.
  std::optional<Bentley::DgnPlatform::ElementId> pickedElement;
  Bentley::WString lastLocateReason;
};

ToolSession& Tools();

// Makes `tool` (may be null: the default command) the active tool; the one it replaces is
// cleaned up, and released once the input under way has been handled (FinishInput).
void SwitchActiveTool(Bentley::DgnPlatform::DgnTool* tool);

// The end of one input: posted window messages run, then retired tools are released.
void FinishInput();

// Back to the start: default command, no dynamics, frame or keys.
void ResetTools();

// The elements of the model under a point, topmost first: those whose range, widened by the
// locate tolerance, holds the point. A pick limits them to the picked element.
std::vector<Bentley::DgnPlatform::ElementRefP> ElementsAt(Bentley::DgnPlatform::DgnModel& model,
                                                          Bentley::DPoint3d const& point);

}  // namespace tsim::mstn
