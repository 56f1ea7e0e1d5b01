#pragma once
// The stand-in's session internals shared by its sources.

#include "DgnPlatform/DgnFile.h"

namespace tsim::mstn {

// The model a reference names, or the active model for a null reference; null without either.
Bentley::DgnPlatform::DgnModelP ResolveModel(Bentley::DgnPlatform::DgnModelRefP modelRef);
// The design file of that model; null without one.
Bentley::DgnPlatform::DgnFileP ResolveFile(Bentley::DgnPlatform::DgnModelRefP modelRef);

}  // namespace tsim::mstn

namespace tsim::mstn {

// Every capability back to enabled.
void ResetCapabilities();

}  // namespace tsim::mstn
