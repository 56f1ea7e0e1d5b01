/*
 * Tests DrawCellText and its helpers, which turn a CAutoCell's text into a platform text block
 * inside a DrawTest fixture. The fixture's Draw starts a new cell, checks DrawCellText's return
 * value and hands back the last child's text block. Tests can therefore inspect the paragraphs and
 * nodes that were actually produced. The cases cover fraction detection and node splitting, and
 * how alignment, indent and orientation choose justification and origin. They also cover cells
 * with no room or no visible text, and size, colour, weight and wrap taken from font and options.
 * The rest cover per-character runs, rich-text paragraph levels, and fallbacks and error reports
 * for fonts and texts.
 */
#include "DrawFixture.h"
#include "app/model/drawing/CellText.h"
#include "app/model/drawing/Geometry.h"

#include <DgnPlatform/TextBlock.h>
#include <standin/Transcript.h>
#include <Mstn/MdlApi/msrmatrx.fdf>

namespace tessarine::test {
namespace {

using namespace Bentley::DgnPlatform;
using Bentley::DPoint3d;

// Examples fix the rule: one slash with digits before it and a digit or trailing inch mark after
// it passes. Leading slashes, second slashes, letters, decimal points, an inch mark right after
// the slash or before it, and no slash all fail. The failure message prints the text's length.
TEST(StackedFraction, DigitsAroundOneSlash) {
  struct Case {
    const wchar_t* text;
    bool expected;
  } cases[] = {{L"3/4", true},   {L"12/25", true},  {L"1/2\"", true}, {L"12/", true},
               {L"/12", false},  {L"1/2/3", false}, {L"a/b", false},  {L"1.5/2", false},
               {L"1/\"", false}, {L"1/", false},    {L"34", false},   {L"1\"/2", false}};
  for (const auto& c : cases) EXPECT_EQ(IsStackedFraction(c.text), c.expected) << std::wstring(c.text).size();
}

class CellText : public DrawTest {
 protected:
  // Draws the cell and returns its text block, or null when nothing was added.
  const TextBlock* Draw(const CAutoCell& cell, int expectedResult = 1) {
    NewCell();
    EXPECT_EQ(DrawCellText(cell, m_cell), expectedResult);
    // The last child is taken as the one this draw added; null means DrawCellText added nothing.
    return Children().empty() ? nullptr : Children().back()->textBlock.get();
  }
  // Flattens the nodes of all paragraphs in order; the pointers point into block and are only
  // valid while it exists.
  static std::vector<const TextNode*> Nodes(const TextBlock& block) {
    std::vector<const TextNode*> nodes;
    for (const auto& paragraph : block.GetParagraphs())
      for (const auto& node : paragraph.nodes) nodes.push_back(&node);
    return nodes;
  }
  // Renders a block as a compact string: fraction nodes as [numerator|denominator], every other
  // node as its text in parentheses, with no paragraph breaks shown.
  static std::wstring Describe(const TextBlock& block) {
    std::wstring out;
    for (const TextNode* node : Nodes(block)) {
      if (node->kind == TextNodeKind::Fraction)
        out += L"[" + node->numerator + L"|" + node->denominator + L"]";
      else
        out += L"(" + node->text + L")";
    }
    return out;
  }
};

// A text with no slash stays one node, spaces and all. Texts with a slash are trimmed and split at
// spaces, each gap becoming one " " node. Only the fraction-shaped words become fraction nodes,
// and an inch mark after a fraction becomes its own text node.
TEST_F(CellText, PlainTextsWithFractions) {
  struct Case {
    const wchar_t* text;
    const wchar_t* expected;
  } cases[] = {
      {L"1/2 inch", L"[1|2]( )(inch)"},
      {L"  3/4   x ", L"[3|4]( )(x)"},
      {L"5/8\"", L"[5|8](\")"},
      {L"12/ 1/2/3 a/b", L"(12/)( )(1/2/3)( )(a/b)"},
      {L"no  slash  here", L"(no  slash  here)"},
  };
  for (const auto& c : cases) {
    const TextBlock* block = Draw(MakeCell(1, 1, 0, 0, 80, 20, c.text));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(Describe(*block), c.expected);
  }
  // Every node drawn for "3/4" is checked for fraction type 2 and alignment 1.
  for (const TextNode* node : Nodes(*Draw(MakeCell(1, 1, 0, 0, 80, 20, L"3/4")))) {
    EXPECT_EQ(static_cast<int>(node->fractionType), 2);
    EXPECT_EQ(static_cast<int>(node->fractionAlignment), 1);
  }
}

// The cell at (10, 20) is 60 wide and 30 high, and its top is at -T, so lower positions are more
// negative. The x values show -4131 at the left margin, -4108 at the centre and -4152 at the right
// margin. Each indent level moves left-placed text right, and right-placed text left, by
// IndentWidth. The unknown vertical value 1 gives the same result as -4160.
TEST_F(CellText, HorizontalJustificationAndOrigin) {
  const double left = Options().LeftMargin, top = Options().TopMargin, indent = Options().IndentWidth;
  const double L = Uors(10), T = Uors(20), W = Uors(60), H = Uors(30);
  struct Case {
    int horizontal, vertical, indentLevel, justification;
    double x, y;
  } cases[] = {
      {-4131, -4160, 0, 0, L + left, -T - top},
      {-4131, -4108, 1, 1, L + left + indent, -T - H / 2},
      {-4131, -4107, 0, 2, L + left, -T - H + top},
      {-4108, -4160, 0, 6, L + W / 2, -T - top},
      {-4108, -4108, 0, 7, L + W / 2, -T - H / 2},
      {-4108, -4107, 0, 8, L + W / 2, -T - H + top},
      {-4152, -4160, 2, 12, L + W - left - 2 * indent, -T - top},
      {-4152, -4108, 0, 13, L + W - left, -T - H / 2},
      {-4152, 1, 0, 12, L + W - left, -T - top},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.justification);
    CAutoCell cell = MakeCell(1, 1, 10, 20, 60, 30, L"x");
    cell.SetHorizontalAlignment(c.horizontal);
    cell.SetVerticalAlignment(c.vertical);
    cell.SetIndent(c.indentLevel);
    const TextBlock* block = Draw(cell);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(static_cast<int>(block->GetParagraphs()[0].properties.GetJustification()), c.justification);
    EXPECT_DOUBLE_EQ(block->GetUserOrigin().x, c.x);
    EXPECT_DOUBLE_EQ(block->GetUserOrigin().y, c.y);
  }
}

// In these cells, 30 wide and 60 high, the turned justification swaps the roles of the horizontal
// and vertical alignment. The orientation angle must be +π/2 for xlUpward and -π/2 for xlDownward.
// Indent 3 is set in every case to show it has no effect on justification.
TEST_F(CellText, TurnedJustificationIgnoresTheIndent) {
  struct Case {
    int orientation, horizontal, vertical, justification;
  } cases[] = {
      {xlUpward, -4152, -4160, 14},   {xlUpward, -4152, -4108, 8},    {xlUpward, -4152, -4107, 2},
      {xlUpward, -4108, -4160, 13},   {xlUpward, -4108, -4107, 1},    {xlUpward, -4131, -4160, 12},
      {xlUpward, -4131, -4108, 6},    {xlUpward, -4131, -4107, 0},    {xlDownward, -4152, -4160, 0},
      {xlDownward, -4152, -4107, 12}, {xlDownward, -4108, -4108, 7},  {xlDownward, -4131, -4160, 2},
      {xlDownward, -4131, -4107, 14}, {xlUpward, -4108, -4108, 7},    {xlDownward, -4152, -4108, 6},
      {xlDownward, -4108, -4160, 1},  {xlDownward, -4108, -4107, 13}, {xlDownward, -4131, -4108, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.justification);
    CAutoCell cell = MakeCell(1, 1, 10, 20, 30, 60, L"x");
    cell.SetOrientation(c.orientation);
    cell.SetHorizontalAlignment(c.horizontal);
    cell.SetVerticalAlignment(c.vertical);
    cell.SetIndent(3);
    const TextBlock* block = Draw(cell);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(static_cast<int>(block->GetParagraphs()[0].properties.GetJustification()), c.justification);
    const Bentley::RotMatrix orientation = block->GetOrientation();
    EXPECT_NEAR(mdlRMatrix_toAngle(&orientation), c.orientation == xlUpward ? kPi / 2 : -kPi / 2, 1e-12);
  }
  // Origin check for an upward cell with indent 2: it sits at the plain left and top margins, with
  // no indent added.
  CAutoCell cell = MakeCell(1, 1, 10, 20, 30, 60, L"x");
  cell.SetOrientation(xlUpward);
  cell.SetVerticalAlignment(-4160);
  cell.SetIndent(2);
  const TextBlock* block = Draw(cell);
  EXPECT_DOUBLE_EQ(block->GetUserOrigin().x, Uors(10) + Options().LeftMargin);
  EXPECT_DOUBLE_EQ(block->GetUserOrigin().y, Uors(-20) - Options().TopMargin);
}

// Result 0 and no block where the margins leave no room: a 1-wide cell, a 10-wide cell once one
// indent level is added, and a 1-high cell.
TEST_F(CellText, NoRoomNoText) {
  CAutoCell narrow = MakeCell(1, 1, 0, 0, 1, 20, L"x");
  EXPECT_EQ(Draw(narrow, 0), nullptr);
  CAutoCell indented = MakeCell(1, 1, 0, 0, 10, 20, L"x");
  indented.SetIndent(1);
  EXPECT_EQ(Draw(indented, 0), nullptr);
  CAutoCell low = MakeCell(1, 1, 0, 0, 50, 1, L"x");
  EXPECT_EQ(Draw(low, 0), nullptr);
  // Turned text is placed without its indent: a narrow column of upward headings keeps them
  // although the margin and the indent together are wider than the column.
  CAutoCell turned = MakeCell(1, 1, 0, 0, 10, 40, L"x");
  turned.SetIndent(1);
  turned.SetOrientation(xlUpward);
  EXPECT_NE(Draw(turned, 1), nullptr);
  // A text of only spaces returns 1 yet adds no block, so a success result does not mean something
  // was drawn.
  CAutoCell blank = MakeCell(1, 1, 0, 0, 50, 20, L"   ");
  EXPECT_EQ(Draw(blank, 1), nullptr);
}

// With m_textWidth -1, the size's x is the 10000 height times TextWFactor. With TextClrOpt 2, the
// bold font takes BoldColorIndex 5 and BoldLineWeight 3. For this height, the underline offset is
// 2000 and the line spacing 7500. An unwrapped cell has no document width.
TEST_F(CellText, SizeColourWeightAndWrap) {
  CAutoCell cell = MakeCell(1, 1, 0, 0, 50, 20, L"x");
  cell.GetFont()->m_textHeight = 10000;
  cell.GetFont()->m_textWidth = -1;
  cell.GetFont()->m_bold = 1;
  Options().TextClrOpt = 2;
  Options().BoldColorIndex = 5;
  Options().RegularColorIndex = 300;
  Options().BoldLineWeight = 3;
  const TextBlock* block = Draw(cell);
  ASSERT_NE(block, nullptr);
  const RunProperties& run = Nodes(*block)[0]->properties;
  EXPECT_EQ(run.GetFontSize().x, 10000 * Options().TextWFactor);
  EXPECT_EQ(run.GetFontSize().y, 10000);
  EXPECT_EQ(run.GetColor(), 5u);
  EXPECT_EQ(run.GetUnderlineOffset(), 2000);
  EXPECT_TRUE(run.IsBold());
  EXPECT_EQ(Children().back()->symbology.weight, 3u);
  EXPECT_EQ(block->GetParagraphs()[0].properties.GetLineSpacingValue(), 7500);
  EXPECT_FALSE(block->GetProperties().HasDocumentWidth());

  // Once the font is not bold, the run colour is COLOR_BYLEVEL rather than RegularColorIndex 300.
  // Turning on wrap gives a document width equal to the cell width less the left margin and one
  // indent.
  cell.GetFont()->m_bold = 0;
  cell.SetWrap(1);
  cell.SetIndent(1);
  block = Draw(cell);
  EXPECT_EQ(Nodes(*block)[0]->properties.GetColor(), COLOR_BYLEVEL);
  EXPECT_DOUBLE_EQ(block->GetProperties().GetDocumentWidth(),
                   Uors(50) - Options().LeftMargin - Options().IndentWidth);
}

// Every run keeps its own look, the first one too: the cell's font carries no superscript, so a
// footnote mark that starts a text would otherwise come out at full size. Characters after the
// last run (a run list cut at its limit) are drawn in the cell's look rather than lost.
TEST_F(CellText, RunsKeepTheirOwnLookAndTheUncoveredTail) {
  // Runs set directly on the font end at 0 and 1, covering "A" and "B" of "AB tail". The uncovered
  // " tail" must come out as a third node without the second run's subscript. Size and colour come
  // from the cell's font, so both runs share them despite their different flags.
  CAutoCell cell = MakeCell(1, 1, 0, 0, 80, 20, L"");
  cell.SetText(L"AB tail");
  CCharFont first, second;
  first.m_text = L"A";
  first.m_endPosition = 0;
  first.m_textParams.exFlags.bold = 1;
  first.m_textParams.exFlags.superscript = 1;
  second.m_text = L"B";
  second.m_endPosition = 1;
  second.m_textParams.exFlags.subscript = 1;
  second.m_textParams.flags.slant = 1;
  cell.GetFont()->m_runs = {first, second};
  cell.GetFont()->m_color = 0x0000FF;
  const TextBlock* block = Draw(cell);
  ASSERT_NE(block, nullptr);
  const auto nodes = Nodes(*block);
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_EQ(nodes[0]->text, L"A");
  EXPECT_TRUE(nodes[0]->properties.IsBold());
  EXPECT_TRUE(nodes[0]->properties.IsSuperScript());
  EXPECT_EQ(nodes[1]->text, L"B");
  EXPECT_TRUE(nodes[1]->properties.IsSubScript());
  EXPECT_TRUE(nodes[1]->properties.IsItalic());
  EXPECT_FALSE(nodes[1]->properties.IsBold());
  EXPECT_EQ(nodes[1]->properties.GetFontSize(), nodes[0]->properties.GetFontSize());
  EXPECT_EQ(nodes[1]->properties.GetColor(), nodes[0]->properties.GetColor());
  EXPECT_EQ(nodes[2]->text, L" tail");
  EXPECT_FALSE(nodes[2]->properties.IsSubScript());
}

TEST_F(CellText, TheUncoveredTailIsCountedInUtf16Units) {
  // U+1F600 takes two UTF-16 units, so a run over it ends at position 1.
  CAutoCell cell = MakeCell(1, 1, 0, 0, 80, 20, L"");
  // With the run ending at unit 1, it covers exactly the emoji's two units and leaves " tail".
  // Counting characters instead would pull the space into the run and leave "tail".
  cell.SetText(L"\U0001F600 tail");
  CCharFont face;
  face.m_text = L"\U0001F600";
  face.m_endPosition = 1;
  face.m_textParams.exFlags.bold = 1;
  cell.GetFont()->m_runs = {face};
  const TextBlock* block = Draw(cell);
  ASSERT_NE(block, nullptr);
  const auto nodes = Nodes(*block);
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes[0]->text, L"\U0001F600");
  EXPECT_EQ(nodes[1]->text, L" tail");
}

TEST_F(CellText, ParagraphIndentLevelsIndentTheirParagraphs) {
  CAutoCell cell = MakeCell(1, 1, 0, 0, 80, 40, L"");
  // Each run's description sits between U+0002 and U+0003 before its text; the first carries h1, a
  // paragraph indent level, and the second carries none.
  cell.SetText(
      L"\x0002"
      L"Arial|b0|i0|u0|h1\x0003\x2022 item\r\n\x0002"
      L"Arial|b0|i0|u0\x0003plain");
  // h is the font height: level 1 is expected to give a hanging indent of 4 * h with no first-line
  // indent, while the plain paragraph gets none.
  const double h = cell.GetFont()->m_textHeight;
  const TextBlock* block = Draw(cell);
  ASSERT_NE(block, nullptr);
  const auto& paragraphs = block->GetParagraphs();
  ASSERT_GE(paragraphs.size(), 2u);
  // The first run's level indents the first paragraph too, like the bullets that follow it.
  EXPECT_EQ(paragraphs[0].properties.GetIndentation().GetFirstLineIndent(), 0);
  EXPECT_EQ(paragraphs[0].properties.GetIndentation().GetHangingIndent(), 4 * h);
  EXPECT_EQ(paragraphs.back().properties.GetIndentation().GetHangingIndent(), 0);
  // The block's plain text holds only the run texts: the markup is removed and the line break
  // kept.
  EXPECT_EQ(block->ToString(), L"\x2022 item\r\nplain");
}

// Font number 4000 is not expected to exist in the design file, so the run must be drawn with the
// active font number.
TEST_F(CellText, AFontNumberTheFileDoesNotKnowDrawsInTheActiveFont) {
  CAutoCell cell = MakeCell(1, 1, 0, 0, 80, 20, L"");
  cell.SetText(L"AB");
  CCharFont run;
  run.m_text = L"AB";
  run.m_endPosition = 1;
  run.m_textParams.font = 4000;
  cell.GetFont()->m_runs = {run};
  const TextBlock* block = Draw(cell);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(static_cast<std::int32_t>(Nodes(*block)[0]->properties.GetFontNumber()), GetActiveFontNumber());
}

// A 0 text height makes the platform refuse the text. Draw expects result 0 and no block. The
// transcript must then hold a line naming the cell as $C$2 (row 2, column 3 as passed to
// MakeCell), followed by its text.
TEST_F(CellText, ATextThePlatformRefusesIsReportedPerCell) {
  standin::TranscriptClear();
  CAutoCell cell = MakeCell(2, 3, 0, 0, 80, 20, L"x y");
  cell.GetFont()->m_textHeight = 0;
  EXPECT_EQ(Draw(cell, 0), nullptr);
  bool reported = false;
  for (const auto& line : standin::TranscriptLines())
    reported |= line.find(L"Can't create text element: $C$2, x y.") != std::wstring::npos;
  EXPECT_TRUE(reported);
}

// The same cell with a 31-character face name gives result 0 with UseFontOpt 1 and 1 with
// UseFontOpt 0. Each call builds fresh run properties from the active text style and model.
TEST_F(CellText, FaceNamesAreCutAt31Characters) {
  Options().UseFontOpt = 1;
  CAutoCell cell = MakeCell(1, 1, 0, 0, 80, 20, L"x");
  cell.GetFont()->m_name = std::wstring(31, L'Q');
  EXPECT_EQ(SetCellRunFont(*RunProperties::Create(*DgnTextStyle::GetActive(),
                                                  *Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelP()),
                           cell),
            0);
  Options().UseFontOpt = 0;
  EXPECT_EQ(SetCellRunFont(*RunProperties::Create(*DgnTextStyle::GetActive(),
                                                  *Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelP()),
                           cell),
            1);
}

}  // namespace
}  // namespace tessarine::test
