#pragma once

#include <DgnPlatform/ElementHandle.h>
#include <Geom/GeomApi.h>

// Turns an element about a centre by an angle in degrees; nothing for an angle of 0 (within 1e-6).
void TurnElement(Bentley::DgnPlatform::EditElementHandle& element, double degrees,
                 const Bentley::DPoint3d& centre);
