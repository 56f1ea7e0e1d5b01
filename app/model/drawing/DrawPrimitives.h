#pragma once

#include <DgnPlatform/ElementHandle.h>
#include <Geom/GeomApi.h>

#include <cstddef>
#include <cstdint>

// Element primitives of the table drawing: each builds a 2D element of the active model in the
// handle and gives it its symbology; the caller adds it to the cell. Each returns the platform's
// status, 0 on success.

int CreateLineChild(Bentley::DgnPlatform::EditElementHandle& element, const Bentley::DPoint3d& start,
                    const Bentley::DPoint3d& end, std::uint32_t level, std::uint32_t color,
                    std::uint32_t weight, std::int32_t lineStyle);
int CreateArcChild(Bentley::DgnPlatform::EditElementHandle& element, const Bentley::DPoint3d& centre,
                   double radius1, double radius2, double start, double sweep, std::uint32_t level,
                   std::uint32_t color, std::uint32_t weight);
int CreateFilledEllipseChild(Bentley::DgnPlatform::EditElementHandle& element,
                             const Bentley::DPoint3d& centre, double axis1, double axis2, double rotation,
                             bool filled, std::uint32_t level, std::uint32_t color, std::uint32_t weight);
int CreateFilledShapeChild(Bentley::DgnPlatform::EditElementHandle& element, const Bentley::DPoint3d* points,
                           std::size_t count, bool filled, std::uint32_t level, std::uint32_t color,
                           std::uint32_t weight);

// Adds a finished child to the cell being built; false when the platform refused it.
bool AddChild(Bentley::DgnPlatform::EditElementHandle& cell, Bentley::DgnPlatform::EditElementHandle& child);
