#pragma once
// The user at the MicroStation stand-in: what the simulator's scenario runner and tests do in
// place of a person. Points are in master units of the active model. Each action ends by
// running the window messages posted meanwhile (standin::PumpMessages), as MicroStation's own
// loop runs them between inputs.

#include <filesystem>
#include <string>
#include <vector>

#include "DgnPlatform/MSElementDescr.h"
#include "DgnView/DgnTool.h"

namespace standin::mstn {

// Runs a key-in ("TESSARINE CREATE"); false, with "Unknown command" shown, when no loaded
// application's key-in table names a command for it.
bool Keyin(std::wstring const& keyin);

// How far from the design's origin, in units of resolution, a coordinate may lie either way:
// the design plane, within which every whole count of units of resolution is exact in a double.
constexpr double kDesignPlaneExtent = 9007199254740992.0;  // 2^53

// Whether the point lies on the design plane (see kDesignPlaneExtent): false for one that is
// not finite or lies beyond it, which MicroStation takes from no input.
bool IsOnDesignPlane(double x, double y);
// A data point: the cursor moves there first (a dynamic frame when the active tool runs
// dynamics), then the button goes to the active tool. False when no tool took it, or the point
// is not on the design plane.
bool DataPoint(double x, double y, int modifierKeys = 0);
// A data point on an element: at the middle of its range, with the locate held to that element.
// False for an element that is not in the active model, or when no tool took the point.
bool PickElement(Bentley::DgnPlatform::ElementId elementId, int modifierKeys = 0);
// A reset at the cursor's last place.
bool Reset(int modifierKeys = 0);
// The cursor moves: one dynamic frame when the active tool runs dynamics; it stays where it was
// when the point is not on the design plane.
void MoveCursor(double x, double y, int modifierKeys = 0);
// A modifier key (MODIFIER_CTRL, ...) goes down or up; true when the active tool used it.
bool ModifierKey(bool wentDown, int key);

// Makes a new design file active, with one model named "Default", 2D or 3D. The active tool
// ends first (cleaned up, the default command started), then the new-design-file functions are
// told the old file's closing and the new one's opening.
void NewDesignFile(std::filesystem::path const& path, bool is3d);
// Opens a saved design file (the stand-in's JSON form) as the active one, telling the
// new-design-file functions as NewDesignFile does; false, with the reason, when it cannot be read.
bool OpenDesignFile(std::filesystem::path const& path, std::wstring& error);

// The active tool, null in the default command.
Bentley::DgnPlatform::DgnTool* ActiveTool();
bool IsDynamicsRunning();
// What the last dynamic frame drew, in order (the element records as they were drawn).
std::vector<std::shared_ptr<Bentley::DgnPlatform::MSElementDescr const>> const& LastDynamicFrame();
// The active model with the last dynamic frame drawn over it, as SVG; ERROR with the reason
// when it cannot be rendered or written.
Bentley::StatusInt RenderDynamicFrame(std::filesystem::path const& svgPath, std::wstring& error);
// Why the last locate found nothing to accept (empty when it did, or found nothing at all).
std::wstring LastLocateReason();

}  // namespace standin::mstn
