#pragma once
// What the element handlers share when they create an element.

#include <memory>

#include "DgnPlatform/DgnModel.h"
#include "DgnPlatform/ElementHandle.h"

namespace tsim::mstn {

// A new record of that type, with the template's symbology when a valid template is given; null
// when the model is missing or its 2D/3D kind differs from `is3d`.
std::unique_ptr<Bentley::DgnPlatform::MSElementDescr> NewElement(
    Bentley::DgnPlatform::MSElementTypes type, Bentley::DgnPlatform::ElementHandleCP templateElement,
    bool is3d, Bentley::DgnPlatform::DgnModelRefR modelRef);

bool IsFinite(Bentley::DPoint3d const& point);

}  // namespace tsim::mstn
