/*
 * Tests the drawing-object loop. Each test adds excelsim shapes to the fixture's sheet before the
 * first Area or Export call, which opens the book if needed. It builds an area from a cell range
 * with Area and collects what the loop sends with Export. Positions come out relative to the
 * area's top left corner, colours have their red and blue bytes swapped, and visibility, flip and
 * connector flags read -1 or 0. The cases cover which objects are sent or skipped, the fields of
 * each kind, text and markup, the import's object bits, picture files, window zoom, and how
 * failures skip one object or end the loop.
 */
#include "addin/export/ShapeExport.h"

#include <CWorkbook.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ShapeExportFixture.h"

namespace tessarine::test {
namespace {

using excelsim::Shape;

// Excel's default sheet: columns 48 points wide, rows 15 points high.
constexpr double kColumn = 48;
constexpr double kRow = 15;

// Only name, type, auto shape type and the box are set; every other field keeps excelsim's
// default.
Shape MakeShape(const wchar_t* name, long type, long autoShapeType, double left, double top, double width,
                double height) {
  Shape shape;
  shape.name = name;
  shape.type = type;
  shape.autoShapeType = autoShapeType;
  shape.left = left;
  shape.top = top;
  shape.width = width;
  shape.height = height;
  return shape;
}

Shape Rectangle(const wchar_t* name, double left, double top, double width = 40, double height = 20) {
  return MakeShape(name, excelsim::msoAutoShape, excelsim::msoShapeRectangle, left, top, width, height);
}

// One run spans the whole paragraph, so every character takes the given font. A default Font comes
// out as Calibri in the markup test below.
excelsim::TextParagraph Paragraph(const std::wstring& text, excelsim::Font font = {}) {
  excelsim::TextParagraph paragraph;
  paragraph.text = text;
  paragraph.runs = {{0, static_cast<long>(text.size()), font}};
  return paragraph;
}

Shape WithText(Shape shape, std::vector<excelsim::TextParagraph> paragraphs) {
  shape.text.paragraphs = std::move(paragraphs);
  return shape;
}

// The stored file of the picture below: a PNG signature and a few bytes.
const std::vector<std::uint8_t> kPictureBytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1, 2, 3};

// A PNG picture named "Picture 1" and a bar chart named "Chart 1" beside it, at the top left.
void AddPictureAndChart(excelsim::Worksheet& sheet) {
  Shape picture = MakeShape(L"Picture 1", excelsim::msoPicture, 1, 10, 10, 40, 40);
  picture.imageType = L"png";
  picture.imageBytes = kPictureBytes;
  sheet.AddShape(picture);
  Shape chart = MakeShape(L"Chart 1", excelsim::msoChart, excelsim::msoShapeMixed, 100, 10, 80, 60);
  chart.chart.kind = L"barChart";
  chart.chart.series = {{L"S", {1, 2}}};
  sheet.AddShape(chart);
}

using ShapeExportTest = ShapeExportFixture;

// Area B2:J30 puts the corner one column and one row in, so each Left and Top is the shape's place
// less 48 and 15. The rounded shape at 100, 40 therefore arrives at 52, 25.
TEST_F(ShapeExportTest, EachKindSendsItsOwnFields) {
  Shape rounded = MakeShape(L"Rounded", excelsim::msoAutoShape, 5, 100, 40, 60, 30);
  rounded.adjustments = {0.2};
  rounded.rotation = 30;
  rounded.horizontalFlip = true;
  rounded.line.color = excelsim::MakeXlRgb(0x11, 0x22, 0x33);
  rounded.line.weight = 2.25;
  rounded.line.dashStyle = excelsim::msoLineDash;
  rounded.line.transparency = 0.25;
  rounded.fill.color = excelsim::MakeXlRgb(0xAA, 0xBB, 0xCC);
  rounded.fill.transparency = 0.5;
  m_sheet->AddShape(rounded);
  Shape arrow = MakeShape(L"Arrow", excelsim::msoAutoShape, 33, 200, 40, 60, 30);
  arrow.adjustments = {0.4, 0.3};
  m_sheet->AddShape(arrow);
  Shape octagon = MakeShape(L"Octagon", excelsim::msoAutoShape, 6, 300, 40, 30, 30);
  octagon.adjustments = {0.3};
  m_sheet->AddShape(octagon);
  m_sheet->AddShape(MakeShape(L"Hexagon", excelsim::msoAutoShape, 10, 400, 40, 30, 30));
  Shape line = MakeShape(L"Line", excelsim::msoLine, excelsim::msoShapeMixed, 100, 100, 80, 40);
  line.verticalFlip = true;
  line.fill.visible = false;
  line.line.beginArrowStyle = excelsim::msoArrowheadTriangle;
  line.line.beginArrowWidth = excelsim::msoArrowheadNarrow;
  line.line.beginArrowLength = excelsim::msoArrowheadLong;
  line.line.endArrowStyle = excelsim::msoArrowheadOval;
  line.line.endArrowWidth = excelsim::msoArrowheadWide;
  line.line.endArrowLength = excelsim::msoArrowheadShort;
  m_sheet->AddShape(line);
  Shape elbow = MakeShape(L"Elbow", excelsim::msoAutoShape, excelsim::msoShapeMixed, 200, 100, 80, 40);
  elbow.connector = true;
  elbow.connectorType = excelsim::msoConnectorElbow;
  elbow.adjustments = {0.7};
  elbow.line.endArrowStyle = excelsim::msoArrowheadStealth;
  m_sheet->AddShape(elbow);
  // A two-segment elbow has no adjustment handle and is sent all the same.
  Shape shortElbow = elbow;
  shortElbow.name = L"Short elbow";
  shortElbow.left = 300;
  shortElbow.adjustments.clear();
  m_sheet->AddShape(shortElbow);
  // A freeform travels by its geometry alone.
  Shape freeform =
      MakeShape(L"Freeform", excelsim::msoFreeform, excelsim::msoShapeNotPrimitive, 400, 100, 50, 50);
  freeform.rotation = 15;
  freeform.horizontalFlip = true;
  m_sheet->AddShape(freeform);

  const ShapeExportArea area = Area(L"B2:J30", false);
  ASSERT_DOUBLE_EQ(area.left, kColumn);
  ASSERT_DOUBLE_EQ(area.top, kRow);
  const auto records = Export(area);
  ASSERT_EQ(records.size(), 8u);

  const ShapeTransferRecord& r = records[0];
  EXPECT_DOUBLE_EQ(r.Left, 100 - kColumn);
  EXPECT_DOUBLE_EQ(r.Top, 40 - kRow);
  EXPECT_DOUBLE_EQ(r.Width, 60);
  EXPECT_DOUBLE_EQ(r.Height, 30);
  EXPECT_DOUBLE_EQ(r.NegRotation, -30);
  EXPECT_EQ(r.ShapeType, 1);
  EXPECT_EQ(r.AutoShapeType, 5);
  EXPECT_DOUBLE_EQ(r.Adjust1, 0.2);
  EXPECT_EQ(r.HorizontalFlip, -1);
  EXPECT_EQ(r.VerticalFlip, 0);
  // Colours were given as 0x11, 0x22, 0x33 and arrive with red and blue swapped: 0x332211. The
  // fill's 0xAA, 0xBB, 0xCC arrives the same way as 0xCCBBAA.
  EXPECT_EQ(r.LineColor, 0x332211);
  EXPECT_DOUBLE_EQ(r.LineWeight, 2.25);
  EXPECT_DOUBLE_EQ(r.LineTransparency, 0.25);
  EXPECT_EQ(r.DashStyle, 4);
  EXPECT_EQ(r.LineVisible, -1);
  EXPECT_EQ(r.FillColor, 0xCCBBAA);
  EXPECT_DOUBLE_EQ(r.FillTransparency, 0.5);
  EXPECT_EQ(r.FillVisible, -1);

  // Adjustments are copied in order, so the arrow's second one lands in Adjust2.
  EXPECT_DOUBLE_EQ(records[1].Adjust1, 0.4);
  EXPECT_DOUBLE_EQ(records[1].Adjust2, 0.3);
  EXPECT_DOUBLE_EQ(records[2].Adjust1, 0.3);
  // Unlike auto shape type 5 in the failing-object test, the hexagon is still sent without any
  // adjustment.
  EXPECT_EQ(records[3].AutoShapeType, 10);
  EXPECT_DOUBLE_EQ(records[3].Adjust1, 0);  // no adjustment to read

  const ShapeTransferRecord& l = records[4];
  EXPECT_EQ(l.ShapeType, 9);
  EXPECT_EQ(l.AutoShapeType, -2);
  EXPECT_EQ(l.VerticalFlip, -1);
  EXPECT_EQ(l.FillVisible, 0);
  // Each end sends an arrow style, width and length as Excel's numbers for them; the line's fill
  // was switched off above and arrives as 0.
  EXPECT_EQ(std::vector<int>({l.BeginArrowStyle, l.BeginArrowWidth, l.BeginArrowLength, l.EndArrowStyle,
                              l.EndArrowWidth, l.EndArrowLength}),
            std::vector<int>({2, 1, 3, 6, 3, 1}));

  const ShapeTransferRecord& e = records[5];
  EXPECT_EQ(e.Connector, -1);
  EXPECT_EQ(e.ConnectorType, 2);
  EXPECT_DOUBLE_EQ(e.Adjust1, 0.7);
  EXPECT_EQ(e.EndArrowStyle, 4);
  // An end with no arrowhead set still sends 1 as its style.
  EXPECT_EQ(e.BeginArrowStyle, 1);
  // The short elbow arrives like the elbow, with Adjust1 at 0 instead of being dropped.
  EXPECT_EQ(records[6].ConnectorType, 2);
  EXPECT_DOUBLE_EQ(records[6].Adjust1, 0);

  const ShapeTransferRecord& f = records[7];
  // Geometry only: the freeform's rotation and size come through, but its flip, line and fill
  // fields stay at zero.
  EXPECT_EQ(f.ShapeType, 5);
  EXPECT_EQ(f.AutoShapeType, 138);
  EXPECT_DOUBLE_EQ(f.NegRotation, -15);
  EXPECT_DOUBLE_EQ(f.Width, 50);
  EXPECT_EQ(f.HorizontalFlip, 0);
  EXPECT_EQ(f.LineVisible, 0);
  EXPECT_EQ(f.LineColor, 0);
  EXPECT_EQ(f.FillVisible, 0);
  EXPECT_DOUBLE_EQ(f.LineWeight, 0);
}

// Hidden objects and objects of zero width and height are skipped, but a line of zero height is
// kept. An object on the same place and size as an earlier one is dropped, while one a single
// point to the side is sent.
TEST_F(ShapeExportTest, HiddenEmptyAndRepeatedObjectsAreNotSent) {
  Shape hidden = Rectangle(L"Hidden", 10, 10);
  hidden.visible = false;
  m_sheet->AddShape(hidden);
  m_sheet->AddShape(Rectangle(L"Point", 20, 20, 0, 0));
  m_sheet->AddShape(MakeShape(L"Flat line", excelsim::msoLine, excelsim::msoShapeMixed, 30, 30, 50, 0));
  m_sheet->AddShape(Rectangle(L"First", 40, 40));
  m_sheet->AddShape(Rectangle(L"Copy on top", 40, 40));
  m_sheet->AddShape(Rectangle(L"Beside", 41, 40));
  const auto records = Export(Area(L"A1:J30", false));
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].ShapeType, 9);
  EXPECT_DOUBLE_EQ(records[0].Height, 0);
  EXPECT_DOUBLE_EQ(records[1].Left, 40);
  EXPECT_DOUBLE_EQ(records[2].Left, 41);
}

// An object whose export fails is dropped silently, and the next one is still sent.
TEST_F(ShapeExportTest, AnObjectThatFailsIsDroppedAndTheLoopGoesOn) {
  Shape broken = MakeShape(L"No handles", excelsim::msoAutoShape, 5, 10, 10, 30, 30);
  broken.adjustments.clear();  // Excel cannot give Adjustments(1)
  m_sheet->AddShape(broken);
  m_sheet->AddShape(Rectangle(L"After", 60, 10));
  const auto records = Export(Area(L"A1:J30", false));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_DOUBLE_EQ(records[0].Left, 60);
  // m_stepCode keeps the value the loop set for the failed object, and the loop still sends the
  // next object.
  EXPECT_EQ(m_stepCode, 1623);
}

// The loop's own Excel calls end the area: the import reports the step and sends no end message.
TEST_F(ShapeExportTest, AnErrorOfTheLoopItselfReachesTheImport) {
  m_sheet->AddShape(Rectangle(L"Rectangle 1", 10, 10));
  const ShapeExportArea area = Area(L"A1:J30", false);
  CWorksheet worksheet(m_app.get_ActiveSheet());
  CWorkbook workbook(m_app.get_ActiveWorkbook());
  // Closing the workbook unsaved, with file name and route left out, leaves the loop's own Excel
  // calls with nothing to work on.
  VARIANT save = LongArgument(0), file = MissingArgument(), route = MissingArgument();
  workbook.Close(save, file, route);
  bool thrown = false;
  // The loop throws an MFC CException, which the catcher owns and must Delete.
  try {
    ExportDrawingObjects(m_app, worksheet, area, m_signal, m_stepCode);
  } catch (CException* e) {
    e->Delete();
    thrown = true;
  }
  EXPECT_TRUE(thrown);
  // The step code holds where the loop stood when it threw, for the import to report, and no
  // record got out before it.
  EXPECT_EQ(m_stepCode, 3431);
  EXPECT_TRUE(m_records.empty());
}

// A group's own record is never sent. Its members are, each at its own place and with its own
// text.
TEST_F(ShapeExportTest, AGroupSendsItsMembersOnly) {
  Shape group = MakeShape(L"Group", excelsim::msoGroup, excelsim::msoShapeMixed, 10, 10, 100, 40);
  group.children.push_back(WithText(Rectangle(L"Labelled", 10, 10), {Paragraph(L"Inside")}));
  group.children.push_back(Rectangle(L"Plain", 60, 30));
  m_sheet->AddShape(group);
  // A second group lying on the first one's place sends nothing.
  Shape copy = group;
  copy.name = L"Copy";
  m_sheet->AddShape(copy);
  // This copy starts at 500, past F's right edge at 6 × 48 = 288, so with the area selected it
  // sends nothing.
  Shape outside = group;
  outside.name = L"Outside";
  outside.left = 500;
  m_sheet->AddShape(outside);

  const auto records = Export(Area(L"A1:F10", true));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].Text, L"Inside");
  EXPECT_DOUBLE_EQ(records[0].Left, 10);
  EXPECT_EQ(records[1].Text, L"");
  EXPECT_DOUBLE_EQ(records[1].Left, 60);
  for (const auto& record : records) EXPECT_EQ(record.ShapeType, 1);
}

TEST_F(ShapeExportTest, ASelectedAreaSendsOnlyTheObjectsInsideIt) {
  // A1:C5 is 144 by 75 points.
  m_sheet->AddShape(MakeShape(L"Inside", excelsim::msoTextBox, 1, 0, 0, 144, 75));
  // Across ends at 160 and Below at 80, past the 144 by 75 area. Only Inside, whose edges meet the
  // area's exactly, is sent while the area is selected.
  m_sheet->AddShape(MakeShape(L"Across", excelsim::msoTextBox, 1, 100, 10, 60, 20));
  m_sheet->AddShape(MakeShape(L"Below", excelsim::msoTextBox, 1, 10, 70, 20, 10));
  const ShapeExportArea selected = Area(L"A1:C5", true);
  ASSERT_DOUBLE_EQ(selected.width, 3 * kColumn);
  ASSERT_DOUBLE_EQ(selected.height, 5 * kRow);
  auto records = Export(selected);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_DOUBLE_EQ(records[0].Width, 144);
  // Finish sends the used range unselected: every object of the sheet.
  records = Export(Area(L"A1:C5", false));
  EXPECT_EQ(records.size(), 3u);
  // Objects are placed from the area's corner: some lie left of or above it.
  records = Export(Area(L"B2:C5", false));
  ASSERT_EQ(records.size(), 3u);
  // Inside at 0, 0 comes out one column to the left of and one row above B2's corner.
  EXPECT_DOUBLE_EQ(records[0].Left, -kColumn);
  EXPECT_DOUBLE_EQ(records[0].Top, -kRow);
}

// The record's font comes from the first character's run alone: Arial 14, bold, italic, single
// underline. The rest of the paragraph uses the default font.
TEST_F(ShapeExportTest, TextGivesTheFirstCharactersFontAndTheFramesAlignment) {
  excelsim::Font first;
  first.name = L"Arial";
  first.size = 14;
  first.bold = true;
  first.italic = true;
  first.underline = excelsim::xlUnderlineStyleSingle;
  first.color = excelsim::XlColor::Rgb(excelsim::MakeXlRgb(0x12, 0x34, 0x56));
  Shape box = MakeShape(L"Box", excelsim::msoTextBox, 1, 10, 10, 100, 50);
  excelsim::TextParagraph paragraph;
  paragraph.text = L"Ab cd";
  paragraph.runs = {{0, 1, first}, {1, 4, excelsim::Font{}}};
  box.text.paragraphs = {paragraph, Paragraph(L"ef")};
  // Alignment values pass through as the frame holds them.
  box.text.horizontalAlignment = -4108;
  box.text.verticalAlignment = -4107;
  m_sheet->AddShape(box);
  // An oval without text sends no font.
  m_sheet->AddShape(MakeShape(L"Oval", excelsim::msoAutoShape, 9, 200, 10, 50, 50));
  const auto records = Export(Area(L"A1:J30", false));
  ASSERT_EQ(records.size(), 2u);
  const ShapeTransferRecord& r = records[0];
  EXPECT_EQ(r.Text, L"Ab cd\nef");  // two lines of 20 characters or less stay plain
  EXPECT_EQ(r.TextFontName, L"Arial");
  EXPECT_DOUBLE_EQ(r.TextFontSize, 14);
  EXPECT_EQ(r.TextBold, 1);
  EXPECT_EQ(r.TextItalic, 1);
  // A single underline is sent as 2, and the colour is byte-swapped like the others.
  EXPECT_EQ(r.TextUnderline, 2);
  EXPECT_EQ(r.TextColor, 0x563412);
  EXPECT_EQ(r.TextHAlign, -4108);
  EXPECT_EQ(r.TextVAlign, -4107);
  // A shape without text sends an empty text, no font name and alignment 0.
  EXPECT_EQ(records[1].Text, L"");
  EXPECT_EQ(records[1].TextFontName, L"");
  EXPECT_EQ(records[1].TextHAlign, 0);
}

// Hand-written markup: U+0002 header U+0003 per paragraph, CR LF between them.
TEST_F(ShapeExportTest, LongTextWithParagraphsIsSentAsMarkup) {
  excelsim::Font bold;
  bold.bold = true;
  excelsim::Font underlined;
  underlined.underline = excelsim::xlUnderlineStyleSingle;
  // Three paragraphs over 20 characters with two breaks. The first is trimmed of its blanks, the
  // empty one adds an extra CR LF before its own header, and each header takes its run's bold and
  // underline with the default font, Calibri.
  m_sheet->AddShape(WithText(
      MakeShape(L"Three", excelsim::msoTextBox, 1, 10, 10, 100, 80),
      {Paragraph(L"  Heading line  ", bold), Paragraph(L"", {}), Paragraph(L"Underlined tail", underlined)}));
  // Numbered style 2 with bulletNumber 1 to 3 writes 1), 2) and 3). Indent level 2 gives |h2 in
  // each bullet header.
  Shape list = MakeShape(L"List", excelsim::msoAutoShape, 1, 200, 10, 100, 80);
  for (const wchar_t* item : {L"Green apples", L"Pears", L"Plums"}) {
    excelsim::TextParagraph paragraph = Paragraph(item);
    paragraph.bulletType = excelsim::msoBulletNumbered;
    paragraph.bulletStyle = 2;
    paragraph.bulletNumber = static_cast<long>(list.text.paragraphs.size()) + 1;
    paragraph.indentLevel = 2;
    list.text.paragraphs.push_back(paragraph);
  }
  m_sheet->AddShape(list);
  // The unnumbered bullets name Arial as their bullet font, which appears in the bullet header
  // while the text header keeps Calibri. The unset indent level comes out as |h1.
  Shape dots = MakeShape(L"Dots", excelsim::msoAutoShape, 1, 400, 10, 100, 80);
  for (const wchar_t* item : {L"First point", L"Second point", L"Third"}) {
    excelsim::TextParagraph paragraph = Paragraph(item);
    paragraph.bulletType = excelsim::msoBulletUnnumbered;
    paragraph.bulletCharacter = L'\x2022';
    paragraph.bulletFont = L"Arial";
    dots.text.paragraphs.push_back(paragraph);
  }
  m_sheet->AddShape(dots);

  const auto records = Export(Area(L"A1:M30", false));
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].Text,
            L"\x02"
            L"Calibri|b1|i0|u0\x03"
            L"Heading line\r\n"
            L"\r\n\x02"
            L"Calibri|b0|i0|u0\x03\r\n"
            L"\x02"
            L"Calibri|b0|i0|u1\x03"
            L"Underlined tail");
  EXPECT_EQ(records[1].Text,
            L"\x02"
            L"Calibri|b0|i0|u0|h2\x03"
            L"1)\t\x02"
            L"Calibri|b0|i0|u0\x03"
            L"Green apples\r\n"
            L"\x02"
            L"Calibri|b0|i0|u0|h2\x03"
            L"2)\t\x02"
            L"Calibri|b0|i0|u0\x03"
            L"Pears\r\n"
            L"\x02"
            L"Calibri|b0|i0|u0|h2\x03"
            L"3)\t\x02"
            L"Calibri|b0|i0|u0\x03"
            L"Plums");
  // 40 characters reach the first letter of the first item: the bullet header 19, bullet and tab
  // 2, text header 18, and F 1.
  EXPECT_EQ(records[2].Text.substr(0, 40), std::wstring(L"\x02"
                                                        L"Arial|b0|i0|u0|h1\x03"
                                                        L"\x2022\t\x02"
                                                        L"Calibri|b0|i0|u0\x03"
                                                        L"First")
                                               .substr(0, 40));
}

TEST_F(ShapeExportTest, TheImportObjectBitsChooseWhatIsSent) {
  // Picture, chart and rectangle are added in that order, and their records follow it.
  AddPictureAndChart(*m_sheet);
  m_sheet->AddShape(Rectangle(L"Rectangle 1", 200, 10));
  struct Case {
    bool drawingObjects, pictures, charts;
    std::vector<long> types;
  };
  // Pictures send type 13, charts type 3 and other drawing objects type 1. With drawingObjects off
  // nothing is sent, even when pictures and charts are asked for.
  const std::vector<Case> cases{
      {true, false, false, {1}},
      {true, true, false, {13, 1}},
      {true, false, true, {3, 1}},
      {false, true, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.drawingObjects << c.pictures << c.charts);
    ShapeExportArea area = Area(L"A1:J30", false);
    area.drawingObjects = c.drawingObjects;
    area.pictures = c.pictures;
    area.charts = c.charts;
    std::vector<long> types;
    for (const auto& record : Export(area)) types.push_back(record.ShapeType);
    EXPECT_EQ(types, c.types);
  }
}

TEST_F(ShapeExportTest, PicturesAndChartsTravelAsFilesInThePicturesFolder) {
  AddPictureAndChart(*m_sheet);
  struct Case {
    int version;
    const char* chartFile;
  };
  // Version 16 saves the chart as PNG and version 11 as a bitmap. Names take Shapes from the
  // fixture's Shapes.xlsx, and Picture becomes pic.
  for (const Case& c : {Case{16, "Shapes_Chart 1.png"}, Case{11, "Shapes_Chart 1.bmp"}}) {
    SCOPED_TRACE(c.version);
    // The folder is emptied each round, so the files checked are the ones this export wrote.
    std::filesystem::remove_all(Pictures());
    ShapeExportArea area = Area(L"A1:J30", false);
    area.excelVersion = c.version;
    const auto records = Export(area);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(std::filesystem::equivalent(Pictures() / "Shapes_pic 1.png", records[0].PictureFile));
    // The picture's stored bytes are written out unchanged, so the file's size equals
    // kPictureBytes.
    EXPECT_EQ(std::filesystem::file_size(records[0].PictureFile), kPictureBytes.size());
    EXPECT_TRUE(std::filesystem::equivalent(Pictures() / c.chartFile, records[1].PictureFile));
    EXPECT_GT(std::filesystem::file_size(records[1].PictureFile), 8u);
    EXPECT_EQ(records[1].ShapeType, 3);
  }
}

// Version 11 leaves the window at 75 %. From version 12 on, the loop sets 100 % and leaves it
// there after the export.
TEST_F(ShapeExportTest, NewerExcelIsZoomedToFullSizeAndLeftSo) {
  m_sheet->AddShape(Rectangle(L"Rectangle 1", 10, 10));
  // The book is opened first so the zoom can be set before Area and Export run.
  OpenBook();
  struct Case {
    int version;
    double zoomAfter;
  };
  for (const Case& c : {Case{11, 75}, Case{12, 100}, Case{16, 100}}) {
    SCOPED_TRACE(c.version);
    SetZoom(75);
    ShapeExportArea area = Area(L"A1:J30", false);
    area.excelVersion = c.version;
    EXPECT_EQ(Export(area).size(), 1u);
    EXPECT_DOUBLE_EQ(Zoom(), c.zoomAfter);
  }
}

// With no objects to send, the zoom stays at 75 % even at Area's default version 16.
TEST_F(ShapeExportTest, ASheetWithoutObjectsKeepsItsZoom) {
  OpenBook();
  SetZoom(75);
  EXPECT_TRUE(Export(Area(L"A1:J30", false)).empty());
  EXPECT_DOUBLE_EQ(Zoom(), 75);
}

}  // namespace
}  // namespace tessarine::test
