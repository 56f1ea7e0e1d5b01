/*
 * Feeds LoadXlsx a one-sheet package and checks the Shape, ShapeText and Comment values the reader
 * builds from it. The drawing part holds a two-cell-anchored rounded rectangle with rich text, a
 * one-cell-anchored elbow connector, an absolutely anchored group with a text box and two
 * pictures, and a chart frame; a comments part rides along. SetUp writes and loads the package
 * before each test, and Shapes() returns the first sheet's shapes in anchor order, which the tests
 * index by position. A last test builds a 200-deep nest of groups to check that the reader stops
 * descending.
 */
#include <excelsim/XlsxReader.h>
#include <gtest/gtest.h>

#include "XlsxFixture.h"

namespace excelsim {
namespace {

// The sheet points at the drawing through rId1 and at the comments through rId2.
const char* kSheetRels =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing" Target="../drawings/drawing1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/comments" Target="../comments1.xml"/>)"
    R"(</Relationships>)";

// The drawing resolves rId2 to the chart and rId3 to the image; rId99, used by the "Lost" picture,
// has no target here.
const char* kDrawingRels =
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/chart" Target="../charts/chart1.xml"/>)"
    R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="../media/image1.png"/>)"
    R"(</Relationships>)";

// Points are 12700 EMU. Columns are 48 points wide and rows 15 points high.
const char* kDrawing = R"(<xdr:wsDr xmlns:xdr="d" xmlns:a="a" xmlns:r="r">
<xdr:twoCellAnchor><xdr:from><xdr:col>1</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>1</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from>
<xdr:to><xdr:col>3</xdr:col><xdr:colOff>127000</xdr:colOff><xdr:row>3</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:to>
<xdr:sp><xdr:nvSpPr><xdr:cNvPr id="2" name="Box"/><xdr:cNvSpPr/></xdr:nvSpPr>
<xdr:spPr><a:xfrm rot="5400000" flipH="1"/><a:prstGeom prst="roundRect"><a:avLst><a:gd name="adj" fmla="val 25000"/></a:avLst></a:prstGeom>
<a:solidFill><a:srgbClr val="FF0000"/></a:solidFill><a:ln w="25400"><a:solidFill><a:schemeClr val="accent1"/></a:solidFill><a:prstDash val="dash"/></a:ln></xdr:spPr>
<xdr:txBody><a:bodyPr anchor="ctr"/>
<a:p><a:pPr algn="ctr"><a:buFont typeface="Arial"/><a:buAutoNum type="arabicParenR"/></a:pPr><a:r><a:rPr b="1" sz="1400"><a:latin typeface="Cambria"/></a:rPr><a:t>First</a:t></a:r></a:p>
<a:p><a:pPr><a:buAutoNum type="arabicParenR"/></a:pPr><a:r><a:t>Second</a:t></a:r><a:br/><a:r><a:rPr u="sng"/><a:t>line</a:t></a:r></a:p>
<a:p><a:pPr lvl="1"><a:buChar char="&#8226;"/></a:pPr><a:r><a:t>Dot</a:t></a:r></a:p>
<a:p><a:pPr><a:buAutoNum type="romanUcPeriod" startAt="4"/></a:pPr><a:r><a:t>Four</a:t></a:r></a:p>
</xdr:txBody></xdr:sp><xdr:clientData/></xdr:twoCellAnchor>
<xdr:oneCellAnchor><xdr:from><xdr:col>0</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>0</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:ext cx="127000" cy="254000"/>
<xdr:cxnSp><xdr:nvCxnSpPr><xdr:cNvPr id="3" name="Elbow"/><xdr:cNvCxnSpPr/></xdr:nvCxnSpPr>
<xdr:spPr><a:prstGeom prst="bentConnector3"><a:avLst/></a:prstGeom><a:ln><a:headEnd type="triangle"/><a:tailEnd type="stealth" w="lg" len="sm"/></a:ln></xdr:spPr></xdr:cxnSp>
<xdr:clientData/></xdr:oneCellAnchor>
<xdr:absoluteAnchor><xdr:pos x="1270000" y="635000"/><xdr:ext cx="2540000" cy="1270000"/>
<xdr:grpSp><xdr:nvGrpSpPr><xdr:cNvPr id="4" name="Group"/><xdr:cNvGrpSpPr/></xdr:nvGrpSpPr>
<xdr:grpSpPr><a:xfrm><a:off x="1270000" y="635000"/><a:ext cx="2540000" cy="1270000"/><a:chOff x="0" y="0"/><a:chExt cx="1270000" cy="635000"/></a:xfrm></xdr:grpSpPr>
<xdr:sp><xdr:nvSpPr><xdr:cNvPr id="5" name="Member"/><xdr:cNvSpPr txBox="1"/></xdr:nvSpPr><xdr:spPr><a:xfrm><a:off x="127000" y="127000"/><a:ext cx="254000" cy="254000"/></a:xfrm><a:prstGeom prst="rect"/></xdr:spPr></xdr:sp>
<xdr:pic><xdr:nvPicPr><xdr:cNvPr id="6" name="Picture 9" hidden="1"/><xdr:cNvPicPr/></xdr:nvPicPr><xdr:blipFill><a:blip r:embed="rId3"/></xdr:blipFill>
<xdr:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="127000" cy="127000"/></a:xfrm></xdr:spPr></xdr:pic>
<xdr:pic><xdr:nvPicPr><xdr:cNvPr id="7" name="Lost"/><xdr:cNvPicPr/></xdr:nvPicPr><xdr:blipFill><a:blip r:embed="rId99"/></xdr:blipFill><xdr:spPr/></xdr:pic>
</xdr:grpSp><xdr:clientData/></xdr:absoluteAnchor>
<xdr:twoCellAnchor><xdr:from><xdr:col>5</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>0</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from>
<xdr:to><xdr:col>7</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>4</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:to>
<xdr:graphicFrame><xdr:nvGraphicFramePr><xdr:cNvPr id="8" name="Chart 1"/><xdr:cNvGraphicFramePr/></xdr:nvGraphicFramePr><xdr:xfrm/>
<a:graphic><a:graphicData><c:chart xmlns:c="c" r:id="rId2"/></a:graphicData></a:graphic></xdr:graphicFrame><xdr:clientData/></xdr:twoCellAnchor>
</xdr:wsDr>)";

// One line series, with its name taken from the string cache and its values from the numeric
// cache.
const char* kChart =
    R"(<c:chartSpace xmlns:c="c" xmlns:a="a"><c:chart><c:title><c:tx><c:rich><a:p><a:r><a:t>Sales</a:t></a:r></a:p></c:rich></c:tx></c:title>)"
    R"(<c:plotArea><c:layout/><c:lineChart><c:ser><c:tx><c:strRef><c:strCache><c:pt idx="0"><c:v>North</c:v></c:pt></c:strCache></c:strRef></c:tx>)"
    R"(<c:val><c:numRef><c:numCache><c:pt idx="0"><c:v>1.5</c:v></c:pt><c:pt idx="1"><c:v>3</c:v></c:pt></c:numCache></c:numRef></c:val></c:ser>)"
    R"(</c:lineChart></c:plotArea></c:chart></c:chartSpace>)";

// The second comment has an invalid cell reference and an author index with no author, and is
// expected to be dropped.
const char* kComments =
    R"(<comments xmlns="m"><authors><author>Ann</author></authors><commentList>)"
    R"(<comment ref="B2" authorId="0"><text><r><rPr><b/></rPr><t>Ann:</t></r><r><t xml:space="preserve"> check</t></r></text></comment>)"
    R"(<comment ref="nowhere" authorId="5"><text><t>lost</t></text></comment></commentList></comments>)";

class DrawingReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::Parts parts = test::OneSheetPackage(R"(<sheetData/><drawing r:id="rId1"/>)");
    parts["xl/worksheets/_rels/sheet1.xml.rels"] = kSheetRels;
    parts["xl/drawings/drawing1.xml"] = kDrawing;
    parts["xl/drawings/_rels/drawing1.xml.rels"] = kDrawingRels;
    parts["xl/charts/chart1.xml"] = kChart;
    // Only the 8-byte PNG signature is stored, which is enough for the reader to keep the bytes
    // and report the type.
    parts["xl/media/image1.png"] = std::string("\x89PNG\r\n\x1A\n", 8);
    parts["xl/comments1.xml"] = kComments;
    LoadResult result = LoadXlsx(test::WritePackage("drawing.xlsx", parts).wstring());
    ASSERT_TRUE(result.workbook);
    book = std::move(result.workbook);
  }
  const std::vector<Shape>& Shapes() const { return book->Sheet(0).Shapes(); }
  std::unique_ptr<Workbook> book;
};

TEST_F(DrawingReaderTest, TwoCellAnchorsSpanTheirCells) {
  ASSERT_EQ(Shapes().size(), 4u);
  const Shape& box = Shapes()[0];
  EXPECT_EQ(box.name, L"Box");
  EXPECT_EQ(box.type, msoAutoShape);
  EXPECT_EQ(box.autoShapeType, 5);
  // From column 1, row 1 at 48 x 15 points: left 48, top 15.
  EXPECT_DOUBLE_EQ(box.left, 48);
  EXPECT_DOUBLE_EQ(box.top, 15);
  // Two full columns are 96 points, plus 127000 EMU / 12700 = 10 points into the next one.
  EXPECT_DOUBLE_EQ(box.width, 96 + 10);
  EXPECT_DOUBLE_EQ(box.height, 30);
  // OOXML angles are in 60000ths of a degree, so 5400000 gives 90.
  EXPECT_DOUBLE_EQ(box.rotation, 90);
  EXPECT_TRUE(box.horizontalFlip);
  // The adj guide value 25000 is read as a fraction of 100000, giving 0.25.
  EXPECT_EQ(box.adjustments, std::vector<double>{0.25});
  EXPECT_EQ(box.fill.color, MakeXlRgb(255, 0, 0));
  // The accent1 scheme colour is expected to resolve to this RGB value.
  EXPECT_EQ(box.line.color, MakeXlRgb(0x44, 0x72, 0xC4));
  // A line width of 25400 EMU is 2 points.
  EXPECT_DOUBLE_EQ(box.line.weight, 2);
  EXPECT_EQ(box.line.dashStyle, msoLineDash);
}

TEST_F(DrawingReaderTest, TextFramesKeepParagraphsBulletsAndRuns) {
  const ShapeText& text = Shapes()[0].text;
  // Paragraphs are joined with \n, while a:br inside a paragraph becomes \v.
  EXPECT_EQ(text.Text(), L"First\nSecond\vline\nDot\nFour");
  EXPECT_EQ(text.verticalAlignment, xlCenter);
  EXPECT_EQ(text.horizontalAlignment, xlCenter);
  ASSERT_EQ(text.paragraphs.size(), 4u);
  const TextParagraph& first = text.paragraphs[0];
  EXPECT_EQ(first.bulletType, msoBulletNumbered);
  EXPECT_EQ(first.bulletStyle, 2);
  // Numbered bullets count up across consecutive numbered paragraphs: the first paragraph gets 1
  // and the next gets 2.
  EXPECT_EQ(first.bulletNumber, 1);
  EXPECT_EQ(first.bulletFont, L"Arial");
  ASSERT_EQ(first.runs.size(), 1u);
  EXPECT_TRUE(first.runs[0].font.bold);
  EXPECT_EQ(first.runs[0].font.size, 14);
  EXPECT_EQ(first.runs[0].font.name, L"Cambria");
  EXPECT_EQ(text.paragraphs[1].bulletNumber, 2);
  EXPECT_EQ(text.paragraphs[1].runs.back().font.underline, xlUnderlineStyleSingle);
  EXPECT_EQ(text.paragraphs[2].bulletType, msoBulletUnnumbered);
  EXPECT_EQ(text.paragraphs[2].bulletCharacter, L'\x2022');
  // lvl is zero-based in the file, and indentLevel is one more: lvl 1 reads as 2.
  EXPECT_EQ(text.paragraphs[2].indentLevel, 2);
  EXPECT_EQ(text.paragraphs[3].bulletStyle, 7);
  // startAt overrides the running count, so this paragraph is numbered 4.
  EXPECT_EQ(text.paragraphs[3].bulletNumber, 4);
}

TEST_F(DrawingReaderTest, ConnectorsKnowTheirKindAndArrowheads) {
  const Shape& elbow = Shapes()[1];
  EXPECT_TRUE(elbow.connector);
  EXPECT_EQ(elbow.type, msoAutoShape);
  // Connectors report msoShapeMixed instead of an auto-shape type; their kind is in connectorType.
  EXPECT_EQ(elbow.autoShapeType, msoShapeMixed);
  EXPECT_EQ(elbow.connectorType, msoConnectorElbow);
  // bentConnector3 has an empty avLst, so the default adjustment of 0.5 is expected.
  EXPECT_EQ(elbow.adjustments, std::vector<double>{0.5});
  // The one-cell anchor's extent gives the size: 127000 EMU = 10 points wide and 254000 EMU = 20
  // points high.
  EXPECT_DOUBLE_EQ(elbow.width, 10);
  EXPECT_DOUBLE_EQ(elbow.height, 20);
  EXPECT_EQ(elbow.line.beginArrowStyle, msoArrowheadTriangle);
  EXPECT_EQ(elbow.line.endArrowStyle, msoArrowheadStealth);
  EXPECT_EQ(elbow.line.endArrowWidth, msoArrowheadWide);
  EXPECT_EQ(elbow.line.endArrowLength, msoArrowheadShort);
}

TEST_F(DrawingReaderTest, GroupMembersAreScaledIntoTheGroup) {
  const Shape& group = Shapes()[2];
  EXPECT_EQ(group.type, msoGroup);
  // The group's offset, 1270000 x 635000 EMU, is 100 x 50 points.
  EXPECT_DOUBLE_EQ(group.left, 100);
  EXPECT_DOUBLE_EQ(group.top, 50);
  ASSERT_EQ(group.children.size(), 3u);
  const Shape& member = group.children[0];
  EXPECT_EQ(member.type, msoTextBox);
  // Group extent 2540000 over child extent 1270000 doubles child coordinates, so a 10-point child
  // offset lands 20 points in.
  EXPECT_DOUBLE_EQ(member.left, 100 + 10 * 2);
  EXPECT_DOUBLE_EQ(member.top, 50 + 10 * 2);
  // The 20-point child width is doubled the same way to 40.
  EXPECT_DOUBLE_EQ(member.width, 40);
  const Shape& picture = group.children[1];
  EXPECT_EQ(picture.type, msoPicture);
  // hidden="1" on the picture makes it invisible.
  EXPECT_FALSE(picture.visible);
  EXPECT_EQ(picture.imageType, L"png");
  EXPECT_EQ(picture.imageBytes.size(), 8u);
  EXPECT_TRUE(group.children[2].imageBytes.empty());  // its image part is missing
}

TEST_F(DrawingReaderTest, ChartsCarryTheirSeries) {
  const Shape& chart = Shapes()[3];
  EXPECT_EQ(chart.type, msoChart);
  EXPECT_EQ(chart.chart.kind, L"lineChart");
  EXPECT_EQ(chart.chart.title, L"Sales");
  ASSERT_EQ(chart.chart.series.size(), 1u);
  EXPECT_EQ(chart.chart.series[0].name, L"North");
  EXPECT_EQ(chart.chart.series[0].values, (std::vector<double>{1.5, 3}));
  // Columns 5 to 7 give 2 * 48 = 96 points, and rows 0 to 4 give 4 * 15 = 60 points.
  EXPECT_DOUBLE_EQ(chart.width, 96);
  EXPECT_DOUBLE_EQ(chart.height, 60);
}

TEST_F(DrawingReaderTest, CommentsWithTheirAuthorsAndRuns) {
  const Worksheet& sheet = book->Sheet(0);
  ASSERT_EQ(sheet.Comments().size(), 1u);
  const Comment* comment = sheet.FindComment(2, 2);
  ASSERT_TRUE(comment);
  EXPECT_EQ(comment->author, L"Ann");
  // The comment text is its runs joined in order, keeping the preserved leading space.
  EXPECT_EQ(comment->text, L"Ann: check");
  ASSERT_EQ(comment->runs.size(), 2u);
  EXPECT_TRUE(comment->runs[0].font.bold);
  // A run with no properties is expected to come out in Tahoma.
  EXPECT_EQ(comment->runs[1].font.name, L"Tahoma");
}

TEST(DrawingReader, DeeplyNestedGroupsAreCutOffNotRecursedWithoutEnd) {
  std::string nested;
  // Two hundred group openings, each with only its properties, and then as many closings.
  for (int i = 0; i < 200; ++i)
    nested += R"(<xdr:grpSp><xdr:nvGrpSpPr><xdr:cNvPr id="1" name="G"/></xdr:nvGrpSpPr>)";
  for (int i = 0; i < 200; ++i) nested += "</xdr:grpSp>";
  test::Parts parts = test::OneSheetPackage(R"(<sheetData/><drawing r:id="rId1"/>)");
  parts["xl/worksheets/_rels/sheet1.xml.rels"] = kSheetRels;
  parts["xl/drawings/drawing1.xml"] =
      R"(<xdr:wsDr xmlns:xdr="d"><xdr:absoluteAnchor><xdr:pos x="0" y="0"/><xdr:ext cx="1" cy="1"/>)" +
      nested + "</xdr:absoluteAnchor></xdr:wsDr>";
  LoadResult result = LoadXlsx(test::WritePackage("nested.xlsx", parts).wstring());
  ASSERT_TRUE(result.workbook);
  ASSERT_EQ(result.workbook->Sheet(0).Shapes().size(), 1u);
  int depth = 0;
  // Follows the first child down to the deepest group the reader kept.
  for (const Shape* s = &result.workbook->Sheet(0).Shapes()[0]; !s->children.empty(); s = &s->children[0])
    ++depth;
  // A depth below 200 shows that the reader cut the nest short instead of descending through every
  // level.
  EXPECT_LT(depth, 200);
}

}  // namespace
}  // namespace excelsim
