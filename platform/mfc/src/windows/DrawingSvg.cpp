/*
 * Turns a recorded Drawing into SVG text at the drawing's own size, one element per shape in
 * recorded order, so later shapes paint over earlier ones.
 */
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "standin/Drawing.h"
#include "standin/Xml.h"

namespace standin {

namespace {

// Writes the COLORREF bytes as lowercase hex: RGB(255, 0, 0) becomes "#ff0000"; the buffer fits
// '#', six digits and the terminator.
std::string Colour(COLORREF colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(colour), GetGValue(colour), GetBValue(colour));
  return text;
}

// The inset moves every edge inward and sizes stop at zero. An inset of 0.5 centres a 1-pixel
// stroke on the outer pixels: {0, 0, 10, 10} becomes x 0.5, width 9.
std::string Rect(const RECT& rect, double inset) {
  char text[160];
  std::snprintf(text, sizeof text, "x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\"", rect.left + inset,
                rect.top + inset, std::max(0.0, rect.right - rect.left - 2 * inset),
                std::max(0.0, rect.bottom - rect.top - 2 * inset));
  return text;
}

}  // namespace

std::string DrawingToSvg(const Drawing& drawing) {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(drawing.width) +
                    "\" height=\"" + std::to_string(drawing.height) + "\" viewBox=\"0 0 " +
                    std::to_string(drawing.width) + " " + std::to_string(drawing.height) + "\">\n";
  for (const DrawnShape& shape : drawing.shapes) {
    switch (shape.kind) {
      case DrawnShape::Kind::kFill:
        svg += "<rect " + Rect(shape.rect, 0) + " fill=\"" + Colour(shape.colour) + "\"/>\n";
        break;
      case DrawnShape::Kind::kFrame:
        svg += "<rect " + Rect(shape.rect, 0.5) + " fill=\"none\" stroke=\"" + Colour(shape.colour) +
               "\" stroke-width=\"1\"/>\n";
        break;
      case DrawnShape::Kind::kFocusRect:
        svg += "<rect " + Rect(shape.rect, 0.5) +
               " fill=\"none\" stroke=\"#000000\" stroke-dasharray=\"1 1\"/>\n";
        break;
      case DrawnShape::Kind::kText: {
        // An opaque background is painted first so the text sits on it.
        if (shape.opaque)
          svg += "<rect " + Rect(shape.rect, 0) + " fill=\"" + Colour(shape.background) + "\"/>\n";
        // The baseline is the top plus the rounded em: 10-point text at top 20 has em 13.33 and y
        // 33.
        const double em = shape.fontPointHeight / 10.0 * 96.0 / 72.0;
        char position[96];
        std::snprintf(position, sizeof position, "x=\"%ld\" y=\"%g\" font-size=\"%g\"",
                      static_cast<long>(shape.rect.left), shape.rect.top + std::round(em), em);
        // Face and text are XML-escaped; sans-serif stands in when the face is unavailable, and
        // xml:space keeps runs of spaces.
        svg += std::string("<text ") + position + " font-family=\"" + standin::XmlEscaped(shape.fontFace) +
               ", sans-serif\" fill=\"" + Colour(shape.colour) + "\" xml:space=\"preserve\">" +
               standin::XmlEscaped(shape.text) + "</text>\n";
        break;
      }
    }
  }
  return svg + "</svg>\n";
}

}  // namespace standin
