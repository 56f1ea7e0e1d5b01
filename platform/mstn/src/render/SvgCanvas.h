#pragma once
// The drawing surface of the SVG renderer: the mapping from model coordinates to pixels, the
// resolution of symbology to SVG paint, and the document being written.

#include <sstream>
#include <string>
#include <vector>

#include "DgnPlatform/DgnColorMap.h"
#include "DgnPlatform/DgnFile.h"
#include "DgnPlatform/MSElementDescr.h"

namespace tsim::mstn::render {

using namespace Bentley;
using namespace Bentley::DgnPlatform;

struct Bounds {
  double lowX = 0, lowY = 0, highX = 0, highY = 0;
  bool empty = true;
  void Add(DPoint3d const& point);
};

// Fits a range of model coordinates into the picture, y flipped.
class Viewport {
 public:
  explicit Viewport(Bounds const& bounds);
  DPoint2d ToPixel(DPoint3d const& point) const;
  double Width() const { return m_width; }
  double Height() const { return m_height; }

 private:
  double m_scale = 1, m_lowX = 0, m_highY = 0, m_width = 0, m_height = 0;
};

struct Stroke {
  std::string color;  // "#rrggbb"
  double width = 1;
  std::vector<double> dashes;  // pixels, dash and gap in turn; empty for solid
};

class SvgCanvas {
 public:
  // The picture's body is painted onto `body` as it comes; its defs are kept, as the document
  // puts them ahead of the body.
  SvgCanvas(DgnFile const& file, DgnColorTable const& colors, Viewport const& viewport, std::ostream& body)
      : m_file(file), m_colors(colors), m_viewport(viewport), m_body(body) {}

  DgnFile const& File() const { return m_file; }
  Viewport const& View() const { return m_viewport; }
  DPoint2d ToPixel(DPoint3d const& point) const { return m_viewport.ToPixel(point); }

  // A colour number (or COLOR_BYLEVEL on `level`) as "#rrggbb".
  std::string Color(UInt32 color, LevelId level) const;
  Stroke StrokeOf(ElementSymbology const& symbology) const;

  std::ostream& Body() { return m_body; }
  std::ostringstream& Defs() { return m_defs; }
  std::string NextId(char const* prefix) { return prefix + std::to_string(++m_ids); }

  // Pixel positions and lengths, to a hundredth of a pixel.
  static std::string Number(double value);
  // Factors of a transform matrix, to six significant digits.
  static std::string Factor(double value);
  static std::string Points(std::vector<DPoint2d> const& points);
  static std::string Escape(std::wstring const& text);
  static std::string StrokeAttributes(Stroke const& stroke);

 private:
  DgnFile const& m_file;
  DgnColorTable const& m_colors;
  Viewport m_viewport;
  std::ostream& m_body;
  std::ostringstream m_defs;
  int m_ids = 0;

  LevelDefinition const* Level(LevelId id) const;
};

// The points of an ellipse or arc, enough of them for a smooth curve.
std::vector<DPoint3d> SampleEllipse(EllipseGeometry const& ellipse);

}  // namespace tsim::mstn::render
