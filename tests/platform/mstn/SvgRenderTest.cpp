// Rendering design files to SVG: view fitting, symbology, fills and hatches, texts, rasters.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>

#include "DgnPlatform/DgnSvgRenderer.h"
#include "DgnPlatform/DisplayHandler.h"
#include "DgnPlatform/TextHandlers.h"
#include "SampleDrawing.h"
#include "TextLinePicture.h"
#include "support/FreshSimHome.h"

namespace tessarine::test {
namespace {

using namespace Bentley;
using namespace Bentley::DgnPlatform;

class SvgRenderTest : public ::testing::Test {
 protected:
  DgnFile m_file{L"render.dgn"};
  DgnModel& m_model = *m_file.GetDefaultModel();

  MSElementDescr& Add(MSElementDescr const& element) {
    ElementRefP added = m_model.AddElement(element);
    EXPECT_NE(added, nullptr);
    return *added->GetElementDescrP();
  }
  static MSElementDescr Line(double x1, double y1, double x2, double y2) {
    MSElementDescr line;
    line.type = LINE_ELM;
    line.points = {DPoint3d::From(x1, y1), DPoint3d::From(x2, y2)};
    return line;
  }
  static MSElementDescr Square(double x, double y, double side) {
    MSElementDescr shape;
    shape.type = SHAPE_ELM;
    shape.points = {DPoint3d::From(x, y), DPoint3d::From(x + side, y), DPoint3d::From(x + side, y + side),
                    DPoint3d::From(x, y + side), DPoint3d::From(x, y)};
    return shape;
  }
  std::string Render() {
    std::string svg;
    WString error;
    EXPECT_EQ(DgnSvgRenderer::RenderModel(m_file, m_model, svg, error), SUCCESS);
    return svg;
  }
  static size_t Count(std::string const& text, std::string const& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
  }
};

TEST_F(SvgRenderTest, ViewFitsTheDrawingWithYUp) {
  Add(Line(100, 100, 300, 200));
  std::string svg = Render();
  // 200 by 100 units fill 1560 by 780 pixels inside the margins; y = 200 is at the top.
  EXPECT_NE(svg.find("width=\"1600\" height=\"820\""), std::string::npos);
  EXPECT_NE(svg.find("points=\"20,800 1580,20\""), std::string::npos) << svg;
}

// Nothing but the margins and the white paper.
TEST_F(SvgRenderTest, EmptyModelGivesAnEmptyPicture) {
  EXPECT_EQ(Render(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\" viewBox=\"0 0 40 40\">\n"
            "<defs>\n</defs>\n"
            "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
            "</svg>\n");
}

TEST_F(SvgRenderTest, WeightAndLineStyleMakeTheStroke) {
  struct Case {
    UInt32 weight;
    Int32 style;
    std::string stroke;
  };
  for (Case c :
       {Case{0, 0, "stroke-width=\"1\" stroke-linecap"}, Case{3, 0, "stroke-width=\"4\" stroke-linecap"},
        Case{0, 1, "stroke-width=\"1\" stroke-dasharray=\"1.5 3\" stroke-linejoin"},
        // A thick dotted line keeps its dots: the pattern grows with the width and the ends stay square.
        Case{1, 1, "stroke-width=\"2\" stroke-dasharray=\"3 6\" stroke-linejoin"},
        Case{10, 1, "stroke-width=\"11\" stroke-dasharray=\"16.5 33\" stroke-linejoin"},
        Case{0, 2, "stroke-dasharray=\"8 4\""}, Case{0, 3, "stroke-dasharray=\"16 6\""},
        Case{0, 4, "stroke-dasharray=\"12 4 2 4\""}, Case{0, 5, "stroke-dasharray=\"4 3\""},
        Case{0, 6, "stroke-dasharray=\"12 4 2 4 2 4\""}, Case{0, 7, "stroke-dasharray=\"20 4 8 4\""},
        Case{0, 8, "stroke-width=\"1\" stroke-linecap"}}) {
    DgnFile file(L"w.dgn");
    MSElementDescr line = Line(0, 0, 10, 0);
    line.symbology.weight = c.weight;
    line.symbology.style = c.style;
    file.GetDefaultModel()->AddElement(line);
    std::string svg;
    WString error;
    ASSERT_EQ(DgnSvgRenderer::RenderModel(file, *file.GetDefaultModel(), svg, error), SUCCESS);
    EXPECT_NE(svg.find(c.stroke), std::string::npos) << "weight " << c.weight << " style " << c.style << "\n"
                                                     << svg;
  }
}

TEST_F(SvgRenderTest, ColoursComeFromTheColourTableAndTheLevel) {
  DgnColorTable colors = *m_file.GetColorTable();
  colors[3] = RgbColorDef{0x12, 0x34, 0x56};
  colors[4] = RgbColorDef{0xab, 0xcd, 0xef};
  m_file.SetOwnColorTable(colors);
  LevelDefinition level;
  level.id = 500;
  level.name = L"Red";
  level.color = 4;
  level.weight = 2;
  ASSERT_TRUE(m_file.GetLevelCacheR().AddLevel(level));
  MSElementDescr own = Line(0, 0, 10, 0);
  own.symbology.color = 3;
  Add(own);
  MSElementDescr byLevel = Line(0, 5, 10, 5);
  byLevel.symbology = ElementSymbology{500, COLOR_BYLEVEL, WEIGHT_BYLEVEL, 0};
  Add(byLevel);
  MSElementDescr white = Line(0, 10, 10, 10);
  white.symbology.color = 0;  // white in the default table
  Add(white);
  // Colour 255 is the view's background, not the table's last colour (28, 0, 100 by default).
  MSElementDescr background = Square(20, 0, 10);
  background.symbology.color = 255;
  background.fillColor = 255;
  Add(background);
  std::string svg = Render();
  EXPECT_EQ(svg.find("#1c0064"), std::string::npos) << svg;
  EXPECT_NE(svg.find("fill=\"#ffffff\" stroke=\"none\""), std::string::npos) << "the fill is the background";
  EXPECT_NE(svg.find("fill=\"none\" stroke=\"#ffffff\""), std::string::npos) << "so is the outline";
  EXPECT_NE(svg.find("stroke=\"#123456\" stroke-width=\"1\""), std::string::npos);
  EXPECT_NE(svg.find("stroke=\"#abcdef\" stroke-width=\"3\""), std::string::npos);
  EXPECT_NE(svg.find("stroke=\"#000000\""), std::string::npos) << "white shows black on the white view";
}

TEST_F(SvgRenderTest, FillLiesUnderHatchUnderOutline) {
  MSElementDescr shape = Square(0, 0, 10);
  shape.fillColor = 3;
  shape.symbology.color = 1;
  HatchPattern pattern;
  pattern.params.SetColor(2);
  pattern.params.SetAnnotationScale(2.0);
  pattern.params.dwgHatchDef.nDefLines = 1;
  DwgHatchDefLine line;
  line.offset = DPoint2d::From(0, 1.25);  // 2.5 units apart once scaled
  pattern.lines.push_back(line);
  shape.pattern = pattern;
  Add(shape);
  std::string svg = Render();
  size_t fill = svg.find("fill=\"#ff0000\" stroke=\"none\"");
  size_t hatch = svg.find("clip-path=\"url(#hatch1)\" stroke=\"#00ff00\"");
  size_t outline = svg.find("fill=\"none\" stroke=\"#0000ff\"");
  ASSERT_NE(fill, std::string::npos) << svg;
  ASSERT_NE(hatch, std::string::npos);
  ASSERT_NE(outline, std::string::npos);
  EXPECT_LT(fill, hatch);
  EXPECT_LT(hatch, outline);
  EXPECT_NE(svg.find("<clipPath id=\"hatch1\">"), std::string::npos);
  // Lines at y = 0, 2.5, 5, 7.5 and 10 cover the square.
  EXPECT_EQ(Count(svg, "<line "), 5u);
}

TEST_F(SvgRenderTest, HatchTurnsWithThePatternAndKeepsItsDots) {
  MSElementDescr shape = Square(0, 0, 10);
  HatchPattern pattern;
  pattern.params.SetOrientation(RotMatrix::FromAxisAndRotationAngle(2, M_PI / 2));
  pattern.params.dwgHatchDef.nDefLines = 1;
  DwgHatchDefLine line;
  line.offset = DPoint2d::From(0, 5);
  line.nDashes = 2;
  line.dashes[0] = 0;
  line.dashes[1] = -1;
  pattern.lines.push_back(line);
  shape.pattern = pattern;
  Add(shape);
  std::string svg = Render();
  std::smatch match;
  ASSERT_TRUE(
      std::regex_search(svg, match, std::regex("<line x1=\"([-0-9.]+)\" y1=\"[-0-9.]+\" x2=\"([-0-9.]+)\"")));
  EXPECT_EQ(match[1], match[2]) << "turned a quarter, the lines run vertically";
  EXPECT_NE(svg.find("stroke-dasharray=\"0.01 156\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("stroke-linecap=\"round\""), std::string::npos);
}

TEST_F(SvgRenderTest, TextIsPlacedByItsLayoutAndTurnsWithItsOrientation) {
  RunPropertiesPtr run = RunProperties::Create(m_file.GetActiveTextStyle(), m_model);
  run->SetFont(DgnFont(L"Arial", DgnFontType::TrueType));
  run->SetFontSize(DPoint2d::From(10, 20));
  run->SetIsUnderlined(true);
  ParagraphPropertiesPtr paragraph = ParagraphProperties::Create(m_model);
  TextBlockPtr block = TextBlock::Create(*TextBlockProperties::Create(m_model), *paragraph, *run, m_model);
  block->AppendText(L"A<B\x01\xFFFF");
  block->AppendStackedFraction(L"1", L"2", StackedFractionType::HorizontalBar, StackedFractionAlignment::Top);
  block->SetOrientation(RotMatrix::FromAxisAndRotationAngle(2, M_PI / 2));
  EditElementHandle eeh;
  ASSERT_EQ(TextHandlerBase::CreateElement(eeh, nullptr, *block), TEXTBLOCK_TO_ELEMENT_RESULT_Success);
  Add(*eeh.GetElementDescrCP());
  std::string svg = Render();
  // Arial advances "A" 1366, "<" 1196 and "B" 1366 units; the frame's x unit is a hundredth of the
  // font width, which is 1467 units (Arial's capitals), so each character sits at the centre of
  // its advance: 100 × 683 / 1467, 100 × (1366 + 598) / 1467 and 100 × (2562 + 683) / 1467.
  EXPECT_NE(
      svg.find("<text x=\"46.56\">A</text><text x=\"133.88\">&lt;</text><text x=\"221.2\">B</text></g>"),
      std::string::npos)
      << svg;
  // The face that measured it and the one for characters it lacks, at the em that makes capitals as
  // high as the text: 100 × 2048 / 1467.
  EXPECT_NE(svg.find("font-family=\"Liberation Sans, DejaVu Sans, sans-serif\" font-size=\"139.6\""),
            std::string::npos);
  EXPECT_NE(svg.find(">1</text>"), std::string::npos);
  EXPECT_NE(svg.find(">2</text>"), std::string::npos);
  // Turned a quarter: the characters advance up the picture (x factor 0, y factor negative).
  std::smatch match;
  ASSERT_TRUE(std::regex_search(svg, match, std::regex("matrix\\(([-0-9.e]+) ([-0-9.e]+) ")));
  EXPECT_NEAR(std::stod(match[1]), 0, 1e-9);
  EXPECT_LT(std::stod(match[2]), 0);
  EXPECT_EQ(Count(svg, "<line "), 2u) << "the underline and the fraction bar";
}

// The picture reaches as high and as low as the faces that draw a text may ink: their ascents and
// descents, published in their em, above and below the baseline, not the height of capitals. A
// text ten units wide and a hundred high is far higher than wide, so its height fills the 1560
// pixels inside the margins, and its baseline lies ascent / (ascent + descent) of them down.
TEST_F(SvgRenderTest, PictureHoldsTheAscentAndDescentOfTheFacesThatDrawTheText) {
  struct Case {
    const wchar_t* text;
    double ascent, descent;  // in ems
  };
  Case const cases[] = {
      {L"Ag", 1854 / 2048.0, 434 / 2048.0},            // Liberation Sans, Arial's face
      {L"\u6f22\u5b57", 1160 / 1000.0, 288 / 1000.0},  // Noto Sans CJK JP, whose ideographs Arial lacks
      {L"A\u6f22g", 1160 / 1000.0, 288 / 1000.0},      // the greater of both
  };
  for (Case const& c : cases) {
    std::string svg = TextLinePicture({c.text}, DPoint2d::From(10, 100));
    EXPECT_NE(svg.find("height=\"1600\""), std::string::npos) << svg;
    std::smatch match;
    ASSERT_TRUE(
        std::regex_search(svg, match, std::regex("matrix\\([^ ]+ [^ ]+ [^ ]+ [^ ]+ [^ ]+ ([-0-9.]+)\\)")))
        << svg;
    EXPECT_NEAR(std::stod(match[1]), 20 + 1560 * c.ascent / (c.ascent + c.descent), 0.01) << svg;
  }
}

TEST_F(SvgRenderTest, TextMovesWithTheTransformsAppliedToIt) {
  Add(Line(0, 0, 2000, 1000));
  RunPropertiesPtr run = RunProperties::Create(m_file.GetActiveTextStyle(), m_model);
  run->SetFontSize(DPoint2d::From(100, 100));
  ParagraphPropertiesPtr paragraph = ParagraphProperties::Create(m_model);
  paragraph->SetJustification(TextElementJustification::LeftBaseline);
  TextBlockPtr block = TextBlock::Create(*TextBlockProperties::Create(m_model), *paragraph, *run, m_model);
  block->AppendText(L"A");
  EditElementHandle eeh;
  ASSERT_EQ(TextHandlerBase::CreateElement(eeh, nullptr, *block), TEXTBLOCK_TO_ELEMENT_RESULT_Success);
  Transform move = Transform::From(RotMatrix::FromScaleFactors(2, 2, 1), DPoint3d::From(1000, 500));
  ASSERT_EQ(eeh.GetHandler().ApplyTransform(eeh, TransformInfo(move)), SUCCESS);
  Add(*eeh.GetElementDescrCP());
  std::string svg = Render();
  // 2000 units take 1560 pixels: (1000, 500) is at (800, 410); a character 200 units wide is 156
  // pixels, a hundredth of it 1.56.
  EXPECT_NE(svg.find("transform=\"matrix(1.56 0 0 1.56 800 410)\""), std::string::npos) << svg;
}

TEST_F(SvgRenderTest, RasterIsEmbeddedOrFramedWithItsName) {
  std::filesystem::path image = SimHome() / "pixel.png";
  std::ofstream(image, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8);
  RasterAttachmentData raster;
  raster.fileMoniker = image.wstring();
  raster.extent = DPoint2d::From(10, 10);
  m_model.AddRaster(raster);
  raster.fileMoniker = L"missing.png";
  raster.origin = DPoint3d::From(20, 0);
  m_model.AddRaster(raster);
  std::string svg = Render();
  EXPECT_NE(svg.find("href=\"data:image/png;base64,iVBORw0KGgo=\""), std::string::npos) << svg;
  EXPECT_NE(svg.find(">missing.png</text>"), std::string::npos);
  EXPECT_EQ(Count(svg, "<polygon "), 2u) << "a frame around each";
}

TEST_F(SvgRenderTest, SampleDrawingRendersToAFile) {
  std::filesystem::path image = SimHome() / "picture.png";
  WriteSamplePicture(image);
  std::unique_ptr<DgnFile> sample = MakeSampleDrawing(image);
  std::filesystem::path out = std::filesystem::path(TESSARINE_BINARY_DIR) / "sample-drawing.svg";
  WString error;
  ASSERT_EQ(DgnSvgRenderer::RenderToFile(*sample, out, error), SUCCESS);
  std::ifstream in(out);
  std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // "Total"; 3, 4 and " in"; "Wrapped", "bold text", "second" and the superscript. In Arial Bold
  // "Wrapped bold" is 13652 units (W 1933, r 797, a 1139, p 1251, e 1139, d 1251, blank 569,
  // b 1251, o 1251, l 569), more than 60 units of text 7.2 wide (60 × 1467 / 7.2 = 12225 units),
  // while "bold text" is 8533 units (t 682, e 1139, x 1139).
  EXPECT_EQ(Count(svg, "<g transform=\"matrix("), 8u);
  EXPECT_EQ(Count(svg, "href=\"data:image/png;base64,"), 1u);
  EXPECT_EQ(DgnSvgRenderer::RenderToFile(*sample, SimHome() / "absent" / "x.svg", error), ERROR);
}

}  // namespace
}  // namespace tessarine::test
