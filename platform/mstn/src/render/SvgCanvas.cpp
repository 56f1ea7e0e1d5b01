/*
 * Holds what the SVG painters share. Bounds gathers the model range, Viewport turns it into one
 * scale with margins and y flipped, and SvgCanvas resolves colours, weights and styles, through
 * the level when they are ByLevel. It also keeps the body stream and the defs, and formats
 * numbers, points and text for the markup. SampleEllipse turns arcs and ellipses into points for
 * polylines.
 */
#include "render/SvgCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "DgnPlatform/DgnSvgRenderer.h"
#include "standin/Xml.h"

namespace tsim::mstn::render {

namespace {

// Dash patterns of line styles 1-7, in pixels of a one-pixel line; a wider line stretches them by its width,
// or a thick dotted line would close its gaps and look solid.
std::vector<double> const kDashes[] = {
    {}, {1.5, 3}, {8, 4}, {16, 6}, {12, 4, 2, 4}, {4, 3}, {12, 4, 2, 4, 2, 4}, {20, 4, 8, 4}};

}  // namespace

void Bounds::Add(DPoint3d const& point) {
  // A NaN or infinite coordinate is skipped, so it cannot stretch the range or the scale derived
  // from it.
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return;
  // The first finite point sets both ends of each axis.
  if (empty) {
    lowX = highX = point.x;
    lowY = highY = point.y;
    empty = false;
    return;
  }
  lowX = std::min(lowX, point.x);
  highX = std::max(highX, point.x);
  lowY = std::min(lowY, point.y);
  highY = std::max(highY, point.y);
}

Viewport::Viewport(Bounds const& bounds) {
  double inner = kSvgMaxPixels - 2 * kSvgMarginPixels;
  double spanX = bounds.empty ? 0 : bounds.highX - bounds.lowX;
  double spanY = bounds.empty ? 0 : bounds.highY - bounds.lowY;
  double span = std::max(spanX, spanY);
  // One scale for both axes fits the longer span into the inner size. With an inner of 1000, spans
  // 200 by 50 give a scale of 5 and pictures 1000 and 250 pixels wide and high plus margins. A
  // zero span, from empty bounds or a single point, gives scale 1.
  m_scale = span > 0 ? inner / span : 1;
  m_lowX = bounds.empty ? 0 : bounds.lowX;
  m_highY = bounds.empty ? 0 : bounds.highY;
  m_width = std::ceil(spanX * m_scale + 2 * kSvgMarginPixels);
  m_height = std::ceil(spanY * m_scale + 2 * kSvgMarginPixels);
}

// Y is flipped: highY maps to the top margin and lower y values map further down.
DPoint2d Viewport::ToPixel(DPoint3d const& point) const {
  return DPoint2d::From((point.x - m_lowX) * m_scale + kSvgMarginPixels,
                        (m_highY - point.y) * m_scale + kSvgMarginPixels);
}

LevelDefinition const* SvgCanvas::Level(LevelId id) const {
  return m_file.GetLevelCache().GetLevel(id).GetDefinition();
}

std::string SvgCanvas::Color(UInt32 color, LevelId level) const {
  if (color == COLOR_BYLEVEL) {
    LevelDefinition const* definition = Level(level);
    // A ByLevel colour whose level has no definition becomes colour number 0.
    color = definition != nullptr ? definition->color : 0;
  }
  // The last entry of a design file's colour table stands for the view's background, whatever colour
  // the table gives it: white fills and the outlines of hatches use it to blend into the view.
  if (color == kSvgBackgroundColorIndex) return kSvgBackground;
  // A number outside the table gives a default-constructed colour.
  RgbColorDef rgb = color < m_colors.size() ? m_colors[color] : RgbColorDef{};
  // A white entry is drawn as the default-constructed colour.
  if (rgb.red == 255 && rgb.green == 255 && rgb.blue == 255) rgb = RgbColorDef{};
  char text[8];
  // Eight bytes hold "#", six hex digits and the terminator.
  std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
  return text;
}

Stroke SvgCanvas::StrokeOf(ElementSymbology const& symbology) const {
  LevelDefinition const* level = Level(symbology.level);
  UInt32 weight = symbology.weight;
  // ByLevel weight and style come from the level, or 0 when the level has no definition.
  if (weight == WEIGHT_BYLEVEL) weight = level != nullptr ? level->weight : 0;
  Int32 style = symbology.style;
  if (style == STYLE_BYLEVEL) style = level != nullptr ? level->style : 0;
  Stroke stroke;
  stroke.color = Color(symbology.color, symbology.level);
  // Weights above 31 are capped, and weight n gives n + 1 widths of kSvgPixelsPerWeight, so weight
  // 0 still draws one unit wide.
  stroke.width = (std::min<UInt32>(weight, 31) + 1) * kSvgPixelsPerWeight;
  // Styles outside 1 to 7 are solid. Dashes scale by weight + 1: style 2, {8, 4}, at weight 1
  // becomes {16, 8}.
  if (style >= 1 && style <= 7)
    for (double dash : kDashes[style]) stroke.dashes.push_back(dash * stroke.width / kSvgPixelsPerWeight);
  return stroke;
}

std::string SvgCanvas::Number(double value) {
  char text[32];
  // Non-finite values are written as 0.
  std::snprintf(text, sizeof text, "%.2f", std::isfinite(value) ? value : 0.0);
  std::string result = text;
  while (result.back() == '0') result.pop_back();
  if (result.back() == '.') result.pop_back();
  return result == "-0" ? "0" : result;
}

std::string SvgCanvas::Factor(double value) {
  char text[32];
  // Six significant digits keep small factors exact enough: 0.0123456789 gives "0.0123457".
  std::snprintf(text, sizeof text, "%.6g", std::isfinite(value) ? value : 0.0);
  return text;
}

std::string SvgCanvas::Points(std::vector<DPoint2d> const& points) {
  std::string text;
  for (DPoint2d const& point : points) {
    if (!text.empty()) text += ' ';
    text += Number(point.x) + "," + Number(point.y);
  }
  return text;
}

std::string SvgCanvas::Escape(std::wstring const& text) {
  // A picture's texts are laid out line by line; a line break left in one would only be folded to
  // white space by the viewer.
  std::wstring oneLine;
  // Carriage returns and line feeds are dropped, not replaced by spaces.
  for (wchar_t c : text)
    if (c != L'\r' && c != L'\n') oneLine += c;
  return standin::XmlEscaped(oneLine);
}

std::string SvgCanvas::StrokeAttributes(Stroke const& stroke) {
  std::string attributes = "stroke=\"" + stroke.color + "\" stroke-width=\"" + Number(stroke.width) + "\"";
  if (stroke.dashes.empty()) return attributes;
  std::string dashes;
  for (double dash : stroke.dashes) dashes += (dashes.empty() ? "" : " ") + Number(dash);
  return attributes + " stroke-dasharray=\"" + dashes + "\"";
}

std::vector<DPoint3d> SampleEllipse(EllipseGeometry const& ellipse) {
  // The sweep is held to one full turn either way, and a NaN sweep becomes 0, which puts all nine
  // points at the start angle.
  double sweep = std::isfinite(ellipse.sweep) ? std::clamp(ellipse.sweep, -2 * M_PI, 2 * M_PI) : 0;
  // 96 steps per full turn, and never fewer than 8: a quarter arc gets 24 steps, and a tiny arc
  // gets 8.
  int steps = std::max(8, static_cast<int>(std::ceil(std::abs(sweep) / (2 * M_PI) * 96)));
  std::vector<DPoint3d> points;
  // Steps + 1 points include both ends of the sweep, so an arc reaches its end point and a full
  // ellipse comes back to its start.
  for (int i = 0; i <= steps; ++i) {
    double t = ellipse.start + sweep * i / steps;
    points.push_back(DPoint3d::From(
        ellipse.center.x + std::cos(t) * ellipse.vector0.x + std::sin(t) * ellipse.vector90.x,
        ellipse.center.y + std::cos(t) * ellipse.vector0.y + std::sin(t) * ellipse.vector90.y,
        ellipse.center.z + std::cos(t) * ellipse.vector0.z + std::sin(t) * ellipse.vector90.z));
  }
  return points;
}

}  // namespace tsim::mstn::render
