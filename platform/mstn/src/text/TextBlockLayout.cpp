// Line breaking and placement of a text block; the model is described in TextBlock.h.

#include <algorithm>
#include <limits>

#include "DgnPlatform/TextBlock.h"
#include "text/RunMeasure.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

namespace {

// One unit the line breaker places: a character of a text node, a whole fraction, or a break.
struct Atom {
  // Points into the paragraph's nodes, so atoms and the pieces built from them stay valid only
  // while the block is unchanged.
  TextNode const* node;
  wchar_t character;
  // Horizontal advance in drawing units. A fraction's advance is the width of its wider part, and
  // a break's advance is zero.
  double advance;
  bool IsBlank() const { return node->kind == TextNodeKind::Text && character == L' '; }
  bool IsBreak() const { return node->kind == TextNodeKind::LineBreak; }
};

// Gives the size that characters are drawn at: the font size times kFractionScale for a fraction,
// times kScriptScale for a super- or subscript run, and unscaled otherwise. A fraction takes the
// fraction scale even when its run is also a script.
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
    switch (node.kind) {
      case TextNodeKind::Text: {
        tsim::mstn::RunMeasure measure(node.properties, CharSize(node).x);
        for (wchar_t c : node.text) atoms.push_back(Atom{&node, c, measure.Advance(c)});
        break;
      }
      case TextNodeKind::Fraction: {
        tsim::mstn::RunMeasure measure(node.properties, CharSize(node).x);
        atoms.push_back(
            Atom{&node, 0, std::max(measure.Width(node.numerator), measure.Width(node.denominator))});
        break;
      }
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

// A line being filled; its width and whether it holds more than blanks are kept as atoms come.
struct LineInProgress {
  std::vector<Atom> atoms;
  double width = 0;
  bool hasContent = false;

  void Push(Atom const& atom) {
    atoms.push_back(atom);
    width += atom.advance;
    // Once hasContent is set it stays set; blanks and breaks never set it.
    hasContent = hasContent || (!atom.IsBlank() && !atom.IsBreak());
  }
  void DropTrailingBlanks() {
    while (!atoms.empty() && atoms.back().IsBlank()) {
      width -= atoms.back().advance;
      atoms.pop_back();
    }
  }
  // Moves the atoms after the last blank that follows some content to a new line; the new line
  // is empty when there is no such blank.
  LineInProgress SplitAtLastBlank() {
    LineInProgress rest;
    auto blank = std::find_if(atoms.rbegin(), atoms.rend(), [](Atom const& a) { return a.IsBlank(); });
    bool contentBefore =
        std::find_if(blank, atoms.rend(), [](Atom const& a) { return !a.IsBlank(); }) != atoms.rend();
    // Returns an empty line when there is no blank, or when only blanks come before the last
    // blank. Example: for "ab cd" the last blank is at index 2 with content before it. "cd" moves
    // to the new line, its two advances are taken off this width, and the blank stays here for
    // DropTrailingBlanks to remove.
    if (blank == atoms.rend() || !contentBefore) return rest;
    for (auto at = blank.base(); at != atoms.end(); ++at) rest.Push(*at);
    width -= rest.width;
    atoms.erase(blank.base(), atoms.end());
    return rest;
  }
};

// Splits a paragraph into lines of atoms; `available(lineIndex)` is the wrap width of a line.
template <class Available>
std::vector<std::vector<Atom>> BreakLines(std::vector<Atom> const& atoms, Available available) {
  std::vector<std::vector<Atom>> lines;
  LineInProgress line;
  auto tooWide = [&](LineInProgress const& candidate, double extra) {
    // The small relative tolerance stops a line whose width equals the wrap width, give or take
    // rounding, from counting as too wide. An infinite available width never wraps.
    return candidate.width + extra > available(lines.size()) * (1 + 1e-12);
  };
  auto finish = [&](LineInProgress next) {
    line.DropTrailingBlanks();
    lines.push_back(std::move(line.atoms));
    line = std::move(next);
  };
  for (Atom const& atom : atoms) {
    // A break ends the line at once and stays as its last atom; blanks before the break are not
    // dropped.
    if (atom.IsBreak()) {
      line.Push(atom);
      lines.push_back(std::move(line.atoms));
      line = LineInProgress();
      continue;
    }
    // Only a non-blank character can push the line to wrap, and only when the line already has
    // content. A single character wider than the line therefore stays on it, and blanks past the
    // edge stay until finish drops them.
    if (!atom.IsBlank() && line.hasContent && tooWide(line, atom.advance)) {
      finish(line.SplitAtLastBlank());
      // A carried word that still does not fit is split before this character.
      if (line.hasContent && tooWide(line, atom.advance)) finish(LineInProgress());
    }
    line.Push(atom);
  }
  // The last line is always pushed, so an empty paragraph, or one that ends in a break, still
  // yields one empty line.
  lines.push_back(std::move(line.atoms));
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
  // Folds the five columns into three: left and left margin become 0, centre becomes 1, and the
  // rest become 2. For example, a value of 7 gives 7/3 = 2, which is centre, and row 7%3 = 1.
  return column <= 1 ? 0 : column == 2 ? 1 : 2;
}

int JustificationRow(TextElementJustification justification) {
  // Row 0, 1 or 2 decides how far the block is raised: not at all, by half its height, or by its
  // full height.
  return static_cast<int>(justification) % 3;
}

}  // namespace

TextBlockLayout TextBlock::GetLayout() const {
  TextBlockLayout layout;
  std::vector<ParagraphProperties const*> lineParagraph;
  std::vector<double> lineIndent;
  double documentWidth = m_properties.GetDocumentWidth();
  // Empty lines take the font height of the first run.
  double emptyLineHeight = GetFirstRunProperties().GetFontSize().y;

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
      if (lines[i].empty()) line.height = emptyLineHeight;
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
    // Lines stack downward from y = 0. Each baseline drops by the line's height, plus its
    // paragraph's line spacing before every line but the first. Example: heights 10 and 12 with
    // spacing 2 give baselines -10 and -24 and a block height of 24.
    if (i > 0) y -= lineParagraph[i]->GetLineSpacingValue();
    y -= line.height;
    line.baseline = y;
    switch (JustificationColumn(lineParagraph[i]->GetJustification())) {
      case 0:
        line.left = lineIndent[i];
        break;
      case 1:
        // Centred lines are centred in the space right of their indent, while right-aligned lines
        // ignore the indent.
        line.left = lineIndent[i] + (blockWidth - lineIndent[i] - line.width) / 2;
        break;
      default:
        line.left = blockWidth - line.width;
        break;
    }
  }
  double blockHeight = -y;

  // The first paragraph's justification places the whole block against the origin; the other
  // paragraphs only align their lines inside the block.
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
      // The script shift is a share of the run's unscaled font height.
      double shift = run.IsSuperScript() ? kScriptRaise * run.GetFontSize().y
                     : run.IsSubScript() ? -kScriptLower * run.GetFontSize().y
                                         : 0;
      piece.origin = DPoint2d::From(line.left + piece.origin.x, line.baseline + shift);
    }
  }
  // The range is the block's box after placement, from 0 to blockWidth across, and it leaves out
  // script shifts.
  layout.range.low = DPoint2d::From(dx, dy - blockHeight);
  layout.range.high = DPoint2d::From(dx + blockWidth, dy);
  return layout;
}

END_BENTLEY_DGNPLATFORM_NAMESPACE
