/*
 * Helpers for element creation: a new, empty record of a given type whose 2D/3D kind must match
 * the model's, optionally taking a template's symbology, and a check that a point's three
 * coordinates are all finite.
 */
#include "ElementFactory.h"

#include <cmath>

using namespace Bentley;
using namespace Bentley::DgnPlatform;

namespace tsim::mstn {

std::unique_ptr<MSElementDescr> NewElement(MSElementTypes type, ElementHandleCP templateElement, bool is3d,
                                           DgnModelRefR modelRef) {
  DgnModelP model = modelRef.GetDgnModelP();
  if (!model || model->Is3d() != is3d) return nullptr;
  auto descr = std::make_unique<MSElementDescr>();
  descr->type = type;
  descr->is3d = is3d;
  if (templateElement && templateElement->IsValid())
    descr->symbology = templateElement->GetElementDescrCP()->symbology;
  return descr;
}

bool IsFinite(DPoint3d const& point) {
  // NaN or an infinity on any axis fails.
  return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

}  // namespace tsim::mstn
