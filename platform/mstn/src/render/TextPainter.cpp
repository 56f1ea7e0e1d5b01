// Texts drawn from their text block's layout, line by line in the order their parts are seen.
// Each part, a piece of the layout or the characters of it read in one direction, is a group in
// a frame whose x unit is a hundredth of the piece's font width and whose y unit is a hundredth
// of its height, so that orientation, placement transforms and width factors carry over. The
// group names the faces that measured its characters, at the em the layout used. Read from the
// left, each character is centred in the advance the layout gave it: one SVG text per character,
// since viewers differ in honouring per-glyph positions and text lengths, and a viewer without
// that face still puts every character in its place. Read from the right, the characters are one
// SVG text with that direction, centred in the advances the layout gave them and stretched to
// them, since only a viewer given them whole joins and shapes the letters and sets their marks.

#include <algorithm>
#include <array>
#include <cmath>

#include "DgnPlatform/TextBlock.h"
#include "render/DirectionalRuns.h"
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

// The face that measured the text, then the fallback face and any other face that measured
// characters it lacks.
std::string FamilyList(tsim::mstn::RunMeasure const& measure, std::wstring const& text) {
  std::vector<std::string> families{measure.Family()};
  auto add = [&](std::string const& family) {
    if (std::find(families.begin(), families.end(), family) == families.end()) families.push_back(family);
  };
  add(tsim::mstn::kFallbackFamily);
  for (wchar_t character : text) add(measure.FamilyOf(character));
  std::string list;
  for (std::string const& family : families) list += family + ", ";
  return list + "sans-serif";
}

// A stacked fraction's numerator or denominator, and the left end of its baseline.
struct FractionPart {
  std::wstring const& text;
  double x;
  double y;
};

// Numerator on top, denominator on the baseline, each centred in the fraction's advance from x.
std::array<FractionPart, 2> FractionParts(TextLayoutPiece const& piece, double x) {
  TextNode const& node = *piece.node;
  tsim::mstn::RunMeasure measure(node.properties, piece.charSize.x);
  auto centred = [&](std::wstring const& part) { return x + (piece.width - measure.Width(part)) / 2; };
  double y = piece.origin.y;
  double height = node.properties.GetFontSize().y;
  return {FractionPart{node.numerator, centred(node.numerator), y + height - piece.charSize.y},
          FractionPart{node.denominator, centred(node.denominator), y}};
}

// Adds the box `text` may ink, drawn from (x, y) of the block's frame at `size`: its advance wide,
// from the lowest descent to the highest ascent of the faces that draw it.
void AddCharactersBounds(Bounds& bounds, TextFrame const& frame, std::wstring const& text, double x, double y,
                         DPoint2d size, RunProperties const& run) {
  if (text.empty()) return;
  tsim::mstn::RunMeasure measure(run, size.x);
  standin::VerticalExtent extent = measure.ExtentOf(text, size.y);
  double right = x + measure.Width(text);
  for (double atX : {x, right})
    for (double atY : {y - extent.descent, y + extent.ascent}) bounds.Add(frame.ToModel(atX, atY));
}

class LinePainter {
 public:
  LinePainter(SvgCanvas& canvas, TextFrame const& frame, LevelId level)
      : m_canvas(canvas), m_frame(frame), m_level(level) {}

  // A line, piece by piece where it reads from the left throughout, else segment by segment in
  // the order they are seen.
  void Line(TextLayoutLine const& line) {
    std::vector<LineSegment> segments = VisualSegments(line);
    if (std::none_of(segments.begin(), segments.end(), [](LineSegment const& s) { return s.rightToLeft; })) {
      for (TextLayoutPiece const& piece : line.pieces)
        Segment(LineSegment{&piece, 0, piece.text.size(), false}, piece.origin.x);
      return;
    }
    double x = line.left;
    for (LineSegment const& segment : segments) x += Segment(segment, x);
  }

 private:
  SvgCanvas& m_canvas;
  TextFrame const& m_frame;
  LevelId m_level;

  DPoint2d Pixel(double x, double y) const { return m_canvas.ToPixel(m_frame.ToModel(x, y)); }
  std::string Color(RunProperties const& run) const { return m_canvas.Color(run.GetColor(), m_level); }

  // Paints `segment` from `x` of the block's frame and returns its advance.
  double Segment(LineSegment const& segment, double x) {
    TextLayoutPiece const& piece = *segment.piece;
    RunProperties const& run = piece.node->properties;
    double height = run.GetFontSize().y;
    if (piece.node->kind == TextNodeKind::Fraction) {
      Fraction(piece, x, height);
      return piece.width;
    }
    std::wstring text = piece.text.substr(segment.start, segment.length);
    double width = segment.length == piece.text.size()
                       ? piece.width
                       : tsim::mstn::RunMeasure(run, piece.charSize.x).Width(text);
    Characters(text, x, piece.origin.y, piece.charSize, run, segment.rightToLeft);
    if (run.IsUnderlined()) {
      double y = piece.origin.y - run.GetUnderlineOffset();
      Rule(x, y, x + width, y, 0.05 * height, run);
    }
    return width;
  }

  // Characters of font `size` on a baseline starting at (x, y) of the block's frame, all read in
  // one direction.
  void Characters(std::wstring const& text, double x, double y, DPoint2d size, RunProperties const& run,
                  bool rightToLeft) {
    if (text.empty() || !(size.x > 0) || !(size.y > 0)) return;
    tsim::mstn::RunMeasure measure(run, size.x);
    DPoint2d at = Pixel(x, y), right = Pixel(x + size.x, y), up = Pixel(x, y + size.y);
    std::string matrix = SvgCanvas::Factor((right.x - at.x) / kUnitsPerChar) + " " +
                         SvgCanvas::Factor((right.y - at.y) / kUnitsPerChar) + " " +
                         SvgCanvas::Factor((at.x - up.x) / kUnitsPerChar) + " " +
                         SvgCanvas::Factor((at.y - up.y) / kUnitsPerChar) + " " + SvgCanvas::Number(at.x) +
                         " " + SvgCanvas::Number(at.y);
    m_canvas.Body() << "<g transform=\"matrix(" << matrix << ")\" font-family=\"" << FamilyList(measure, text)
                    << "\" font-size=\"" << SvgCanvas::Number(kFontSize)
                    << "\" text-anchor=\"middle\" fill=\"" << Color(run) << "\""
                    << (run.IsBold() ? " font-weight=\"bold\"" : "")
                    << (run.IsItalic() ? " font-style=\"italic\"" : "") << ">";
    if (rightToLeft) {
      RightToLeft(text, measure.Width(text) / size.x);
    } else {
      double advanced = 0;
      for (wchar_t c : text) {
        double advance = measure.Advance(c);
        double centre = advanced + advance / 2;
        advanced += advance;
        std::string character = SvgCanvas::Escape(std::wstring(1, c));
        if (character.empty() || character == " ") continue;
        m_canvas.Body() << "<text x=\"" << SvgCanvas::Number(kUnitsPerChar * centre / size.x) << "\">"
                        << character << "</text>";
      }
    }
    m_canvas.Body() << "</g>\n";
  }

  // Characters read from the right, `chars` character widths wide: centred in that width and
  // stretched to it, their spaces kept, as the width holds them.
  void RightToLeft(std::wstring const& text, double chars) {
    std::string shown = SvgCanvas::Escape(text);
    if (shown.find_first_not_of(' ') == std::string::npos) return;
    m_canvas.Body() << "<text x=\"" << SvgCanvas::Number(kUnitsPerChar * chars / 2) << "\" textLength=\""
                    << SvgCanvas::Number(kUnitsPerChar * chars)
                    << "\" lengthAdjust=\"spacingAndGlyphs\" direction=\"rtl\" unicode-bidi=\"bidi-override\""
                       " xml:space=\"preserve\">"
                    << shown << "</text>";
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

  // A text in the directions it reads in by itself, as a fraction's numerator or denominator.
  void Directed(std::wstring const& text, double x, double y, DPoint2d size, RunProperties const& run) {
    tsim::mstn::RunMeasure measure(run, size.x);
    for (DirectionalRun const& part : DirectionalRuns(text)) {
      std::wstring characters = text.substr(part.start, part.length);
      Characters(characters, x, y, size, run, part.rightToLeft);
      x += measure.Width(characters);
    }
  }

  void Fraction(TextLayoutPiece const& piece, double x, double height) {
    TextNode const& node = *piece.node;
    RunProperties const& run = node.properties;
    double y = piece.origin.y;
    for (FractionPart const& part : FractionParts(piece, x))
      Directed(part.text, part.x, part.y, piece.charSize, run);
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
  TextBlockLayout layout = element.textBlock->GetLayout();
  for (double x : {layout.range.low.x, layout.range.high.x})
    for (double y : {layout.range.low.y, layout.range.high.y}) bounds.Add(frame.ToModel(x, y));
  // A face's letters reach above the height of its capitals and below the baseline: accents,
  // descenders, and a CJK face's ideographs, which stand a full em high.
  for (TextLayoutLine const& line : layout.lines)
    for (TextLayoutPiece const& piece : line.pieces) {
      RunProperties const& run = piece.node->properties;
      if (piece.node->kind != TextNodeKind::Fraction) {
        AddCharactersBounds(bounds, frame, piece.text, piece.origin.x, piece.origin.y, piece.charSize, run);
        continue;
      }
      for (FractionPart const& part : FractionParts(piece, piece.origin.x))
        AddCharactersBounds(bounds, frame, part.text, part.x, part.y, piece.charSize, run);
    }
}

void PaintText(SvgCanvas& canvas, MSElementDescr const& element) {
  if (!element.textBlock) return;
  TextFrame frame(*element.textBlock, *element.textTransform);
  LinePainter painter(canvas, frame, element.symbology.level);
  TextBlockLayout layout = element.textBlock->GetLayout();
  for (TextLayoutLine const& line : layout.lines) painter.Line(line);
}

}  // namespace tsim::mstn::render
