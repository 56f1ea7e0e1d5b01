// Layout of text blocks: wrapping, paragraphs, indentation, justification, fractions, scripts.

#include "TextBlockFixture.h"

namespace tessarine::test {
namespace {

using Lines = std::vector<std::wstring>;

// Each case gives the text, the document width counted in Courier New advances, and the lines
// LineTexts should return after layout.
struct WrapCase {
  const wchar_t* text;
  double widthInChars;  // 0: no wrapping
  Lines lines;
};

class TextWrapTest : public TextBlockTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(TextWrapTest, BreaksLinesAtTheDocumentWidth) {
  WrapCase const& c = GetParam();
  // Every character advances kA, so a width of 7 × kA holds "AAA BBB" exactly, blank included, and
  // "CCC" moves to the next line.
  TextBlockPtr block = Block(c.widthInChars * kA);
  block->AppendText(c.text);
  TextBlockLayout layout = block->GetLayout();
  EXPECT_EQ(LineTexts(layout), c.lines);
  // The bound is checked only when at least one character fits: with 0 nothing limits the lines,
  // and with 0.5 each one-character line is already wider than the document. The 1e-12 slack
  // absorbs rounding where seven added advances differ slightly from 7 × kA.
  if (c.widthInChars >= 1) {
    for (TextLayoutLine const& line : layout.lines)
      EXPECT_LE(line.width, c.widthInChars * kA * (1 + 1e-12)) << "line wider than the document";
  }
}

// "AA   BB" at 3 shows that the blanks at a break are dropped. A word longer than the width is
// split every 4 characters, and "AAA BBBBBB" first moves the long word to its own line, then
// splits it. "\r\n" forces a break, and wrapping then carries on in the new paragraph.
INSTANTIATE_TEST_SUITE_P(Cases, TextWrapTest,
                         ::testing::Values(WrapCase{L"AAA BBB CCC", 0, {L"AAA BBB CCC"}},
                                           WrapCase{L"AAA BBB CCC", 7, {L"AAA BBB", L"CCC"}},
                                           WrapCase{L"AAA BBB CCC", 11, {L"AAA BBB CCC"}},
                                           WrapCase{L"AAA BBB CCC", 3, {L"AAA", L"BBB", L"CCC"}},
                                           WrapCase{L"AA   BB", 3, {L"AA", L"BB"}},
                                           WrapCase{L"AAAAAAAAAA", 4, {L"AAAA", L"AAAA", L"AA"}},
                                           WrapCase{L"AAA BBBBBB", 4, {L"AAA", L"BBBB", L"BB"}},
                                           WrapCase{L"AB", 0.5, {L"A", L"B"}},
                                           WrapCase{L"AB CD\r\nEF GH", 2, {L"AB", L"CD", L"EF", L"GH"}}));

// Each of the four separators starts a paragraph, and each paragraph is one line of height kH with
// 5 units of spacing between lines.
TEST_F(TextBlockTest, ParagraphsStartAtCrLfLfAndCrAndStackByLineSpacing) {
  const double spacing = 5;
  TextBlockPtr block = Block(0, Paragraph(TextElementJustification::LeftTop, spacing));
  block->AppendText(L"AB\r\nCD\nEF\rGH");
  TextBlockLayout layout = block->GetLayout();
  ASSERT_EQ(block->GetParagraphs().size(), 4u);
  ASSERT_EQ(LineTexts(layout), (Lines{L"AB", L"CD", L"EF", L"GH"}));
  // With kH = 20 and spacing 5 the baselines are -20, -45, -70 and -95: each line adds kH, and
  // each line after the first adds the spacing as well.
  for (size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(layout.lines[i].baseline, -(i + 1.0) * kH - i * spacing);
  // The low y of -4 × 20 - 3 × 5 = -95 equals the last baseline. The high x is 2 kA, the width of
  // the widest line.
  EXPECT_EQ(layout.range,
            (TextBlockRange{DPoint2d::From(0, -4 * kH - 3 * spacing), DPoint2d::From(2 * kA, 0)}));
  // ToString writes every paragraph separator back as "\r\n", whichever form the text used.
  EXPECT_EQ(block->ToString(), L"AB\r\nCD\r\nEF\r\nGH");
}

// An explicit line break starts a new laid-out line but adds no paragraph, so "A" and "BC" share
// one paragraph.
TEST_F(TextBlockTest, LineBreakEndsTheLineButNotTheParagraph) {
  TextBlockPtr block = Block();
  block->AppendText(L"A");
  block->AppendLineBreak();
  block->AppendText(L"BC");
  EXPECT_EQ(block->GetParagraphs().size(), 1u);
  EXPECT_EQ(LineTexts(block->GetLayout()), (Lines{L"A", L"BC"}));
}

// The empty paragraph still takes a line of height kH, which pushes "B" down to the third baseline
// at -3 × 20 = -60.
TEST_F(TextBlockTest, EmptyParagraphKeepsItsLine) {
  TextBlockPtr block = Block();
  block->AppendText(L"A\r\n\r\nB");
  TextBlockLayout layout = block->GetLayout();
  ASSERT_EQ(LineTexts(layout), (Lines{L"A", L"", L"B"}));
  EXPECT_DOUBLE_EQ(layout.lines[2].baseline, -3 * kH);
}

// The document is 6 kA wide. The first-line indent leaves 5 kA, so "AAA BB" (6 characters) breaks
// after "AAA". The hanging indent leaves 4 kA for later lines, so "BB CCC" breaks too.
TEST_F(TextBlockTest, FirstLineAndHangingIndentPlaceAndNarrowTheLines) {
  ParagraphPropertiesPtr paragraph = Paragraph();
  IndentationDataPtr indentation = IndentationData::Create();
  indentation->SetFirstLineIndent(1 * kA);
  indentation->SetHangingIndent(2 * kA);
  paragraph->SetIndentation(*indentation);
  TextBlockPtr block = Block(6 * kA, paragraph);
  block->AppendText(L"AAA BB CCC");
  TextBlockLayout layout = block->GetLayout();
  // Line 1 has 5 characters of room, the others 4.
  ASSERT_EQ(LineTexts(layout), (Lines{L"AAA", L"BB", L"CCC"}));
  EXPECT_DOUBLE_EQ(layout.lines[0].left, 1 * kA);
  EXPECT_DOUBLE_EQ(layout.lines[1].left, 2 * kA);
  EXPECT_DOUBLE_EQ(layout.lines[2].left, 2 * kA);
  // The widest right edge is the third line's, 2 kA + 3 kA = 5 kA. The first line ends at only 1
  // kA + 3 kA.
  EXPECT_DOUBLE_EQ(layout.range.high.x, 5 * kA);
}

// After "A\r\n" the second paragraph exists but is still empty, so the new properties replace its
// own and are used for "C" as well. The first paragraph keeps no indent.
TEST_F(TextBlockTest, ParagraphPropertiesForAddApplyToTheEmptyCurrentParagraphAndLaterOnes) {
  TextBlockPtr block = Block();
  block->AppendText(L"A\r\n");
  ParagraphPropertiesPtr indented = Paragraph();
  IndentationDataPtr indentation = IndentationData::Create();
  indentation->SetHangingIndent(4 * kH);
  indented->SetIndentation(*indentation);
  block->SetParagraphPropertiesForAdd(*indented);
  block->AppendText(L"B\r\nC");
  auto const& paragraphs = block->GetParagraphs();
  ASSERT_EQ(paragraphs.size(), 3u);
  EXPECT_EQ(paragraphs[0].properties.GetIndentation().GetHangingIndent(), 0);
  EXPECT_EQ(paragraphs[1].properties.GetIndentation().GetHangingIndent(), 4 * kH);
  EXPECT_EQ(paragraphs[2].properties.GetIndentation().GetHangingIndent(), 4 * kH);
}

// The value is cast to TextElementJustification. The cases run from 0 to 14, and lowX and lowY
// give the expected low corner relative to the user origin.
struct JustificationCase {
  int value;
  double lowX, lowY;  // range of a one-line block "ABCD" (4 kA by kH)
};

class JustificationTest : public TextBlockTest, public ::testing::WithParamInterface<JustificationCase> {};

TEST_P(JustificationTest, PlacesTheBlockAroundTheUserOrigin) {
  JustificationCase const& c = GetParam();
  TextBlockPtr block = Block(0, Paragraph(static_cast<TextElementJustification>(c.value)));
  block->AppendText(L"ABCD");
  TextBlockRange range = block->GetNominalRange();
  EXPECT_DOUBLE_EQ(range.low.x, c.lowX);
  EXPECT_DOUBLE_EQ(range.low.y, c.lowY);
  EXPECT_DOUBLE_EQ(range.high.x - range.low.x, 4 * kA);
  EXPECT_DOUBLE_EQ(range.high.y - range.low.y, kH);
}

// Values 0–5 put the block to the right of the origin, 6–8 centre it (-2 kA is half of 4 kA), and
// 9–14 put it to the left. Within each group of three, low y steps through -kH, -kH/2 and 0: the
// block lies below, across or above the origin.
INSTANTIATE_TEST_SUITE_P(
    AllFifteen, JustificationTest,
    ::testing::Values(JustificationCase{0, 0, -kH}, JustificationCase{1, 0, -kH / 2},
                      JustificationCase{2, 0, 0}, JustificationCase{3, 0, -kH},
                      JustificationCase{4, 0, -kH / 2}, JustificationCase{5, 0, 0},
                      JustificationCase{6, -2 * kA, -kH}, JustificationCase{7, -2 * kA, -kH / 2},
                      JustificationCase{8, -2 * kA, 0}, JustificationCase{9, -4 * kA, -kH},
                      JustificationCase{10, -4 * kA, -kH / 2}, JustificationCase{11, -4 * kA, 0},
                      JustificationCase{12, -4 * kA, -kH}, JustificationCase{13, -4 * kA, -kH / 2},
                      JustificationCase{14, -4 * kA, 0}));

// Each line aligns on its own against the origin. Centred, the 4 kA line starts at -2 kA and the 2
// kA line at -1 kA; right-aligned, they start at -4 kA and -2 kA.
TEST_F(TextBlockTest, LinesOfACentredOrRightParagraphAlignInsideTheBlock) {
  for (auto [justification, firstLeft, secondLeft] :
       {std::tuple{TextElementJustification::CenterTop, -2 * kA, -1 * kA},
        std::tuple{TextElementJustification::RightBaseline, -4 * kA, -2 * kA}}) {
    TextBlockPtr block = Block(0, Paragraph(justification));
    block->AppendText(L"ABCD\r\nEF");
    TextBlockLayout layout = block->GetLayout();
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_DOUBLE_EQ(layout.lines[0].left, firstLeft);
    EXPECT_DOUBLE_EQ(layout.lines[1].left, secondLeft);
  }
}

// "AB" leaves 0.5 kA of the 2.5 kA width. The fraction is as wide as its longer part, the two
// characters of "16" at scaled size, so it cannot fit there.
TEST_F(TextBlockTest, StackedFractionIsOnePieceOfScaledCharactersNeverSplit) {
  TextBlockPtr block = Block(2.5 * kA);
  block->AppendText(L"AB");
  block->AppendStackedFraction(L"3", L"16", StackedFractionType::HorizontalBar,
                               StackedFractionAlignment::Top);
  block->AppendText(L"\"");
  TextBlockLayout layout = block->GetLayout();
  // The fraction is 2 × 0.45 kA wide: it does not fit after "AB" and moves whole.
  ASSERT_EQ(LineTexts(layout), (Lines{L"AB", L"3/16\""}));
  TextLayoutPiece const& fraction = layout.lines[1].pieces[0];
  EXPECT_EQ(fraction.node->fractionType, StackedFractionType::HorizontalBar);
  EXPECT_EQ(fraction.node->fractionAlignment, StackedFractionAlignment::Top);
  EXPECT_DOUBLE_EQ(fraction.width, 2 * kFractionScale * kA);
  EXPECT_DOUBLE_EQ(fraction.charSize.y, kFractionScale * kH);
  // The closing quote starts right where the fraction ends, on the same line.
  EXPECT_DOUBLE_EQ(layout.lines[1].pieces[1].origin.x, fraction.width);
  EXPECT_EQ(block->ToString(), L"AB3/16\"");
}

// A fraction with an empty numerator and denominator adds no node, so the block stays empty.
TEST_F(TextBlockTest, EmptyFractionAppendsNothing) {
  TextBlockPtr block = Block();
  block->AppendStackedFraction(L"", L"", StackedFractionType::HorizontalBar, StackedFractionAlignment::Top);
  EXPECT_TRUE(block->IsEmpty());
}

// The line height comes from the tallest run, the 2 kH "B", and with top justification its
// baseline sits at -2 kH.
TEST_F(TextBlockTest, ScriptsAreSmallerAndShiftedAndTheLineTakesItsTallestRun) {
  TextBlockPtr block = Block();
  block->AppendText(L"A");
  RunPropertiesPtr super = Run();
  super->SetIsSuperScript(true);
  block->SetRunPropertiesForAdd(*super);
  block->AppendText(L"2");
  RunPropertiesPtr sub = Run();
  sub->SetIsSubScript(true);
  block->SetRunPropertiesForAdd(*sub);
  block->AppendText(L"i");
  block->SetRunPropertiesForAdd(*Run(kW, 2 * kH));
  block->AppendText(L"B");
  TextBlockLayout layout = block->GetLayout();
  ASSERT_EQ(layout.lines.size(), 1u);
  TextLayoutLine const& line = layout.lines[0];
  ASSERT_EQ(line.pieces.size(), 4u);
  EXPECT_DOUBLE_EQ(line.height, 2 * kH);
  EXPECT_DOUBLE_EQ(line.baseline, -2 * kH);
  EXPECT_DOUBLE_EQ(line.pieces[1].origin.x, kA);
  EXPECT_DOUBLE_EQ(line.pieces[1].origin.y, line.baseline + kScriptRaise * kH);
  // The superscript advances kScriptScale × kA, so the subscript starts there. "B" then follows
  // both scaled advances.
  EXPECT_DOUBLE_EQ(line.pieces[2].origin.x, kA + kScriptScale * kA);
  EXPECT_DOUBLE_EQ(line.pieces[2].origin.y, line.baseline - kScriptLower * kH);
  EXPECT_DOUBLE_EQ(line.pieces[3].origin.x, kA + 2 * kScriptScale * kA);
}

// SetRunPropertiesForAdd copies the properties. Clearing bold on the caller's object afterwards
// leaves the block's copy bold, so "B" is still bold.
TEST_F(TextBlockTest, RunPropertiesAreCopiedWhenAppended) {
  TextBlockPtr block = Block();
  RunPropertiesPtr bold = Run();
  bold->SetIsBold(true);
  block->SetRunPropertiesForAdd(*bold);
  block->AppendText(L"A");
  bold->SetIsBold(false);
  block->AppendText(L"B");
  auto const& nodes = block->GetParagraphs()[0].nodes;
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_TRUE(nodes[0].properties.IsBold());
  EXPECT_TRUE(nodes[1].properties.IsBold()) << "the block keeps its own copy";
}

}  // namespace
}  // namespace tessarine::test
