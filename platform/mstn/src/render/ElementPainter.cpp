/*
 * Draws each element as SVG by type. Lines and line strings become polylines, shapes and ellipses
 * become polygons over their area fill, arcs become open polylines through sampled points, texts
 * go to the text painter, and cells paint their children inside a group. AddElementBounds walks
 * the same types, with the same sampled curves, so a Viewport built from the gathered bounds holds
 * what PaintElement later draws. Any other element type adds nothing and paints nothing.
 */
#include "render/Painters.h"

namespace tsim::mstn::render {

namespace {

// Each model point goes through the canvas's viewport; z is dropped.
std::vector<DPoint2d> ToPixels(SvgCanvas& canvas, std::vector<DPoint3d> const& points) {
  std::vector<DPoint2d> pixels;
  for (DPoint3d const& point : points) pixels.push_back(canvas.ToPixel(point));
  return pixels;
}

void PaintOpen(SvgCanvas& canvas, MSElementDescr const& element, std::vector<DPoint3d> const& points) {
  Stroke stroke = canvas.StrokeOf(element.symbology);
  // Round caps would lengthen every dash by the line's width and fill the gaps of a thick styled line.
  char const* caps = stroke.dashes.empty() ? " stroke-linecap=\"round\"" : "";
  canvas.Body() << "<polyline points=\"" << SvgCanvas::Points(ToPixels(canvas, points)) << "\" fill=\"none\" "
                << SvgCanvas::StrokeAttributes(stroke) << caps << " stroke-linejoin=\"round\"/>\n";
}

void PaintClosed(SvgCanvas& canvas, MSElementDescr const& element, std::vector<DPoint3d> const& outline) {
  // The fill is written before the outline so that the outline is painted over it.
  PaintAreaFill(canvas, element, outline);
  // An SVG polygon closes back to its first point by itself, so the outline needs no repeated
  // closing point.
  canvas.Body() << "<polygon points=\"" << SvgCanvas::Points(ToPixels(canvas, outline)) << "\" fill=\"none\" "
                << SvgCanvas::StrokeAttributes(canvas.StrokeOf(element.symbology))
                << " stroke-linejoin=\"round\"/>\n";
}

}  // namespace

void AddElementBounds(Bounds& bounds, MSElementDescr const& element) {
  switch (element.type) {
    case LINE_ELM:
    case LINE_STRING_ELM:
    case SHAPE_ELM:
      for (DPoint3d const& point : element.points) bounds.Add(point);
      break;
    case ELLIPSE_ELM:
    case ARC_ELM:
      for (DPoint3d const& point : SampleEllipse(*element.ellipse)) bounds.Add(point);
      break;
    case TEXT_ELM:
    case TEXT_NODE_ELM:
      AddTextBounds(bounds, element);
      break;
    case CELL_HEADER_ELM:
      // Cells nest, so bounds and painting recurse through every level of children.
      for (auto const& child : element.children) AddElementBounds(bounds, *child);
      break;
  }
}

void PaintElement(SvgCanvas& canvas, MSElementDescr const& element) {
  switch (element.type) {
    case LINE_ELM:
    case LINE_STRING_ELM:
      // Fewer than two points draw nothing, and a shape needs three to enclose an area, but
      // AddElementBounds still counts their points.
      if (element.points.size() >= 2) PaintOpen(canvas, element, element.points);
      break;
    case SHAPE_ELM:
      if (element.points.size() >= 3) PaintClosed(canvas, element, element.points);
      break;
    case ARC_ELM:
      PaintOpen(canvas, element, SampleEllipse(*element.ellipse));
      break;
    case ELLIPSE_ELM:
      PaintClosed(canvas, element, SampleEllipse(*element.ellipse));
      break;
    case TEXT_ELM:
    case TEXT_NODE_ELM:
      PaintText(canvas, element);
      break;
    case CELL_HEADER_ELM:
      // The group keeps a cell's children together and in their order in the output.
      canvas.Body() << "<g>\n";
      for (auto const& child : element.children) PaintElement(canvas, *child);
      canvas.Body() << "</g>\n";
      break;
  }
}

}  // namespace tsim::mstn::render
