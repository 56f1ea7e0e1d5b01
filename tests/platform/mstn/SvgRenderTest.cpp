// Rendering design files to SVG: view fitting, symbology, fills and hatches, texts, rasters.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>

#include "DgnPlatform/DgnSvgRenderer.h"
#include "DgnPlatform/DisplayHandler.h"
#include "DgnPlatform/TextHandlers.h"
#include "SampleDrawing.h"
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

// One line of Arial text 10 wide, each piece in its own run (regular and bold in turn).
std::string RenderLine(std::vector<std::wstring> const& pieces) {
  DgnFile file(L"line.dgn");
  DgnModel& model = *file.GetDefaultModel();
  RunPropertiesPtr run = RunProperties::Create(file.GetActiveTextStyle(), model);
  run->SetFont(DgnFont(L"Arial", DgnFontType::TrueType));
  run->SetFontSize(DPoint2d::From(10, 10));
  ParagraphPropertiesPtr paragraph = ParagraphProperties::Create(model);
  paragraph->SetJustification(TextElementJustification::LeftBaseline);
  TextBlockPtr block = TextBlock::Create(*TextBlockProperties::Create(model), *paragraph, *run, model);
  for (size_t i = 0; i < pieces.size(); ++i) {
    run->SetIsBold(i % 2 == 1);
    block->SetRunPropertiesForAdd(*run);
    block->AppendText(pieces[i].c_str());
  }
  EditElementHandle eeh;
  EXPECT_EQ(TextHandlerBase::CreateElement(eeh, nullptr, *block), TEXTBLOCK_TO_ELEMENT_RESULT_Success);
  EXPECT_NE(model.AddElement(*eeh.GetElementDescrCP()), nullptr);
  std::string svg;
  WString error;
  EXPECT_EQ(DgnSvgRenderer::RenderModel(file, model, svg, error), SUCCESS);
  return svg;
}

// The texts of a picture as they come, those read from the right marked "rtl:".
std::vector<std::string> Shown(std::string const& svg) {
  std::vector<std::string> shown;
  std::regex text("<text([^>]*)>([^<]*)</text>");
  for (auto at = std::sregex_iterator(svg.begin(), svg.end(), text); at != std::sregex_iterator(); ++at)
    shown.push_back(((*at)[1].str().find("direction=\"rtl\"") != std::string::npos ? "rtl:" : "") +
                    (*at)[2].str());
  return shown;
}

// A run read from the right is one text, in the order it is read, with its direction, centred in
// the advances measured for it and stretched to them: the viewer lays it out from the right and
// joins and shapes its letters, their marks on them.
TEST(TextDirectionRenderTest, RightToLeftRunIsOneTextCentredInItsMeasuredWidth) {
  struct Case {
    std::wstring text;
    std::string shown;
    double length;  // 100 times the advances over the font width
  };
  // Liberation Sans has no Hebrew or Arabic: DejaVu Sans measures them. Its advances: ש 1451,
  // ל 1164, ו 558, ם 1359; م 1268, ر 989, the marks fatha and sukun 0; the font width is 1467.
  for (Case const& c : {Case{L"\u05e9\u05dc\u05d5\u05dd", "\u05e9\u05dc\u05d5\u05dd", 100 * 4532 / 1467.0},
                        Case{L"\u0645\u064e\u0631\u0652", "\u0645\u064e\u0631\u0652", 100 * 2257 / 1467.0}}) {
    std::string svg = RenderLine({c.text});
    EXPECT_EQ(Shown(svg), std::vector<std::string>{"rtl:" + c.shown}) << svg;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(
        svg, match,
        std::regex("<text x=\"([0-9.]+)\" textLength=\"([0-9.]+)\" lengthAdjust="
                   "\"spacingAndGlyphs\" direction=\"rtl\" unicode-bidi=\"bidi-override\"")))
        << svg;
    EXPECT_NEAR(std::stod(match[2]), c.length, 0.005);
    EXPECT_NEAR(std::stod(match[1]), c.length / 2, 0.005);
  }
}

// Runs are seen in the order the bidirectional algorithm gives the line, whichever pieces they
// lie in. Left to right, a line of an English word, a Hebrew word and a number shows the word, the
// number, then the Hebrew read from the right (the blank after it with it); a line that starts
// in Arabic reads from the right throughout, its number left to right, its brackets turned.
TEST(TextDirectionRenderTest, LineShowsItsRunsInTheOrderTheyAreSeen) {
  struct Case {
    std::vector<std::wstring> pieces;
    std::vector<std::string> shown;
  };
  std::string const shalom = "\u05e9\u05dc\u05d5\u05dd", olam = "\u05e2\u05d5\u05dc\u05dd",
                    value = "\u0642\u064a\u0645\u0629";
  for (Case const& c : {
           Case{{L"abc \u05e9\u05dc\u05d5\u05dd 123"}, {"a", "b", "c", "1", "2", "3", "rtl:" + shalom + " "}},
           Case{{L"abc ", L"\u05e9\u05dc\u05d5\u05dd ", L"123"},
                {"a", "b", "c", "1", "2", "3", "rtl:" + shalom + " "}},
           // One run across two pieces: the later piece is seen first.
           Case{{L"\u05e9\u05dc\u05d5\u05dd", L" \u05e2\u05d5\u05dc\u05dd"},
                {"rtl: " + olam, "rtl:" + shalom}},
           Case{{L"(\u0642\u064a\u0645\u0629 42)"}, {"rtl:)", "4", "2", "rtl:(" + value + " "}},
           Case{{L"(", L"\u0642\u064a\u0645\u0629 ", L"42)"},
                {"rtl:)", "4", "2", "rtl:" + value + " ", "rtl:("}},
       }) {
    std::string svg = RenderLine(c.pieces);
    EXPECT_EQ(Shown(svg), c.shown) << svg;
  }
}

// A line read from the left: each segment starts where the previous one ends, in the order seen.
TEST(TextDirectionRenderTest, RunsFollowOneAnotherByTheirMeasuredWidths) {
  // "abc " is 1139 + 1139 + 1024 + 569 = 3871 units, "123" 3 × 1139 = 3417: the number starts 3871
  // units after the line, the Hebrew 7288.
  std::string svg = RenderLine({L"abc \u05e9\u05dc\u05d5\u05dd 123"});
  std::vector<double> starts, scales;
  std::regex matrix("<g transform=\"matrix\\(([-0-9.e]+) [^ ]+ [^ ]+ [^ ]+ ([-0-9.]+) ");
  for (auto at = std::sregex_iterator(svg.begin(), svg.end(), matrix); at != std::sregex_iterator(); ++at) {
    scales.push_back(std::stod((*at)[1].str()));
    starts.push_back(std::stod((*at)[2].str()));
  }
  ASSERT_EQ(starts.size(), 3u) << svg;
  double pixelsPerUnit = scales[0] * 100 / 1467;
  EXPECT_NEAR(starts[1] - starts[0], 3871 * pixelsPerUnit, 0.02);
  EXPECT_NEAR(starts[2] - starts[0], 7288 * pixelsPerUnit, 0.02);
}

// The picture names the face that measured the characters the text's face lacks, and each takes
// the advance that face gives it: "GZ4 " advances 1593 + 1251 + 1139 + 569 = 4552 units in Arial,
// each ideograph a full em of 2048, so they centre at 5576 and 7624 units.
TEST(TextFaceRenderTest, CjkCharactersAreDrawnWithTheFaceThatMeasuredThem) {
  std::string svg = RenderLine({L"GZ4 \u578b\u756a"});
  EXPECT_NE(svg.find("font-family=\"Liberation Sans, DejaVu Sans, Noto Sans CJK JP, sans-serif\""),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<text x=\"380.1\">\u578b</text><text x=\"519.7\">\u756a</text>"), std::string::npos)
      << svg;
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
