#pragma once
// Renders a model of a design file to SVG so that a person can look at a drawing.
//
// - The view fits the range of everything drawn into kSvgMaxPixels (the longer side), with a
//   margin of kSvgMarginPixels, on a white background. y points up in the design file and is
//   flipped for SVG.
// - Colours come from the design file's colour table; by-level colour, weight and line style
//   take the level's. A colour that is white on the white background shows black, as views
//   with a white background show it; colour 255, the view's background colour, shows as the
//   background.
// - Weight w draws as a stroke of (w + 1) × kSvgPixelsPerWeight pixels.
// - Line styles 1 to 7 draw as dash patterns (dotted, medium dash, long dash, dash-dot, short
//   dash, dash-dot-dot, long dash-short dash); 0 and any other number draw solid.
// - Elements draw in model order, a cell by its children in order, so later ones lie over
//   earlier ones; shapes and ellipses draw their solid fill, then their hatch lines clipped to
//   the outline, then their outline. Texts are placed by their laid-out lines (justification,
//   orientation, wrapping, underline, scripts, stacked fractions).
// - Rasters draw last, each as its image in a frame; the image is embedded when the file can be
//   read, otherwise the frame is crossed and names the file.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DgnPlatform/DgnFile.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

constexpr double kSvgMaxPixels = 1600;
constexpr double kSvgMarginPixels = 20;
constexpr double kSvgPixelsPerWeight = 1.0;
constexpr char kSvgBackground[] = "#ffffff";
constexpr UInt32 kSvgBackgroundColorIndex = 255;

class DgnSvgRenderer {
 public:
  // Elements drawn over a model, as a view keeps them.
  using Overlay = std::vector<std::shared_ptr<MSElementDescr const>>;

  // The SVG document of one model of `file`; ERROR, with the reason in `error`, when the design
  // file's colour table cannot be read or no font file is found to measure its texts with.
  static StatusInt RenderModel(DgnFile const& file, DgnModel const& model, std::string& svg, WString& error);
  // The same with `overlay` drawn over the model, as a tool's dynamics show elements not in it.
  static StatusInt RenderModel(DgnFile const& file, DgnModel const& model, Overlay const& overlay,
                               std::string& svg, WString& error);
  // Renders the file's default model to `path`; ERROR, with the reason in `error`, when it
  // cannot be rendered or written.
  static StatusInt RenderToFile(DgnFile const& file, std::filesystem::path const& path, WString& error);
};

END_BENTLEY_DGNPLATFORM_NAMESPACE
