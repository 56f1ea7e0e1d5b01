// Text measured with the advance widths of its font: Arial, Times New Roman, Courier New, Calibri
// and Cambria by their metric-compatible faces, every other font by the fallback face, and the
// width factor. Expected advances are the fonts' published widths in units of a 2048-unit em
// (Cambria's, published in a 1000-unit em, scaled to it).

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "DgnPlatform/DgnSvgRenderer.h"
#include "DgnPlatform/TextHandlers.h"
#include "TextBlockFixture.h"
#include "support/FreshSimHome.h"

namespace tessarine::test {
namespace {

using Lines = std::vector<std::wstring>;

class TextMetricsTest : public TextBlockTest {
 protected:
  RunPropertiesPtr RunIn(const wchar_t* font, bool bold = false, double width = kW, double height = kH,
                         DgnFontType type = DgnFontType::TrueType) {
    RunPropertiesPtr run = Run(width, height);
    run->SetFont(DgnFont(font, type));
    run->SetIsBold(bold);
    return run;
  }
  TextBlockPtr BlockOf(RunPropertiesCR run, double documentWidth = 0,
                       TextElementJustification justification = TextElementJustification::LeftTop) {
    TextBlockPropertiesPtr properties = TextBlockProperties::Create(m_model);
    properties->SetDocumentWidth(documentWidth);
    return TextBlock::Create(*properties, *Paragraph(justification), run, m_model);
  }
  double WidthOf(RunPropertiesCR run, const wchar_t* text) {
    TextBlockPtr block = BlockOf(run);
    block->AppendText(text);
    TextBlockLayout layout = block->GetLayout();
    EXPECT_EQ(layout.lines.size(), 1u);
    return layout.lines.empty() ? 0 : layout.lines[0].width;
  }
};

struct AdvanceCase {
  const wchar_t* font;
  bool bold;
  const wchar_t* text;
  double units;  // sum of the characters' advances in the font's 2048-unit em
  const char* family;
};

class AdvanceTest : public TextMetricsTest, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(AdvanceTest, EachCharacterAdvancesByItsFontsWidth) {
  AdvanceCase const& c = GetParam();
  EXPECT_NEAR(WidthOf(*RunIn(c.font, c.bold), c.text), c.units * kUnit, 1e-9);
  EXPECT_EQ(DgnFontManager::GetMeasuringFamily(DgnFont(c.font, DgnFontType::TrueType), c.bold, false),
            c.family);
}

INSTANTIATE_TEST_SUITE_P(
    PublishedWidths, AdvanceTest,
    ::testing::Values(
        AdvanceCase{L"Arial", false, L"W", 1933, "Liberation Sans"},
        AdvanceCase{L"Arial", false, L"i", 455, "Liberation Sans"},
        AdvanceCase{L"Arial", false, L"A i", 1366 + 569 + 455, "Liberation Sans"},
        AdvanceCase{L"arial", false, L"0123", 4 * 1139, "Liberation Sans"},
        AdvanceCase{L"Arial", true, L"iA", 569 + 1479, "Liberation Sans"},
        AdvanceCase{L"Times New Roman", false, L" iWA", 512 + 569 + 1933 + 1479, "Liberation Serif"},
        AdvanceCase{L"Courier New", false, L"iW .", 4 * 1229, "Liberation Mono"},
        AdvanceCase{L"Calibri", false, L"#0 W", 1020 + 1038 + 463 + 1822, "Carlito"},
        AdvanceCase{L"calibri", true, L"Wi", 1856 + 503, "Carlito"},
        AdvanceCase{L"Cambria", false, L"#0Wi", (619 + 517 + 889 + 277) * 2048.0 / 1000, "Caladea"}));

// A Chinese, Japanese or Korean face the workstation lacks, named in Latin letters or in its own
// script, draws its Latin letters with Noto Sans CJK JP, whose advances are published in a
// 1000-unit em: "W" 878 ("W" bold 915), "i" 275, "0" 555, the space 224.
INSTANTIATE_TEST_SUITE_P(
    CjkFaces, AdvanceTest,
    ::testing::Values(AdvanceCase{L"SimSun", false, L"Wi", (878 + 275) * 2.048, "Noto Sans CJK JP"},
                      AdvanceCase{L"\u5b8b\u4f53", false, L"0 0", (555 + 224 + 555) * 2.048,
                                  "Noto Sans CJK JP"},
                      AdvanceCase{L"MS PGothic", true, L"Wi", (915 + 304) * 2.048, "Noto Sans CJK JP"},
                      AdvanceCase{L"\uff2d\uff33 \uff30\u30b4\u30b7\u30c3\u30af", false, L"i", 275 * 2.048,
                                  "Noto Sans CJK JP"},
                      AdvanceCase{L"Malgun Gothic", false, L"W", 878 * 2.048, "Noto Sans CJK JP"}));

TEST_F(TextMetricsTest, OtherFontsAreMeasuredWithTheFallbackFace) {
  for (DgnFont font : {DgnFont(L"Tahoma", DgnFontType::TrueType), DgnFont(L"STANDARD", DgnFontType::Rsc),
                       DgnFont(L"Arial", DgnFontType::Shx)})
    EXPECT_EQ(DgnFontManager::GetMeasuringFamily(font, false, false), "DejaVu Sans") << font.GetName();
  EXPECT_EQ(DgnFontManager::GetMeasuringFamily(DgnFont(L"Arial Narrow", DgnFontType::TrueType), false, true),
            "Liberation Sans Narrow");
}

TEST_F(TextMetricsTest, CharacterTheFaceLacksTakesTheFallbackFacesAdvance) {
  // The check mark is in DejaVu Sans but not in Liberation Sans.
  double inArial = WidthOf(*RunIn(L"Arial"), L"\u2713");
  double inFallback = WidthOf(*RunIn(L"STANDARD", false, kW, kH, DgnFontType::Rsc), L"\u2713");
  EXPECT_GT(inArial, 0);
  EXPECT_DOUBLE_EQ(inArial, inFallback);
}

// As Windows falls back to a face that has the character, Chinese, Japanese and Korean
// characters that neither the font's face nor DejaVu Sans has are measured with Noto Sans CJK,
// whose ideographs and kana are a full em (2048 units), not with a missing glyph.
TEST_F(TextMetricsTest, CjkCharactersTakeTheCjkFacesAdvance) {
  for (const wchar_t* font : {L"Arial", L"Calibri", L"Tahoma"}) {
    EXPECT_NEAR(WidthOf(*RunIn(font), L"\u6f22\u5b57\u304b\u306a"), 4 * 2048 * kUnit, 1e-9) << font;
    EXPECT_NEAR(WidthOf(*RunIn(font, true), L"\u578b"), 2048 * kUnit, 1e-9) << font;
  }
}

TEST_F(TextMetricsTest, FontWidthStretchesTheAdvancesAndHeightLeavesThem) {
  double normal = WidthOf(*RunIn(L"Arial"), L"Wi");
  EXPECT_NEAR(normal, (1933 + 455) * kUnit, 1e-9);
  EXPECT_NEAR(WidthOf(*RunIn(L"Arial", false, 2 * kW, kH), L"Wi"), 2 * normal, 1e-9);
  EXPECT_NEAR(WidthOf(*RunIn(L"Arial", false, kW, 3 * kH), L"Wi"), normal, 1e-9);
}

struct ProportionalWrapCase {
  const wchar_t* text;
  double widthInUnits;
  Lines lines;
};

class ProportionalWrapTest : public TextMetricsTest,
                             public ::testing::WithParamInterface<ProportionalWrapCase> {};

TEST_P(ProportionalWrapTest, NarrowLettersShareALineThatWideOnesDoNot) {
  ProportionalWrapCase const& c = GetParam();
  TextBlockPtr block = BlockOf(*RunIn(L"Arial"), c.widthInUnits * kUnit);
  block->AppendText(c.text);
  EXPECT_EQ(LineTexts(block->GetLayout()), c.lines);
}

// 4000 units hold eight "i" (3640) but only two "W" (3866); "ii W" is 910 + 569 + 1933 = 3412
// and "i W i" 455 + 569 + 1933 + 569 + 455 = 3981.
INSTANTIATE_TEST_SUITE_P(Arial, ProportionalWrapTest,
                         ::testing::Values(ProportionalWrapCase{L"iiiiiiii", 4000, {L"iiiiiiii"}},
                                           ProportionalWrapCase{L"WWWWWW", 4000, {L"WW", L"WW", L"WW"}},
                                           ProportionalWrapCase{L"ii W ii W", 4000, {L"ii W", L"ii W"}},
                                           ProportionalWrapCase{L"i W i W", 4000, {L"i W i", L"W"}}));

TEST_F(TextMetricsTest, JustificationPlacesTheMeasuredWidth) {
  const double wi = (1933 + 455) * kUnit;
  for (auto [justification, lowX] : {std::pair{TextElementJustification::RightTop, -wi},
                                     std::pair{TextElementJustification::CenterMiddle, -wi / 2},
                                     std::pair{TextElementJustification::LeftBaseline, 0.0}}) {
    TextBlockPtr block = BlockOf(*RunIn(L"Arial"), 0, justification);
    block->AppendText(L"Wi");
    TextBlockRange range = block->GetNominalRange();
    EXPECT_NEAR(range.low.x, lowX, 1e-9);
    EXPECT_NEAR(range.high.x - range.low.x, wi, 1e-9);
  }
}

TEST_F(TextMetricsTest, FractionsAndScriptsAreMeasuredAtTheirScaledWidth) {
  RunPropertiesPtr arial = RunIn(L"Arial");
  TextBlockPtr block = BlockOf(*arial);
  block->AppendStackedFraction(L"3", L"16", StackedFractionType::HorizontalBar,
                               StackedFractionAlignment::Top);
  RunPropertiesPtr super = RunIn(L"Arial");
  super->SetIsSuperScript(true);
  block->SetRunPropertiesForAdd(*super);
  block->AppendText(L"2");
  TextBlockLayout layout = block->GetLayout();
  ASSERT_EQ(layout.lines.size(), 1u);
  ASSERT_EQ(layout.lines[0].pieces.size(), 2u);
  // Arial's digits all advance 1139: the wider part "16" is 2278.
  EXPECT_NEAR(layout.lines[0].pieces[0].width, kFractionScale * 2278 * kUnit, 1e-9);
  EXPECT_NEAR(layout.lines[0].pieces[1].width, kScriptScale * 1139 * kUnit, 1e-9);
  EXPECT_NEAR(layout.lines[0].width, (kFractionScale * 2278 + kScriptScale * 1139) * kUnit, 1e-9);
}

// Points the stand-in at other font folders for one test, and back at Debian's afterwards.
class FontFoldersTest : public TextMetricsTest {
 protected:
  std::filesystem::path m_folder = SimHome() / "fonts";
  void SetUp() override {
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    DgnFontManager::SetFontFileFolders({m_folder.string()});
  }
  void TearDown() override {
    DgnFontManager::SetFontFileFolders({});
    std::filesystem::remove_all(m_folder);
  }
};

TEST_F(FontFoldersTest, NoFontFileIsAClearErrorNamingThePackages) {
  TextBlockPtr block = BlockOf(*RunIn(L"Arial"));
  block->AppendText(L"Wi");
  try {
    block->GetLayout();
    ADD_FAILURE() << "measured without a font file";
  } catch (std::runtime_error const& error) {
    std::string message = error.what();
    EXPECT_NE(message.find("LiberationSans-Regular.ttf"), std::string::npos) << message;
    EXPECT_NE(message.find(m_folder.string()), std::string::npos) << message;
    EXPECT_NE(message.find("fonts-liberation"), std::string::npos) << message;
  }
}

TEST_F(FontFoldersTest, RenderingWithoutFontFilesReportsWhatIsMissing) {
  DgnFontManager::SetFontFileFolders({});
  TextBlockPtr block = BlockOf(*RunIn(L"Times New Roman"));
  block->AppendText(L"Wi");
  EditElementHandle text;
  ASSERT_EQ(TextHandlerBase::CreateElement(text, nullptr, *block), TEXTBLOCK_TO_ELEMENT_RESULT_Success);
  ASSERT_NE(m_model.AddElement(*text.GetElementDescrCP()), nullptr);
  DgnFontManager::SetFontFileFolders({m_folder.string()});
  std::string svg;
  WString error;
  EXPECT_EQ(DgnSvgRenderer::RenderModel(m_file, m_model, svg, error), ERROR);
  EXPECT_NE(error.find(L"LiberationSerif-Regular.ttf"), WString::npos);
  EXPECT_NE(error.find(L"fonts-dejavu-core"), WString::npos);
}

TEST_F(FontFoldersTest, AMissingMetricFaceFallsBackToDejaVu) {
  std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", m_folder / "DejaVuSans.ttf");
  EXPECT_EQ(DgnFontManager::GetMeasuringFamily(DgnFont(L"Arial", DgnFontType::TrueType), false, false),
            "DejaVu Sans");
  // Back on Debian's folders, Arial is measured with its own face again.
  DgnFontManager::SetFontFileFolders({});
  EXPECT_EQ(DgnFontManager::GetMeasuringFamily(DgnFont(L"Arial", DgnFontType::TrueType), false, false),
            "Liberation Sans");
}

}  // namespace
}  // namespace tessarine::test
