/*
 * Drives the simulated session from outside. Data points, picks, resets, cursor moves, modifier
 * keys and key-ins reach the active tool through the shared tool session, and each input ends with
 * FinishInput. Coordinates arrive in master units and are scaled to the active model's UORs.
 * Design files are created or opened and become active only after the active tool has ended. The
 * last dynamic frame can be written out as SVG.
 */
#include <cmath>
#include <fstream>

#include "DgnPlatform/DgnFileJson.h"
#include "DgnPlatform/DgnSvgRenderer.h"
#include "DgnView/IViewManager.h"
#include "Mstn/ISessionMgr.h"
#include "Mstn/MdlApi/mscons.h"
#include "Mstn/MdlApi/msparse.fdf"
#include "Mstn/MdlApi/msstate.fdf"
#include "NotReadBack.h"
#include "apps/Applications.h"
#include "render/Painters.h"
#include "standin/MstnDriver.h"
#include "standin/SimHome.h"
#include "standin/Transcript.h"
#include "tools/ToolSession.h"

using namespace Bentley;
using namespace Bentley::DgnPlatform;
using namespace Bentley::MstnPlatform;
using namespace tsim::mstn;

namespace standin::mstn {

namespace {

DgnButtonEvent EventAt(DPoint3d const& point, int modifierKeys) {
  // Modifier keys held through ModifierKey are or-ed into the event's keys, and the event is tied
  // to viewport 0 of the active view set.
  return DgnButtonEvent(point, IViewManager::GetActiveViewSet().GetViewport(0),
                        modifierKeys | Tools().modifiers);
}

DPoint3d FromMaster(double x, double y) {
  DgnModelP model = ISessionMgr::GetActiveDgnModelP();
  // Without an active model one master unit counts as one UOR. With 1000 UORs per master unit,
  // (1.5, 2) becomes (1500, 2000, 0).
  double uors = model != nullptr ? model->GetModelInfo().GetUorPerMaster() : 1;
  return DPoint3d::From(x * uors, y * uors, 0);
}

void Frame(DPoint3d const& point, int modifierKeys) {
  Tools().cursor = point;
  ToolRef tool = Tools().active;
  // The cursor position is stored even when no dynamics run, so a later Reset is sent where the
  // cursor last was.
  if (tool.get() == nullptr || !Tools().dynamics) return;
  ToolSession& session = Tools();
  session.frame.clear();
  // frameOpen marks the span in which the tool draws this frame, and Closing clears it even if the
  // tool's call throws.
  session.frameOpen = true;
  struct Closing {
    ~Closing() { Tools().frameOpen = false; }
  } closing;
  tool.get()->_OnDynamicFrame(EventAt(point, modifierKeys));
}

bool Data(DPoint3d const& point, int modifierKeys) {
  struct Unpicking {
    ~Unpicking() { Tools().pickedElement.reset(); }  // a pick holds one data point only
  } unpicking;
  // A data point first runs a dynamic frame at that point, so the tool's dynamics match the point
  // before it gets the button.
  Frame(point, modifierKeys);
  ToolRef tool = Tools().active;
  // Reports whether the tool took the point; the result is false when no tool is active.
  bool taken = tool.get() != nullptr && tool.get()->_OnDataButton(EventAt(point, modifierKeys));
  FinishInput();
  return taken;
}

// Ends the active tool, tells the new-design-file functions and makes the file active. The tool
// ends first, while the file it worked on is still open: nothing it holds may outlive that file.
void Activate(DgnFilePtr file) {
  if (Tools().active.get() != nullptr) {
    standin::TranscriptWrite(L"MicroStation", L"the active tool ends with its design file");
    mdlState_startDefaultCommand();
  }
  WString oldName = ISessionMgr::GetActiveDgnFile()->GetFileName();
  // The notices go in this order: close for the old name, before-open for the new name, then the
  // switch itself, then complete.
  TellNewDesignFile(oldName.c_str(), SYSTEM_NEWFILE_CLOSE);
  WString newName = file->GetFileName();
  TellNewDesignFile(newName.c_str(), SYSTEM_NEWFILE_BEFORE_OPEN);
  ISessionMgr::SetActiveDgnFile(std::move(file));
  TellNewDesignFile(newName.c_str(), SYSTEM_NEWFILE_COMPLETE);
  FinishInput();
}

}  // namespace

bool Keyin(std::wstring const& keyin) {
  bool ran = mdlInput_sendKeyin(keyin.c_str(), 0, 0, nullptr) == SUCCESS;
  FinishInput();
  return ran;
}

bool IsOnDesignPlane(double x, double y) {
  const DPoint3d point = FromMaster(x, y);
  // A point more than kDesignPlaneExtent UORs from the origin on either axis is refused; DataPoint
  // then sends nothing and MoveCursor does nothing.
  return std::abs(point.x) <= kDesignPlaneExtent && std::abs(point.y) <= kDesignPlaneExtent;
}

bool DataPoint(double x, double y, int modifierKeys) {
  return IsOnDesignPlane(x, y) && Data(FromMaster(x, y), modifierKeys);
}

bool PickElement(ElementId elementId, int modifierKeys) {
  DgnModelP model = ISessionMgr::GetActiveDgnModelP();
  ElementRefP element = model != nullptr ? model->FindElementById(elementId) : nullptr;
  if (element == nullptr) return false;
  render::Bounds bounds;
  // If the bounds cannot be read, the fallback value false makes the pick fail before any data
  // point is sent.
  if (!OrNotReadBack([&] { return render::AddElementBounds(bounds, *element->GetElementDescrCP()), true; },
                     false))
    return false;
  // The point is the middle of the element's bounding box at z 0, already in model units, so no
  // design-plane check is made.
  DPoint3d middle = DPoint3d::From((bounds.lowX + bounds.highX) / 2, (bounds.lowY + bounds.highY) / 2, 0);
  // The picked id is set just before Data, which clears it once the point has been handled.
  Tools().pickedElement = elementId;
  return Data(middle, modifierKeys);
}

bool Reset(int modifierKeys) {
  ToolRef tool = Tools().active;
  // Reset is sent at the stored cursor position, not at a new point.
  bool taken = tool.get() != nullptr && tool.get()->_OnResetButton(EventAt(Tools().cursor, modifierKeys));
  FinishInput();
  return taken;
}

void MoveCursor(double x, double y, int modifierKeys) {
  if (!IsOnDesignPlane(x, y)) return;
  Frame(FromMaster(x, y), modifierKeys);
  FinishInput();
}

bool ModifierKey(bool wentDown, int key) {
  // The modifier state changes before the tool hears of the change, so events the tool builds in
  // response already include it.
  if (wentDown)
    Tools().modifiers |= key;
  else
    Tools().modifiers &= ~key;
  ToolRef tool = Tools().active;
  bool used = tool.get() != nullptr && tool.get()->_OnModifierKeyTransition(wentDown, key);
  FinishInput();
  return used;
}

void NewDesignFile(std::filesystem::path const& path, bool is3d) {
  auto file = std::make_shared<DgnFile>(standin::WidePath(path).c_str(), is3d);
  Activate(std::move(file));
}

bool OpenDesignFile(std::filesystem::path const& path, std::wstring& error) {
  std::unique_ptr<DgnFile> loaded = DgnFileJson::Load(path, error);
  // On failure, error holds the loader's message and the active file stays as it was.
  if (!loaded) return false;
  // The file name is set to the opened path before activation, so the notices carry that path.
  loaded->SetFileName(standin::WidePath(path).c_str());
  Activate(DgnFilePtr(std::move(loaded)));
  return true;
}

DgnTool* ActiveTool() {
  return Tools().active.get();
}

bool IsDynamicsRunning() {
  return Tools().active.get() != nullptr && Tools().dynamics;
}

std::vector<std::shared_ptr<MSElementDescr const>> const& LastDynamicFrame() {
  return Tools().frame;
}

StatusInt RenderDynamicFrame(std::filesystem::path const& svgPath, std::wstring& error) {
  DgnFileP file = ISessionMgr::GetActiveDgnFile();
  DgnModelP model = ISessionMgr::GetActiveDgnModelP();
  std::string svg;
  if (DgnSvgRenderer::RenderModel(*file, *model, Tools().frame, svg, error) != SUCCESS) return ERROR;
  std::ofstream out(svgPath, std::ios::binary | std::ios::trunc);
  out << svg;
  out.close();
  // The stream is checked after close, so a failed flush is also reported as an error.
  if (!out) {
    error = L"cannot write " + standin::WidePath(svgPath);
    return ERROR;
  }
  return SUCCESS;
}

std::wstring LastLocateReason() {
  return Tools().lastLocateReason;
}

}  // namespace standin::mstn
