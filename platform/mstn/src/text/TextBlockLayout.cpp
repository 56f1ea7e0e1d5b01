// Line breaking and placement of a text block; the model is described in TextBlock.h.

#include <algorithm>
#include <limits>

#include "DgnPlatform/TextBlock.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

namespace {

// One unit the line breaker places: a character of a text node, a whole fraction, or a break.
struct Atom {
  TextNode const* node;
  wchar_t character;
  double advance;
  bool IsBlank() const { return node->kind == TextNodeKind::Text && character == L' '; }
  bool IsBreak() const { return node->kind == TextNodeKind::LineBreak; }
};

DPoint2d CharSize(TextNode const& node) {
  DPoint2d size = node.properties.GetFontSize();
  double scale = 1.0;
  if (node.kind == TextNodeKind::Fraction)
    scale = kFractionScale;
  else if (node.properties.IsSuperScript() || node.properties.IsSubScript())
    scale = kScriptScale;
  return DPoint2d::From(size.x * scale, size.y * scale);
}

std::vector<Atom> AtomsOf(TextParagraph const& paragraph) {
  std::vector<Atom> atoms;
  for (TextNode const& node : paragraph.nodes) {
    double charWidth = CharSize(node).x;
    switch (node.kind) {
      case TextNodeKind::Text:
        for (wchar_t c : node.text) atoms.push_back(Atom{&node, c, charWidth});
        break;
      case TextNodeKind::Fraction:
        atoms.push_back(Atom{&node, 0, charWidth * std::max(node.numerator.size(), node.denominator.size())});
        break;
      case TextNodeKind::LineBreak:
        atoms.push_back(Atom{&node, 0, 0});
        break;
    }
  }
  return atoms;
}

double WidthOf(std::vector<Atom> const& atoms) {
  double width = 0;
  for (Atom const& atom : atoms) width += atom.advance;
  return width;
}

void DropTrailingBlanks(std::vector<Atom>& atoms) {
  while (!atoms.empty() && atoms.back().IsBlank()) atoms.pop_back();
}

// Splits a paragraph into lines of atoms; `available(lineIndex)` is the wrap width of a line.
template <class Available>
std::vector<std::vector<Atom>> BreakLines(std::vector<Atom> const& atoms, Available available) {
  std::vector<std::vector<Atom>> lines(1);
  auto tooWide = [&](std::vector<Atom> const& line, double extra) {
    double limit = available(lines.size() - 1);
    return WidthOf(line) + extra > limit * (1 + 1e-12);
  };
  for (Atom const& atom : atoms) {
    std::vector<Atom>& line = lines.back();
    if (atom.IsBreak()) {
      line.push_back(atom);
      lines.emplace_back();
      continue;
    }
    bool hasContent = std::any_of(line.begin(), line.end(), [](Atom const& a) { return !a.IsBlank(); });
    if (!atom.IsBlank() && hasContent && tooWide(line, atom.advance)) {
      std::vector<Atom> carry;
      auto lastBlank = std::find_if(line.rbegin(), line.rend(), [](Atom const& a) { return a.IsBlank(); });
      bool contentBeforeBlank =
          lastBlank != line.rend() &&
          std::any_of(lastBlank, line.rend(), [](Atom const& a) { return !a.IsBlank(); });
      if (contentBeforeBlank) {
        carry.assign(lastBlank.base(), line.end());
        line.erase(lastBlank.base(), line.end());
      }
      DropTrailingBlanks(line);
      lines.push_back(std::move(carry));
      // A carried word that still does not fit is split before this character.
      if (!lines.back().empty() && tooWide(lines.back(), atom.advance)) lines.emplace_back();
    }
    lines.back().push_back(atom);
  }
  return lines;
}

std::vector<TextLayoutPiece> PiecesOf(std::vector<Atom> const& atoms) {
  std::vector<TextLayoutPiece> pieces;
  double x = 0;
  for (Atom const& atom : atoms) {
    if (atom.IsBreak()) continue;
    bool extends =
        atom.node->kind == TextNodeKind::Text && !pieces.empty() && pieces.back().node == atom.node;
    if (!extends) {
      TextLayoutPiece piece;
      piece.node = atom.node;
      piece.origin = DPoint2d::From(x, 0);
      piece.charSize = CharSize(*atom.node);
      pieces.push_back(piece);
    }
    if (atom.node->kind == TextNodeKind::Text) pieces.back().text += atom.character;
    pieces.back().width += atom.advance;
    x += atom.advance;
  }
  return pieces;
}

int JustificationColumn(TextElementJustification justification) {
  int column = static_cast<int>(justification) / 3;  // 0 left, 1 left margin, 2 centre, 3, 4 right
  return column <= 1 ? 0 : column == 2 ? 1 : 2;
}

int JustificationRow(TextElementJustification justification) {
  return static_cast<int>(justification) % 3;
}

}  // namespace

TextBlockLayout TextBlock::GetLayout() const {
  TextBlockLayout layout;
  std::vector<ParagraphProperties const*> lineParagraph;
  std::vector<double> lineIndent;
  double documentWidth = m_properties.GetDocumentWidth();

  for (TextParagraph const& paragraph : m_paragraphs) {
    IndentationDataCR indentation = paragraph.properties.GetIndentation();
    auto indentOf = [&](size_t line) {
      return line == 0 ? indentation.GetFirstLineIndent() : indentation.GetHangingIndent();
    };
    auto available = [&](size_t line) {
      return documentWidth > 0 ? documentWidth - indentOf(line) : std::numeric_limits<double>::infinity();
    };
    std::vector<std::vector<Atom>> lines = BreakLines(AtomsOf(paragraph), available);
    for (size_t i = 0; i < lines.size(); ++i) {
      TextLayoutLine line;
      line.pieces = PiecesOf(lines[i]);
      line.width = WidthOf(lines[i]);
      line.height = 0;
      for (Atom const& atom : lines[i])
        line.height = std::max(line.height, atom.node->properties.GetFontSize().y);
      if (lines[i].empty()) line.height = m_firstRun.GetFontSize().y;
      layout.lines.push_back(std::move(line));
      lineParagraph.push_back(&paragraph.properties);
      lineIndent.push_back(indentOf(i));
    }
  }

  double blockWidth = 0;
  for (size_t i = 0; i < layout.lines.size(); ++i)
    blockWidth = std::max(blockWidth, lineIndent[i] + layout.lines[i].width);

  double y = 0;
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    TextLayoutLine& line = layout.lines[i];
    if (i > 0) y -= lineParagraph[i]->GetLineSpacingValue();
    y -= line.height;
    line.baseline = y;
    switch (JustificationColumn(lineParagraph[i]->GetJustification())) {
      case 0:
        line.left = lineIndent[i];
        break;
      case 1:
        line.left = lineIndent[i] + (blockWidth - lineIndent[i] - line.width) / 2;
        break;
      default:
        line.left = blockWidth - line.width;
        break;
    }
  }
  double blockHeight = -y;

  TextElementJustification placement = m_paragraphs.front().properties.GetJustification();
  double dx = JustificationColumn(placement) == 0   ? 0
              : JustificationColumn(placement) == 1 ? -blockWidth / 2
                                                    : -blockWidth;
  double dy = JustificationRow(placement) == 0   ? 0
              : JustificationRow(placement) == 1 ? blockHeight / 2
                                                 : blockHeight;

  for (TextLayoutLine& line : layout.lines) {
    line.left += dx;
    line.baseline += dy;
    for (TextLayoutPiece& piece : line.pieces) {
      RunPropertiesCR run = piece.node->properties;
      double shift = run.IsSuperScript() ? kScriptRaise * run.GetFontSize().y
                     : run.IsSubScript() ? -kScriptLower * run.GetFontSize().y
                                         : 0;
      piece.origin = DPoint2d::From(line.left + piece.origin.x, line.baseline + shift);
    }
  }
  layout.range.low = DPoint2d::From(dx, dy - blockHeight);
  layout.range.high = DPoint2d::From(dx + blockWidth, dy);
  return layout;
}

END_BENTLEY_DGNPLATFORM_NAMESPACE
