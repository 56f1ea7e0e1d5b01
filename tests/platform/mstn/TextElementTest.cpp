// Run properties from the active text style, and text elements made from text blocks.

#include <cmath>

#include "DgnPlatform/TextHandlers.h"
#include "TextBlockFixture.h"

namespace tessarine::test {
namespace {

// The style is saved under a new name and made active before the run is created, so the run is
// built from these values rather than the file's default style. The font size is (width, height) =
// (7, 9). Bold was never set on the style and must come out false. The font number must equal the
// style's own.
TEST_F(TextBlockTest, RunPropertiesTakeWhatTheyDoNotSetFromTheStyle) {
  DgnTextStyle style = m_file.GetActiveTextStyle();
  style.name = L"Notes";
  style.width = 7;
  style.height = 9;
  style.isItalic = true;
  style.color = 3;
  m_file.SaveTextStyle(style);
  ASSERT_TRUE(m_file.SetActiveTextStyle(L"Notes"));
  RunPropertiesPtr run = RunProperties::Create(m_file.GetActiveTextStyle(), m_model);
  EXPECT_EQ(run->GetFontSize(), DPoint2d::From(7, 9));
  EXPECT_TRUE(run->IsItalic());
  EXPECT_FALSE(run->IsBold());
  EXPECT_EQ(run->GetColor(), 3u);
  EXPECT_EQ(run->GetFontNumber(), style.fontNumber);
}

// Setting a font registers it in the file's font map. The number the map gives back for Arial must
// be the one the run now carries.
TEST_F(TextBlockTest, SettingAFontGivesItANumberInTheDesignFile) {
  RunPropertiesPtr run = Run();
  run->SetFont(DgnFont(L"Arial", DgnFontType::TrueType));
  UInt32 number = 0;
  ASSERT_EQ(m_file.GetDgnFontMapR().GetFontNumber(number, DgnFont(L"Arial", DgnFontType::TrueType), false),
            SUCCESS);
  EXPECT_EQ(run->GetFontNumber(), number);
  EXPECT_STREQ(run->GetFont().GetName(), L"Arial");
}

// Setting either flag clears the other, so the later call wins. After super then sub, only sub
// holds. Setting super again turns sub off.
TEST_F(TextBlockTest, SuperscriptAndSubscriptExcludeEachOther) {
  RunPropertiesPtr run = Run();
  run->SetIsSuperScript(true);
  run->SetIsSubScript(true);
  EXPECT_FALSE(run->IsSuperScript());
  EXPECT_TRUE(run->IsSubScript());
  run->SetIsSuperScript(true);
  EXPECT_FALSE(run->IsSubScript());
}

// A single line becomes a TEXT_ELM, and a paragraph break makes a TEXT_NODE_ELM. With one
// paragraph, "AB CD" becomes a node only when the block has a document width of 2 * kW. So there
// the width decides the type, not the text.
TEST_F(TextBlockTest, CreateElementMakesATextOrATextNode) {
  struct Case {
    const wchar_t* text;
    double documentWidth;
    MSElementTypes type;
  };
  for (Case c : {Case{L"AB", 0, TEXT_ELM}, Case{L"AB\r\nC", 0, TEXT_NODE_ELM},
                 Case{L"AB CD", 2 * kW, TEXT_NODE_ELM}}) {
    TextBlockPtr block = Block(c.documentWidth);
    block->AppendText(c.text);
    EditElementHandle eeh;
    ASSERT_EQ(TextHandlerBase::CreateElement(eeh, nullptr, *block), TEXTBLOCK_TO_ELEMENT_RESULT_Success);
    EXPECT_EQ(eeh.GetElementType(), c.type) << c.text;
  }
}

// The element takes its colour 3 from the block's first run and its weight 4 from the active
// settings. It holds its own copy of the block, so "B", appended after CreateElement, does not
// reach it.
TEST_F(TextBlockTest, TextElementKeepsACopyOfTheBlockAndTheFirstRunsColour) {
  m_file.GetActiveSettingsR().weight = 4;
  RunPropertiesPtr red = Run();
  red->SetColor(3);
  TextBlockPtr block = Block();
  block->SetRunPropertiesForAdd(*red);
  block->AppendText(L"A");
  EditElementHandle eeh;
  ASSERT_EQ(TextHandlerBase::CreateElement(eeh, nullptr, *block), TEXTBLOCK_TO_ELEMENT_RESULT_Success);
  block->AppendText(L"B");
  MSElementDescrCP descr = eeh.GetElementDescrCP();
  EXPECT_EQ(descr->symbology.color, 3u);
  EXPECT_EQ(descr->symbology.weight, 4u);
  EXPECT_EQ(descr->textBlock->ToString(), L"A");
  EXPECT_FALSE(descr->is3d);
}

// An element keeps what its text shows, not what the block was set to take next: a copy of its
// block goes on in the run and paragraph look its content ends with.
TEST_F(TextBlockTest, TextElementsBlockGoesOnInTheLookItsContentEndsWith) {
  RunPropertiesPtr red = Run(), blue = Run();
  red->SetColor(3);
  blue->SetColor(1);
  // The block starts in CenterMiddle. The blue run and the RightTop paragraph are set only after
  // "A", so no content uses them.
  TextBlockPtr block = Block(0, Paragraph(TextElementJustification::CenterMiddle));
  block->SetRunPropertiesForAdd(*red);
  block->AppendText(L"A");
  block->SetRunPropertiesForAdd(*blue);
  block->SetParagraphPropertiesForAdd(*Paragraph(TextElementJustification::RightTop));
  EditElementHandle eeh;
  ASSERT_EQ(TextHandlerBase::CreateElement(eeh, nullptr, *block), TEXTBLOCK_TO_ELEMENT_RESULT_Success);

  // Copy-constructing a TextBlock carries over its for-add settings unchanged, here the blue
  // colour 1.
  EXPECT_EQ(TextBlock(*block).GetRunPropertiesForAdd().GetColor(), 1u) << "a block's own copy takes all";

  TextBlock kept(*eeh.GetElementDescrCP()->textBlock);
  // The element's copy equals the block even though their for-add run properties differ (3 against
  // 1). Equality therefore does not look at those.
  EXPECT_TRUE(kept == *block);
  EXPECT_EQ(kept.GetFirstRunProperties().GetColor(), 3u);
  // The element's copy continues in red, the colour of its last content. The blue that the block
  // was set to take next is dropped.
  EXPECT_EQ(kept.GetRunPropertiesForAdd().GetColor(), 3u);
  kept.AppendText(L"B\r\nC");
  ASSERT_EQ(kept.GetParagraphs().size(), 2u);
  EXPECT_EQ(kept.GetParagraphs()[0].nodes.back().properties.GetColor(), 3u);
  // The paragraph opened by "\r\n" takes CenterMiddle, the justification of the existing content.
  // It does not take the RightTop that was set for adding.
  EXPECT_EQ(kept.GetParagraphs()[1].properties.GetJustification(), TextElementJustification::CenterMiddle);
  EXPECT_EQ(kept.GetParagraphs()[1].nodes.back().properties.GetColor(), 3u);
  EXPECT_EQ(kept.ToString(), L"AB\r\nC");
}

// An empty block gives Empty. A zero width, a negative height and a NaN height each give Error.
TEST_F(TextBlockTest, CreateElementRefusesEmptyBlocksAndUndrawableSizes) {
  EditElementHandle eeh;
  EXPECT_EQ(TextHandlerBase::CreateElement(eeh, nullptr, *Block()), TEXTBLOCK_TO_ELEMENT_RESULT_Empty);
  for (DPoint2d size : {DPoint2d::From(0, kH), DPoint2d::From(kW, -1), DPoint2d::From(kW, std::nan(""))}) {
    TextBlockPtr block = Block();
    block->SetRunPropertiesForAdd(*Run(size.x, size.y));
    block->AppendText(L"A");
    EXPECT_EQ(TextHandlerBase::CreateElement(eeh, nullptr, *block), TEXTBLOCK_TO_ELEMENT_RESULT_Error);
  }
  EXPECT_FALSE(eeh.IsValid()) << "a failure leaves the handle as it was";
}

// Each of origin, orientation and appended content, changed alone on a freshly built twin, must
// break equality.
TEST_F(TextBlockTest, EqualityCoversContentOriginAndOrientation) {
  auto build = [&] {
    TextBlockPtr block = Block();
    block->AppendText(L"A");
    block->AppendStackedFraction(L"1", L"2", StackedFractionType::HorizontalBar,
                                 StackedFractionAlignment::Top);
    return block;
  };
  TextBlockPtr a = build(), b = build();
  EXPECT_TRUE(*a == *b);
  b->SetUserOrigin(DPoint3d::From(1, 0));
  EXPECT_FALSE(*a == *b);
  b = build();
  // A rotation of 1.0 radian about axis index 2 is enough to make the blocks differ.
  b->SetOrientation(RotMatrix::FromAxisAndRotationAngle(2, 1.0));
  EXPECT_FALSE(*a == *b);
  b = build();
  b->AppendText(L"x");
  EXPECT_FALSE(*a == *b);
}

}  // namespace
}  // namespace tessarine::test
