#include <algorithm>

#include "DgnPlatform/DgnModel.h"
#include "NotReadBack.h"
#include "render/Painters.h"
#include "tools/ToolSession.h"

using namespace Bentley;
using namespace Bentley::DgnPlatform;

namespace tsim::mstn {

namespace {

// How far from an element's range a point still picks it, in master units: views here have no
// pixels, so the tolerance is a fixed distance of the drawing.
constexpr double kLocateToleranceMaster = 0.5;

// An element whose children cannot be read back is found nowhere.
bool RangeHolds(MSElementDescr const& element, DPoint3d const& point, double tolerance) {
  render::Bounds bounds;
  if (!OrNotReadBack([&] { return render::AddElementBounds(bounds, element), true; }, false)) return false;
  if (bounds.empty) return false;
  return point.x >= bounds.lowX - tolerance && point.x <= bounds.highX + tolerance &&
         point.y >= bounds.lowY - tolerance && point.y <= bounds.highY + tolerance;
}

}  // namespace

std::vector<ElementRefP> ElementsAt(DgnModel& model, DPoint3d const& point) {
  std::vector<ElementRefP> found;
  if (std::optional<ElementId> picked = Tools().pickedElement) {
    if (ElementRefP element = model.FindElementById(*picked)) found.push_back(element);
    return found;
  }
  double tolerance = kLocateToleranceMaster * model.GetModelInfo().GetUorPerMaster();
  std::vector<ElementRefP> elements = model.GetElements();
  for (auto at = elements.rbegin(); at != elements.rend(); ++at)
    if (RangeHolds(*(*at)->GetElementDescrCP(), point, tolerance)) found.push_back(*at);
  return found;
}

}  // namespace tsim::mstn
