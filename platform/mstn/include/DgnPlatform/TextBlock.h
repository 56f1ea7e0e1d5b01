#pragma once
// A text block: paragraphs of runs (text, stacked fractions, line breaks), each run with its own
// run properties, placed at a user origin by its justification and turned by its orientation.
//
// Layout, in the block's own frame (x right, y up, before the orientation):
// - every character advances by its glyph's advance in the face that measures its run's font
//   and style (DgnFontManager::GetMeasuringFamily). The text height is the height of capitals,
//   so the em is the height over kCapitalHeightPerEm, and the font width stretches the glyphs
//   by width / height: an advance of a ems takes a × width / kCapitalHeightPerEm. A superscript
//   or subscript character is measured at kScriptScale of the width; a stacked fraction
//   advances by the wider of its numerator and denominator measured at kFractionScale of it;
// - lines wrap at the document width, after a blank when the line has one, else between
//   characters; the blanks at a wrap are dropped; a fraction is never split;
// - a paragraph's first line starts at its first-line indent, its further lines at its hanging
//   indent; the wrap width is the document width less that indent;
// - a line is as high as its tallest run; the next line's top lies the line spacing of its
//   paragraph below the line's bottom; the baseline is the bottom of the line;
// - each line is aligned in the block (left, centre, right) by its paragraph's justification,
//   and the block is placed so that the user origin is at the point the first paragraph's
//   justification names (left/centre/right by top/middle/baseline of the block's range).

#include <memory>
#include <vector>

#include "DgnPlatform/ParagraphProperties.h"
#include "DgnPlatform/RunProperties.h"
#include "DgnPlatform/TextBlockProperties.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

enum class StackedFractionType : Int32 { None = 0, NoBar = 1, HorizontalBar = 2, DiagonalBar = 3 };
enum class StackedFractionAlignment : Int32 { None = 0, Top = 1, Center = 2, Bottom = 3 };

// The height of capitals in ems: that of Arial, 1467 of its 2048 units.
constexpr double kCapitalHeightPerEm = 1467.0 / 2048.0;
constexpr double kScriptScale = 0.6;     // size of a superscript or subscript character
constexpr double kScriptRaise = 0.4;     // superscript baseline above the line's, times the height
constexpr double kScriptLower = 0.2;     // subscript baseline below the line's, times the height
constexpr double kFractionScale = 0.45;  // size of a fraction's numerator and denominator

enum class TextNodeKind { Text, Fraction, LineBreak };

// One appended piece of a paragraph. Text never holds a line or paragraph break.
struct TextNode {
  TextNodeKind kind = TextNodeKind::Text;
  RunProperties properties;
  WString text;  // Text
  WString numerator;
  WString denominator;
  StackedFractionType fractionType = StackedFractionType::None;
  StackedFractionAlignment fractionAlignment = StackedFractionAlignment::None;

  static TextNode MakeText(RunPropertiesCR properties, WString text);
  static TextNode MakeFraction(RunPropertiesCR properties, WString numerator, WString denominator,
                               StackedFractionType type, StackedFractionAlignment alignment);
  static TextNode MakeLineBreak(RunPropertiesCR properties);
  bool operator==(TextNode const&) const = default;
};

struct TextParagraph {
  ParagraphProperties properties;
  std::vector<TextNode> nodes;
  bool operator==(TextParagraph const&) const = default;
};

// A laid-out piece of one line: text of one run, or one stacked fraction. Coordinates are in
// the block's frame relative to the user origin, before the orientation.
struct TextLayoutPiece {
  TextNode const* node = nullptr;  // what it shows (for a Text node, `text` is a part of it)
  WString text;
  DPoint2d origin;    // left end of the baseline
  DPoint2d charSize;  // font width and height the piece is drawn at (scripts and fractions scaled)
  double width = 0;   // advance of the whole piece
};

struct TextLayoutLine {
  std::vector<TextLayoutPiece> pieces;
  double left = 0;      // where the line starts
  double width = 0;     // its advance, blanks at a wrap excluded
  double baseline = 0;  // y of its baseline
  double height = 0;
};

struct TextBlockRange {
  DPoint2d low;
  DPoint2d high;
  bool operator==(TextBlockRange const&) const = default;
};

struct TextBlockLayout {
  std::vector<TextLayoutLine> lines;
  TextBlockRange range;  // around every line's box, relative to the user origin
};

class TextBlock {
  struct ContentOnly {};

 public:
  static TextBlockPtr Create(TextBlockPropertiesCR blockProperties, ParagraphPropertiesCR paragraphProperties,
                             RunPropertiesCR runProperties, DgnModelR model);
  TextBlock(TextBlockPropertiesCR blockProperties, ParagraphPropertiesCR paragraphProperties,
            RunPropertiesCR runProperties, DgnModelR model);
  TextBlock(TextBlock const& other);
  // The content alone, without what appending needs, for a text element to keep.
  TextBlock(TextBlock const& other, ContentOnly);

  void SetProperties(TextBlockPropertiesCR properties) { m_properties = properties; }
  TextBlockPropertiesCR GetProperties() const { return m_properties; }
  void SetUserOrigin(DPoint3d const& origin) { m_userOrigin = origin; }
  DPoint3d GetUserOrigin() const { return m_userOrigin; }
  void SetOrientation(RotMatrix const& orientation) { m_orientation = orientation; }
  RotMatrix GetOrientation() const { return m_orientation; }

  // What later appends take. Paragraph properties apply to the paragraphs started afterwards,
  // and to the current one while it is still empty. A block that a text element keeps goes on
  // in the look its content ends with.
  void SetRunPropertiesForAdd(RunPropertiesCR properties) { Appending().run = properties; }
  RunPropertiesCR GetRunPropertiesForAdd() const;
  void SetParagraphPropertiesForAdd(ParagraphPropertiesCR properties);

  // Appends text; CR LF, a lone LF and a lone CR each end the paragraph.
  void AppendText(WCharCP text);
  // Nothing is appended when both parts are empty.
  void AppendStackedFraction(WCharCP numerator, WCharCP denominator, StackedFractionType type,
                             StackedFractionAlignment alignment);
  void AppendLineBreak();
  void AppendParagraphBreak();

  bool IsEmpty() const { return !m_hasContent; }
  // The text as typed: fractions as "numerator/denominator", breaks as CR LF.
  WString ToString() const;
  std::vector<TextParagraph> const& GetParagraphs() const { return m_paragraphs; }
  // Those of the first run, or while the block is empty those it was created with.
  RunPropertiesCR GetFirstRunProperties() const;
  DgnModelP GetDgnModelP() const { return m_model; }

  // The layout of the current content (computed on each call).
  TextBlockLayout GetLayout() const;
  TextBlockRange GetNominalRange() const { return GetLayout().range; }

  // Compares content, properties, origin and orientation; the model is not compared.
  bool operator==(TextBlock const& other) const;

 private:
  friend class TextHandlerBase;

  // What only appending needs. A block an element keeps has none (every text of a drawing costs
  // its content alone) until it is appended to, when it is made from how the content ends.
  struct AppendState {
    RunProperties createdRun;  // the first run's properties while the block is empty
    RunProperties run;
    ParagraphProperties paragraph;
  };

  DgnModelP m_model;
  TextBlockProperties m_properties;
  std::unique_ptr<AppendState> m_append;
  std::vector<TextParagraph> m_paragraphs;
  DPoint3d m_userOrigin;
  RotMatrix m_orientation;
  bool m_hasContent = false;

  AppendState& Appending();
  RunPropertiesCR LastRun() const;
  void AppendNode(TextNode node);
  void StartParagraph();
};

typedef TextBlock const& TextBlockCR;
typedef TextBlock& TextBlockR;

END_BENTLEY_DGNPLATFORM_NAMESPACE
