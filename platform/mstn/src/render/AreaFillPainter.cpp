// Solid fills and hatch patterns of closed elements. Hatch lines are built in the pattern's own
// frame (each line family: its angle, a point on one line, the offset from one line to the
// next in that frame, and its dashes), mapped to the model by the pattern's annotation scale,
// matrix and origin, and clipped to the element's outline.

#include <algorithm>
#include <cmath>

#include "DgnPlatform/DgnSvgRenderer.h"
#include "render/Painters.h"

namespace tsim::mstn::render {

namespace {

// More lines than this in one family means a spacing far below what a view shows.
constexpr long kMaxHatchLines = 4000;

struct PatternFrame {
  double scale;    // annotation scale when the pattern has one, else 1
  double m[2][2];  // the pattern matrix's x-y part
  double inverse[2][2];
  DPoint3d origin;

  DPoint3d ToModel(double x, double y) const {
    double sx = x * scale, sy = y * scale;
    return DPoint3d::From(origin.x + m[0][0] * sx + m[0][1] * sy, origin.y + m[1][0] * sx + m[1][1] * sy,
                          origin.z);
  }
  DPoint2d ToPattern(DPoint3d const& point) const {
    double dx = point.x - origin.x, dy = point.y - origin.y;
    return DPoint2d::From((inverse[0][0] * dx + inverse[0][1] * dy) / scale,
                          (inverse[1][0] * dx + inverse[1][1] * dy) / scale);
  }
};

bool MakeFrame(PatternParams const& params, PatternFrame& frame) {
  bool annotated = (params.modifiers & static_cast<UInt32>(PatternParamsModifierFlags::AnnotationScale)) != 0;
  frame.scale = annotated ? params.annotationScale : 1.0;
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) frame.m[r][c] = params.rMatrix.form3d[r][c];
  double det = frame.m[0][0] * frame.m[1][1] - frame.m[0][1] * frame.m[1][0];
  if (!std::isfinite(det) || std::abs(det) < 1e-12 || !std::isfinite(frame.scale) ||
      std::abs(frame.scale) < 1e-12)
    return false;
  frame.inverse[0][0] = frame.m[1][1] / det;
  frame.inverse[0][1] = -frame.m[0][1] / det;
  frame.inverse[1][0] = -frame.m[1][0] / det;
  frame.inverse[1][1] = frame.m[0][0] / det;
  frame.origin = params.origin;
  return true;
}

double Dot(DPoint2d a, DPoint2d b) {
  return a.x * b.x + a.y * b.y;
}
DPoint2d Minus(DPoint2d a, DPoint2d b) {
  return DPoint2d::From(a.x - b.x, a.y - b.y);
}

// SVG dash array (dash, gap, dash, ...) in pixels from hatch dashes (positive a dash, negative
// a gap, 0 a dot); a pattern that starts with a gap gets an empty first dash.
std::string DashArray(DwgHatchDefLine const& line, double pixelsPerUnit, bool& hasDots) {
  std::vector<double> lengths;
  hasDots = false;
  for (short i = 0; i < line.nDashes; ++i) {
    bool isGap = line.dashes[i] < 0;
    hasDots = hasDots || line.dashes[i] == 0;
    if (lengths.empty() && isGap) lengths.push_back(0);
    double length = std::abs(line.dashes[i]) * pixelsPerUnit;
    bool gapExpected = lengths.size() % 2 == 1;
    if (isGap == gapExpected)
      lengths.push_back(length);
    else
      lengths.back() += length;
  }
  if (lengths.size() % 2 == 1) lengths.push_back(0);
  // A zero length would make some viewers drop the dot; a hundredth of a pixel keeps it.
  std::string text;
  for (double length : lengths) text += (text.empty() ? "" : " ") + SvgCanvas::Number(std::max(length, 0.01));
  return text;
}

void PaintHatch(SvgCanvas& canvas, MSElementDescr const& element, HatchPattern const& pattern,
                std::vector<DPoint3d> const& outline, std::string const& clipId) {
  PatternFrame frame;
  if (!MakeFrame(pattern.params, frame)) return;
  bool colored = (pattern.params.modifiers & static_cast<UInt32>(PatternParamsModifierFlags::Color)) != 0;
  std::string color =
      canvas.Color(colored ? pattern.params.color : element.symbology.color, element.symbology.level);
  std::vector<DPoint2d> corners;
  for (DPoint3d const& point : outline) corners.push_back(frame.ToPattern(point));

  canvas.Body() << "<g clip-path=\"url(#" << clipId << ")\" stroke=\"" << color << "\" stroke-width=\""
                << SvgCanvas::Number(kSvgPixelsPerWeight) << "\" fill=\"none\">\n";
  size_t lineCount =
      std::min<size_t>(pattern.lines.size(), std::max<short>(pattern.params.dwgHatchDef.nDefLines, 0));
  for (size_t i = 0; i < lineCount; ++i) {
    DwgHatchDefLine const& line = pattern.lines[i];
    DPoint2d direction = DPoint2d::From(std::cos(line.angle), std::sin(line.angle));
    DPoint2d normal = DPoint2d::From(-direction.y, direction.x);
    double spacing = Dot(line.offset, normal);
    double low = HUGE_VAL, high = -HUGE_VAL;
    for (DPoint2d const& corner : corners) {
      double t = Dot(Minus(corner, line.through), normal);
      low = std::min(low, t);
      high = std::max(high, t);
    }
    if (!std::isfinite(low) || !std::isfinite(high)) continue;
    long first = 0, last = 0;
    if (std::abs(spacing) > 1e-9) {
      double a = low / spacing, b = high / spacing;
      if (std::abs(b - a) > kMaxHatchLines) continue;
      first = static_cast<long>(std::floor(std::min(a, b)));
      last = static_cast<long>(std::ceil(std::max(a, b)));
    }
    DPoint3d unitStart = frame.ToModel(0, 0), unitEnd = frame.ToModel(direction.x, direction.y);
    DPoint2d p0 = canvas.ToPixel(unitStart), p1 = canvas.ToPixel(unitEnd);
    double pixelsPerUnit = std::hypot(p1.x - p0.x, p1.y - p0.y);
    bool hasDots = false;
    std::string dashes = line.nDashes > 0 ? DashArray(line, pixelsPerUnit, hasDots) : "";
    for (long k = first; k <= last; ++k) {
      DPoint2d base = DPoint2d::From(line.through.x + k * line.offset.x, line.through.y + k * line.offset.y);
      double from = HUGE_VAL, to = -HUGE_VAL;
      for (DPoint2d const& corner : corners) {
        double u = Dot(Minus(corner, base), direction);
        from = std::min(from, u);
        to = std::max(to, u);
      }
      DPoint2d a = canvas.ToPixel(frame.ToModel(base.x + from * direction.x, base.y + from * direction.y));
      DPoint2d b = canvas.ToPixel(frame.ToModel(base.x + to * direction.x, base.y + to * direction.y));
      canvas.Body() << "<line x1=\"" << SvgCanvas::Number(a.x) << "\" y1=\"" << SvgCanvas::Number(a.y)
                    << "\" x2=\"" << SvgCanvas::Number(b.x) << "\" y2=\"" << SvgCanvas::Number(b.y) << "\"";
      if (!dashes.empty()) {
        // The dashes start at the family's base point: the segment starts `from` units into them.
        canvas.Body() << " stroke-dasharray=\"" << dashes << "\" stroke-dashoffset=\""
                      << SvgCanvas::Number(from * pixelsPerUnit) << "\""
                      << (hasDots ? " stroke-linecap=\"round\"" : "");
      }
      canvas.Body() << "/>\n";
    }
  }
  canvas.Body() << "</g>\n";
}

}  // namespace

void PaintAreaFill(SvgCanvas& canvas, MSElementDescr const& element, std::vector<DPoint3d> const& outline) {
  if (element.isHole) return;
  std::vector<DPoint2d> pixels;
  for (DPoint3d const& point : outline) pixels.push_back(canvas.ToPixel(point));
  if (element.fillColor) {
    canvas.Body() << "<polygon points=\"" << SvgCanvas::Points(pixels) << "\" fill=\""
                  << canvas.Color(*element.fillColor, element.symbology.level) << "\" stroke=\"none\"/>\n";
  }
  if (element.pattern) {
    std::string clipId = canvas.NextId("hatch");
    canvas.Defs() << "<clipPath id=\"" << clipId << "\"><polygon points=\"" << SvgCanvas::Points(pixels)
                  << "\"/></clipPath>\n";
    PaintHatch(canvas, element, *element.pattern, outline, clipId);
  }
}

}  // namespace tsim::mstn::render
