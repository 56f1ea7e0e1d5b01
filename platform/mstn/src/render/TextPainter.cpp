// Texts drawn from their text block's layout. Each piece of text is a group in a frame whose x
// unit is a hundredth of the piece's font width and whose y unit is a hundredth of its height,
// so that orientation, placement transforms and width factors carry over. The group names the
// face that measured the text, at the em the layout used, and each character is centred in the
// advance the layout gave it: one SVG text per character, since viewers differ in honouring
// per-glyph positions and text lengths, and a viewer without that face still puts every
// character in its place.

#include <algorithm>
#include <cmath>

#include "DgnPlatform/TextBlock.h"
#include "render/Painters.h"
#include "text/RunMeasure.h"

namespace tsim::mstn::render {

namespace {

constexpr double kUnitsPerChar = 100;
// The em, in the frame's y units, that makes capitals as high as the text.
constexpr double kFontSize = kUnitsPerChar / kCapitalHeightPerEm;

// Maps a point of the block's frame (relative to the user origin) to the model.
class TextFrame {
 public:
  TextFrame(TextBlock const& block, Transform const& placement)
      : m_origin(block.GetUserOrigin()), m_orientation(block.GetOrientation()), m_placement(placement) {}

  DPoint3d ToModel(double x, double y) const {
    DPoint3d point = DPoint3d::From(x, y);
    m_orientation.Multiply(point);
    point = DPoint3d::From(point.x + m_origin.x, point.y + m_origin.y, point.z + m_origin.z);
    m_placement.Multiply(point);
    return point;
  }

 private:
  DPoint3d m_origin;
  RotMatrix m_orientation;
  Transform m_placement;
};

// The face that measured the text, then the one that measured the characters it lacks.
std::string FamilyList(std::string const& family) {
  if (family == tsim::mstn::kFallbackFamily) return family + ", sans-serif";
  return family + ", " + tsim::mstn::kFallbackFamily + ", sans-serif";
}

class PiecePainter {
 public:
  PiecePainter(SvgCanvas& canvas, TextFrame const& frame, LevelId level)
      : m_canvas(canvas), m_frame(frame), m_level(level) {}

  // Characters of font `size` on a baseline starting at (x, y) of the block's frame.
  void Characters(std::wstring const& text, double x, double y, DPoint2d size, RunProperties const& run) {
    if (text.empty() || !(size.x > 0) || !(size.y > 0)) return;
    tsim::mstn::RunMeasure measure(run, size.x);
    DPoint2d at = Pixel(x, y), right = Pixel(x + size.x, y), up = Pixel(x, y + size.y);
    std::string matrix = SvgCanvas::Factor((right.x - at.x) / kUnitsPerChar) + " " +
                         SvgCanvas::Factor((right.y - at.y) / kUnitsPerChar) + " " +
                         SvgCanvas::Factor((at.x - up.x) / kUnitsPerChar) + " " +
                         SvgCanvas::Factor((at.y - up.y) / kUnitsPerChar) + " " + SvgCanvas::Number(at.x) +
                         " " + SvgCanvas::Number(at.y);
    m_canvas.Body() << "<g transform=\"matrix(" << matrix << ")\" font-family=\""
                    << FamilyList(measure.Family()) << "\" font-size=\"" << SvgCanvas::Number(kFontSize)
                    << "\" text-anchor=\"middle\" fill=\"" << Color(run) << "\""
                    << (run.IsBold() ? " font-weight=\"bold\"" : "")
                    << (run.IsItalic() ? " font-style=\"italic\"" : "") << ">";
    double advanced = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      double advance = measure.Advance(text[i]);
      double centre = advanced + advance / 2;
      advanced += advance;
      std::string character = SvgCanvas::Escape(text.substr(i, 1));
      if (character.empty() || character == " ") continue;
      m_canvas.Body() << "<text x=\"" << SvgCanvas::Number(kUnitsPerChar * centre / size.x) << "\">"
                      << character << "</text>";
    }
    m_canvas.Body() << "</g>\n";
  }

  // A line of the block's frame from (x1, y1) to (x2, y2), `thickness` high.
  void Rule(double x1, double y1, double x2, double y2, double thickness, RunProperties const& run) {
    DPoint2d a = Pixel(x1, y1), b = Pixel(x2, y2);
    DPoint2d c = Pixel(x1, y1 + thickness);
    double width = std::max(1.0, std::hypot(c.x - a.x, c.y - a.y));
    m_canvas.Body() << "<line x1=\"" << SvgCanvas::Number(a.x) << "\" y1=\"" << SvgCanvas::Number(a.y)
                    << "\" x2=\"" << SvgCanvas::Number(b.x) << "\" y2=\"" << SvgCanvas::Number(b.y)
                    << "\" stroke=\"" << Color(run) << "\" stroke-width=\"" << SvgCanvas::Number(width)
                    << "\"/>\n";
  }

  void Piece(TextLayoutPiece const& piece) {
    TextNode const& node = *piece.node;
    RunProperties const& run = node.properties;
    double height = run.GetFontSize().y;
    if (node.kind == TextNodeKind::Fraction) {
      Fraction(piece, height);
      return;
    }
    Characters(piece.text, piece.origin.x, piece.origin.y, piece.charSize, run);
    if (run.IsUnderlined()) {
      double y = piece.origin.y - run.GetUnderlineOffset();
      Rule(piece.origin.x, y, piece.origin.x + piece.width, y, 0.05 * height, run);
    }
  }

 private:
  SvgCanvas& m_canvas;
  TextFrame const& m_frame;
  LevelId m_level;

  DPoint2d Pixel(double x, double y) const { return m_canvas.ToPixel(m_frame.ToModel(x, y)); }
  std::string Color(RunProperties const& run) const { return m_canvas.Color(run.GetColor(), m_level); }

  // Numerator on top, denominator on the baseline, each centred in the fraction's advance.
  void Fraction(TextLayoutPiece const& piece, double height) {
    TextNode const& node = *piece.node;
    RunProperties const& run = node.properties;
    double x = piece.origin.x, y = piece.origin.y;
    tsim::mstn::RunMeasure measure(run, piece.charSize.x);
    auto centred = [&](std::wstring const& part) { return x + (piece.width - measure.Width(part)) / 2; };
    Characters(node.numerator, centred(node.numerator), y + height - piece.charSize.y, piece.charSize, run);
    Characters(node.denominator, centred(node.denominator), y, piece.charSize, run);
    if (node.fractionType == StackedFractionType::HorizontalBar)
      Rule(x, y + height / 2, x + piece.width, y + height / 2, 0.05 * height, run);
    else if (node.fractionType == StackedFractionType::DiagonalBar)
      Rule(x, y, x + piece.width, y + height, 0.05 * height, run);
  }
};

}  // namespace

void AddTextBounds(Bounds& bounds, MSElementDescr const& element) {
  if (!element.textBlock) return;
  TextFrame frame(*element.textBlock, *element.textTransform);
  TextBlockRange range = element.textBlock->GetNominalRange();
  for (double x : {range.low.x, range.high.x})
    for (double y : {range.low.y, range.high.y}) bounds.Add(frame.ToModel(x, y));
}

void PaintText(SvgCanvas& canvas, MSElementDescr const& element) {
  if (!element.textBlock) return;
  TextFrame frame(*element.textBlock, *element.textTransform);
  PiecePainter painter(canvas, frame, element.symbology.level);
  TextBlockLayout layout = element.textBlock->GetLayout();
  for (TextLayoutLine const& line : layout.lines)
    for (TextLayoutPiece const& piece : line.pieces) painter.Piece(piece);
}

}  // namespace tsim::mstn::render
