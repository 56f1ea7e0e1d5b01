#pragma once
// What the SVG renderer draws, by kind: each painter adds its part's range to the view's bounds
// and paints it on the canvas.

#include <filesystem>

#include "DgnPlatform/RasterAttachment.h"
#include "render/SvgCanvas.h"

namespace tsim::mstn::render {

// Lines, line strings, shapes, ellipses, arcs, texts and cells (by their children).
void AddElementBounds(Bounds& bounds, MSElementDescr const& element);
void PaintElement(SvgCanvas& canvas, MSElementDescr const& element);

// The solid fill and the hatch lines of a closed element whose outline is `outline` (pixels).
void PaintAreaFill(SvgCanvas& canvas, MSElementDescr const& element, std::vector<DPoint3d> const& outline);

void AddTextBounds(Bounds& bounds, MSElementDescr const& element);
void PaintText(SvgCanvas& canvas, MSElementDescr const& element);

// `folder` resolves a relative file moniker.
void AddRasterBounds(Bounds& bounds, RasterAttachmentData const& raster);
void PaintRaster(SvgCanvas& canvas, RasterAttachmentData const& raster, std::filesystem::path const& folder);

}  // namespace tsim::mstn::render
