#include <DgnView/DgnTool.h>
#include <standin/MstnDriver.h>
#include <Mstn/MdlApi/mscnv.fdf>
#include <Mstn/MdlApi/msnativewindow.fdf>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "app/model/shapes/LineShape.h"
#include "app/model/shapes/OvalShape.h"
#include "app/model/shapes/PictureShape.h"
#include "app/model/shapes/PolygonShape.h"
#include "common/CRegistry.h"
#include "common/CellAddress.h"
#include "tests/app/link/SessionFixture.h"

namespace tessarine::test {
namespace {

// Lengths arrive in points and are kept as that many master units, in units of resolution.
double Uors(double points) {
  double uors = 0;
  mdlCnv_masterUnitsToUors(&uors, points, Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelRefP());
  return uors;
}

class SessionWindowTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    StartCreateSession();
  }
  // The output requests posted since the last call; the queue is emptied.
  static int PostedOutputs() {
    MSG message;
    int posted = 0;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
      if (message.message == WM_OUTPUT_TO_DGN) ++posted;
    return posted;
  }
};

TEST_F(SessionWindowTest, FullRowsOfCellRecordsBecomeRowsOfTheTable) {
  m_sender.Begin(2, 3);
  m_sender.Cell(CellRecord(L"$A$1", 0, 0, L"Name"));
  m_sender.Cell(CellRecord(L"", 0, 1, L""));  // counted, but builds no cell
  m_sender.Cell(CellRecord(L"$C$1", 0, 2, L"Total  "));
  ASSERT_EQ(g_tableModel.GetRowCount(), 1);
  auto last = CellRecord(L"$C$2", 1, 2, L"3");
  last.RangeAddress = L"$A$1:$C$2";
  m_sender.Cell(CellRecord(L"$A$2", 1, 0, L"1"));
  m_sender.Cell(CellRecord(L"$B$2", 1, 1, L"2"));
  m_sender.Cell(last);
  m_sender.End(IMPORT_END_COMPLETE);

  ASSERT_EQ(g_tableModel.GetRowCount(), 2);
  const auto& first = g_tableModel.m_rows[0].m_cells;
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].GetAddress(), L"$A$1");
  EXPECT_EQ(first[1].GetAddress(), L"$C$1");
  EXPECT_EQ(first[1].GetText(), L"Total");
  EXPECT_EQ(g_tableModel.m_rows[1].m_cells.size(), 3u);
  EXPECT_EQ(g_tableModel.m_rangeAddress, L"$A$1:$C$2");
  EXPECT_EQ(g_tableModel.m_sheetName, L"Sheet1");
  EXPECT_DOUBLE_EQ(g_tableModel.m_rows[1].m_cells[2].GetLeft(), Uors(96));
  EXPECT_DOUBLE_EQ(g_tableModel.m_rows[1].m_cells[2].GetTop(), Uors(15));
}

// The table is held while it is drawn and placed: its rows are sized for the announced range, not
// grown by doubling.
TEST_F(SessionWindowTest, RowsAreSizedForTheAnnouncedRange) {
  m_sender.Begin(3, 5);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 5; ++column)
      m_sender.Cell(CellRecord(MakeCellAddress(row + 1, column + 1), row, column, L"x"));
  ASSERT_EQ(g_tableModel.GetRowCount(), 3);
  // Room for the closing row and cells the border pass adds, so that it moves no row.
  EXPECT_EQ(g_tableModel.m_rows.capacity(), 4u);
  for (const CTessarineRow& row : g_tableModel.m_rows) EXPECT_EQ(row.m_cells.capacity(), 6u);
}

// An announced range beyond a worksheet's size reserves no more than a worksheet holds.
TEST_F(SessionWindowTest, ARangeBeyondAWorksheetReservesAWorksheetAtMost) {
  m_sender.Begin(0x7FFFFFFF, 0x7FFFFFFF);
  m_sender.Cell(CellRecord(L"$A$1", 0, 0, L"a1"));
  m_sender.Cell(CellRecord(L"$B$1", 0, 1, L"b1"));
  EXPECT_EQ(g_excelSession->m_rowBuffer.m_cells.size(), 2u);
  EXPECT_EQ(g_excelSession->m_rowBuffer.m_cells.capacity(), 16385u);
  EXPECT_EQ(g_tableModel.m_rows.capacity(), 1048577u);
}

TEST_F(SessionWindowTest, BlocksOfAnyOtherSizeOrKindAreIgnored) {
  m_sender.Begin(1, 1);
  std::vector<BYTE> cell = EncodeCellTransferRecord(CellRecord(L"$A$1", 0, 0, L"x"));
  std::vector<BYTE> shorter(cell.begin(), cell.end() - 1);
  m_sender.Bytes(shorter);
  m_sender.Bytes(cell, 7);
  EXPECT_EQ(g_tableModel.GetRowCount(), 0);
  m_sender.Cell(CellRecord(L"$A$1", 0, 0, L"x"));
  EXPECT_EQ(g_tableModel.GetRowCount(), 1);
}

TEST_F(SessionWindowTest, UnderlineIsDrawnOnlyForARealUnderlineStyle) {
  struct Case {
    std::int32_t excel;
    std::int32_t expected;
  };
  // xlUnderlineStyleNone, no value (hidden cells, unreadable fonts), single, double, single accounting.
  const Case cases[] = {{-4142, 0}, {0, 0}, {2, 1}, {-4119, 1}, {4, 1}};
  for (const Case& c : cases) {
    CAutoCell cell;
    auto record = CellRecord(L"$A$1", 0, 0, L"x");
    record.Underline = c.excel;
    g_excelSession->ParseCellRecord(cell, record);
    EXPECT_EQ(cell.GetFont()->m_underline, c.expected) << c.excel;
  }
}

TEST_F(SessionWindowTest, ACellRecordFillsTheCellFieldByField) {
  auto record = CellRecord(L"$B$3", 0, 0, L"Sum");
  record.MergeAreaAddress = L"$B$3:$C$3";
  record.MergeWidth = 96;
  record.Orientation = 45;
  record.WrapText = 1;
  record.IndentLevel = 2;
  record.Bold = 1;
  record.Italic = 1;
  record.FontColor = 0x0000FF;
  record.FontName = L"Arial";
  record.FontSize = 10;
  record.FillColorIndex = 6;
  record.FillColor = 0x00FFFF;
  record.TopEdge = {1, 4, 0x112233, 1};
  record.DiagonalUp = {-4115, 2, 0x445566};
  CAutoCell cell;
  g_excelSession->ParseCellRecord(cell, record);
  EXPECT_EQ(cell.GetMergeArea(), L"$B$3:$C$3");
  EXPECT_DOUBLE_EQ(cell.GetMergeWidth(), Uors(96));
  EXPECT_EQ(cell.GetOrientation(), -4128);
  EXPECT_EQ(cell.GetWrap(), 1);
  EXPECT_EQ(cell.GetIndent(), 2);
  EXPECT_EQ(cell.GetFont()->m_name.str(), L"Arial");
  EXPECT_DOUBLE_EQ(cell.GetFont()->m_excelSize, 10);
  // Without a font scale option the height is 0.69 of the size in points.
  EXPECT_DOUBLE_EQ(cell.GetFont()->m_textHeight, Uors(10 * 0.69));
  EXPECT_EQ(cell.GetFont()->m_color, 0x0000FF);
  EXPECT_EQ(cell.GetInterior()->m_colorIndex, 6);
  EXPECT_EQ(cell.GetInterior()->m_fillColor, 0x00FFFF);
  EXPECT_EQ(cell.GetBorders()->m_top.m_excelWeight, 4);
  EXPECT_EQ(cell.GetBorders()->m_top.m_color, 0x112233);
  EXPECT_EQ(cell.GetBorders()->m_top.m_precedence, 1);
  EXPECT_EQ(cell.GetBorders()->m_diagonalUp.m_excelLineStyle, -4115);
  const auto& map = g_tableModel.m_setup.FontMap;
  EXPECT_TRUE(std::any_of(map.m_entries.begin(), map.m_entries.end(), [](const ExcelFontMap& entry) {
    return entry.m_excelFont == L"Arial" && entry.m_excelStyle == L"Bold Italic";
  }));
}

// The fonts of a cell's character runs enter the table's font map beside the cell's own font, so
// the font map dialog offers them; a pair already there is not added twice, and a hidden cell,
// sent without a font, adds no nameless font.
TEST_F(SessionWindowTest, TheFontsOfACellsRunsJoinTheTablesFontMap) {
  auto record = CellRecord(L"$A$1", 0, 0, L"Width mm");
  record.CharRuns = L"Calibri|11|b0|i0|u0|s0|5:Arial|11|b1|i0|u0|s0|6:calibri|11|b0|i0|u0|s0|7";
  CAutoCell cell;
  g_excelSession->ParseCellRecord(cell, record);
  auto hidden = CellRecord(L"$B$1", 0, 0, L"");
  hidden.FontName = L"";
  CAutoCell hiddenCell;
  g_excelSession->ParseCellRecord(hiddenCell, hidden);
  std::vector<std::pair<std::wstring, std::wstring>> pairs;
  for (const ExcelFontMap& entry : g_tableModel.m_setup.FontMap.m_entries)
    pairs.emplace_back(entry.m_excelFont, entry.m_excelStyle);
  EXPECT_EQ(pairs, (std::vector<std::pair<std::wstring, std::wstring>>{{L"Calibri", L"Regular"},
                                                                       {L"Arial", L"Bold"}}));
  for (const ExcelFontMap& entry : g_tableModel.m_setup.FontMap.m_entries)
    EXPECT_EQ(entry.m_msFontNumber, -1);
}

TEST_F(SessionWindowTest, TheFontScaleOptionSetsTheTextHeightFactor) {
  TessarineSetup setup;
  EXPECT_DOUBLE_EQ(GetFontScaleFactor(setup), 0.69);
  setup.FontScaleOpt = 1;
  setup.FontDrawingUnits = 2;
  setup.FontExcelPoints = 8;
  EXPECT_DOUBLE_EQ(GetFontScaleFactor(setup), 0.25 / setup.GetScaleFactor());
  setup.FontScaleOpt = 2;
  EXPECT_DOUBLE_EQ(GetFontScaleFactor(setup), 1.0);
  setup.FontExcelPoints = 0;
  EXPECT_DOUBLE_EQ(GetFontScaleFactor(setup), 0.69);
}

ShapeTransferRecord ShapeRecord(std::int32_t shapeType, std::int32_t autoShapeType) {
  ShapeTransferRecord record;
  record.ShapeType = shapeType;
  record.AutoShapeType = autoShapeType;
  record.Left = 10;
  record.Top = 20;
  record.Width = 100;
  record.Height = 40;
  record.NegRotation = -30;
  record.LineVisible = -1;
  record.LineWeight = 2.25;
  record.TextHAlign = -4131;
  record.TextVAlign = -4160;
  record.TextFontName = L"Calibri";
  record.TextFontSize = 11;
  return record;
}

// A block of a record's size is that record, whatever its own size field says (a sender that
// leaves the field empty still has its cells and drawing objects drawn).
TEST_F(SessionWindowTest, TheRecordsOwnSizeFieldIsNotRead) {
  m_sender.Begin(1, 1);
  std::vector<BYTE> cell = EncodeCellTransferRecord(CellRecord(L"$A$1", 0, 0, L"a1"));
  std::vector<BYTE> shape = EncodeShapeTransferRecord(ShapeRecord(1, 9));
  for (std::vector<BYTE>* record : {&cell, &shape}) std::fill_n(record->begin(), 4, BYTE{0});
  m_sender.Bytes(cell);
  m_sender.Bytes(shape);
  ASSERT_EQ(g_tableModel.GetRowCount(), 1);
  EXPECT_EQ(g_tableModel.m_rows[0].m_cells[0].GetText(), L"a1");
  EXPECT_EQ(g_tableModel.m_shapes.size(), 1u);
}

TEST_F(SessionWindowTest, ShapeRecordsBecomeDrawingObjectsOfTheirKind) {
  struct Case {
    std::int32_t shapeType, autoShapeType;
    double adjust1, adjust2;
    const char* kind;  // the object's class, or "" for none
  };
  const Case cases[] = {
      {9, -2, 0, 0, "CLineShape"},
      {1, -2, 0, 0, ""},  // an AutoShape of mixed type that is no connector
      {1, 1, 0, 0, "CPolygonShape"},
      {17, 1, 0, 0, "CPolygonShape"},
      {1, 33, 0, 0, "CPolygonShape"},
      {1, 9, 0, 0, "COvalShape"},
      {1, 25, 90, 90, "COvalShape"},
      {1, 25, -90, 0, "CArcShape"},
      {13, 1, 0, 0, "CPictureShape"},
      {3, -2, 0, 0, "CPictureShape"},
      {3, 1, 0, 0, ""},
      {1, 100, 0, 0, ""},
  };
  for (const Case& c : cases) {
    auto record = ShapeRecord(c.shapeType, c.autoShapeType);
    record.Adjust1 = c.adjust1;
    record.Adjust2 = c.adjust2;
    std::unique_ptr<CAutoShape> object;
    g_excelSession->ParseShapeRecord(object, record);
    const std::string kind = object == nullptr                                         ? ""
                             : dynamic_cast<CArcShape*>(object.get()) != nullptr       ? "CArcShape"
                             : dynamic_cast<COvalShape*>(object.get()) != nullptr      ? "COvalShape"
                             : dynamic_cast<CPictureShape*>(object.get()) != nullptr   ? "CPictureShape"
                             : dynamic_cast<CPolygonShape*>(object.get()) != nullptr   ? "CPolygonShape"
                             : dynamic_cast<CConnectorShape*>(object.get()) != nullptr ? "CConnectorShape"
                             : dynamic_cast<CLineShape*>(object.get()) != nullptr      ? "CLineShape"
                                                                                       : "other";
    EXPECT_EQ(kind, c.kind) << c.shapeType << "/" << c.autoShapeType;
    EXPECT_DOUBLE_EQ(record.NegRotation, 30);
    if (object != nullptr && std::string(c.kind) != "CPictureShape") {
      EXPECT_DOUBLE_EQ(object->m_lineWeight, 2.25) << c.kind;
    }
  }
  auto connector = ShapeRecord(1, -2);
  connector.Connector = -1;
  std::unique_ptr<CAutoShape> object;
  g_excelSession->ParseShapeRecord(object, connector);
  EXPECT_NE(dynamic_cast<CConnectorShape*>(object.get()), nullptr);
  auto arc = ShapeRecord(1, 25);
  arc.Adjust1 = 90;
  arc.Adjust2 = 90;
  g_excelSession->ParseShapeRecord(object, arc);
  EXPECT_EQ(static_cast<COvalShape*>(object.get())->m_fillVisible, 0);
}

// An oval's text sits in the rectangle inscribed in the ellipse.
TEST_F(SessionWindowTest, AnOvalsTextGoesIntoItsInscribedRectangle) {
  m_sender.Begin(1, 1);
  auto oval = ShapeRecord(1, 9);
  oval.Text = L"Note";
  oval.TextUnderline = 0;
  oval.TextBold = 1;
  m_sender.Shape(oval);
  auto empty = ShapeRecord(1, 1);
  m_sender.Shape(empty);
  auto octagon = ShapeRecord(1, 6);
  octagon.Text = L"Stop";
  octagon.TextUnderline = 2;
  m_sender.Shape(octagon);
  ASSERT_EQ(g_tableModel.m_shapes.size(), 3u);
  ASSERT_EQ(g_tableModel.m_freeTextCells.size(), 2u);
  const CAutoCell& text = g_tableModel.m_freeTextCells[0];
  EXPECT_NEAR(text.GetWidth(), Uors(70.71), Uors(1e-9));
  EXPECT_NEAR(text.GetLeft(), Uors(10 + 14.645), Uors(1e-9));
  EXPECT_NEAR(text.GetTop(), Uors(20 + 5.858), Uors(1e-9));
  EXPECT_EQ(text.GetWrap(), 1);
  EXPECT_EQ(text.GetFont()->m_underline, 0);
  EXPECT_EQ(text.GetFont()->m_bold, 1);
  EXPECT_EQ(text.GetHorizontalAlignment(), -4131);
  const CAutoCell& centred = g_tableModel.m_freeTextCells[1];
  EXPECT_EQ(centred.GetHorizontalAlignment(), -4108);
  EXPECT_EQ(centred.GetVerticalAlignment(), -4108);
  EXPECT_EQ(centred.GetFont()->m_underline, 1);
  // The oval itself keeps its whole box.
  EXPECT_NEAR(static_cast<COvalShape*>(g_tableModel.m_shapes[0].get())->m_xRadius, Uors(50), Uors(1e-9));
}

// The text of a drawing object is drawn through the font map like a cell's: its own font and the
// fonts of its paragraphs join the table's map, so the font map dialog offers them.
TEST_F(SessionWindowTest, TheFontsOfADrawingObjectsTextJoinTheTablesFontMap) {
  m_sender.Begin(1, 1);
  auto box = ShapeRecord(1, 1);
  box.TextFontName = L"Verdana";
  box.TextBold = 1;
  box.Text = L"\u0002Tahoma|b0|i1|u0\u0003Heading\u0002Verdana|b1|i0|u0\u0003 body";
  m_sender.Shape(box);
  auto plain = ShapeRecord(1, 1);
  plain.Text = L"Note";
  m_sender.Shape(plain);
  auto noText = ShapeRecord(1, 1);
  noText.TextFontName = L"Courier New";
  m_sender.Shape(noText);
  ASSERT_EQ(g_tableModel.m_freeTextCells.size(), 2u);
  std::vector<std::pair<std::wstring, std::wstring>> pairs;
  for (const ExcelFontMap& entry : g_tableModel.m_setup.FontMap.m_entries)
    pairs.emplace_back(entry.m_excelFont, entry.m_excelStyle);
  EXPECT_EQ(pairs, (std::vector<std::pair<std::wstring, std::wstring>>{
                       {L"Verdana", L"Bold"}, {L"Tahoma", L"Italic"}, {L"Calibri", L"Regular"}}));
}

// A place or size that no drawing can hold (the first case is a column 9.3e8 points wide) is
// refused where the record arrives: the cell stays empty, its row still counts it, the user is told.
TEST_F(SessionWindowTest, CellRecordsWithAPlaceOrSizeBeyondTheDrawingAreRefused) {
  struct Case {
    const char* what;
    void (*spoil)(CellTransferRecord&);
  };
  const Case cases[] = {
      {"width", [](CellTransferRecord& r) { r.Width = 9.3e8; }},
      {"left", [](CellTransferRecord& r) { r.Left = NAN; }},
      {"top", [](CellTransferRecord& r) { r.Top = -INFINITY; }},
      {"height", [](CellTransferRecord& r) { r.Height = 1e9; }},
      {"merge width", [](CellTransferRecord& r) { r.MergeWidth = 1e300; }},
      {"merge height", [](CellTransferRecord& r) { r.MergeHeight = -1e300; }},
      {"font size", [](CellTransferRecord& r) { r.FontSize = NAN; }},
  };
  const int rows = static_cast<int>(std::size(cases));
  m_sender.Begin(rows + 1, 2);
  for (int row = 0; row < rows; ++row) {
    m_sender.Cell(CellRecord(L"$A$" + std::to_wstring(row + 1), row, 0, L"a"));
    auto spoilt = CellRecord(L"$B$" + std::to_wstring(row + 1), row, 1, L"b");
    cases[row].spoil(spoilt);
    m_sender.Cell(spoilt);
  }
  m_sender.Cell(CellRecord(L"$A$9", rows, 0, L"a"));
  m_sender.Cell(CellRecord(L"$B$9", rows, 1, L"b"));
  ASSERT_EQ(g_tableModel.GetRowCount(), rows + 1);
  for (int row = 0; row < rows; ++row)
    EXPECT_EQ(g_tableModel.m_rows[static_cast<std::size_t>(row)].m_cells.size(), 1u) << cases[row].what;
  EXPECT_EQ(g_tableModel.m_rows.back().m_cells.size(), 2u);
  const std::wstring said =
      L"MicroStation message: A cell record from Excel was refused (its place or size lies beyond the "
      L"drawing) and is left empty.";
  const auto lines = standin::TranscriptLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), said), rows);
}

// A wide table is not beyond the drawing.
TEST_F(SessionWindowTest, AWideCellIsTaken) {
  m_sender.Begin(1, 1);
  auto wide = CellRecord(L"$A$1", 0, 0, L"wide");
  wide.Left = wide.Width = wide.MergeWidth = 1e6;
  m_sender.Cell(wide);
  ASSERT_EQ(g_tableModel.GetRowCount(), 1);
  EXPECT_DOUBLE_EQ(g_tableModel.m_rows[0].m_cells[0].GetWidth(), Uors(1e6));
  EXPECT_TRUE(standin::TranscriptLines().empty());
}

TEST_F(SessionWindowTest, DrawingObjectsWithAPlaceOrSizeBeyondTheDrawingAreSkipped) {
  m_sender.Begin(1, 1);
  auto far = ShapeRecord(1, 1);
  far.Left = 1e300;
  m_sender.Shape(far);
  auto wide = ShapeRecord(1, 1);
  wide.Width = NAN;
  m_sender.Shape(wide);
  m_sender.Shape(ShapeRecord(1, 1));
  EXPECT_EQ(g_tableModel.m_shapes.size(), 1u);
  EXPECT_TRUE(TranscriptMentions(
      L"MicroStation message: A drawing object record from Excel was refused (its place or size lies "
      L"beyond the drawing) and is skipped."));
}

TEST_F(SessionWindowTest, TextLinesOutsideAnImportGoToTheMessageLineAsTheyStand) {
  m_sender.Text(L"C:\\Books\\Costs 100%s.xlsx is loaded.");
  EXPECT_TRUE(TranscriptHasLine(L"MicroStation message: C:\\Books\\Costs 100%s.xlsx is loaded."));
  standin::TranscriptClear();
  m_sender.Begin(1, 1);
  m_sender.Text(L"during the import");
  EXPECT_FALSE(TranscriptMentions(L"during the import"));
}

TEST_F(SessionWindowTest, OnlyTheFirstEndAfterABeginCounts) {
  m_sender.Begin(1, 1);
  m_sender.Cell(CellRecord(L"$A$1", 0, 0, L"x"));
  g_excelSession->SetMultiImport(true);
  m_sender.End(IMPORT_END_COMPLETE);
  m_sender.End(IMPORT_END_DISCONNECT);
  standin::PumpMessages();
  EXPECT_EQ(m_tool.m_ended, 0);
  ASSERT_NE(g_excelSession, nullptr);
  EXPECT_EQ(g_excelSession->m_endFlags, IMPORT_END_COMPLETE);
  // Records after the end are not taken.
  m_sender.Cell(CellRecord(L"$A$2", 1, 0, L"y"));
  EXPECT_EQ(g_tableModel.GetRowCount(), 1);
}

// The disconnection ends the owning tool, which ends the session from inside the window's own
// handler: the window goes once the handler has returned, with its OnDestroy run.
TEST_F(SessionWindowTest, ADisconnectionBeforeAnyBeginEndsTheOwnerAndTheWindow) {
  m_sender.End(IMPORT_END_DISCONNECT);
  EXPECT_EQ(m_tool.m_ended, 0);
  standin::PumpMessages();
  EXPECT_EQ(m_tool.m_ended, 1);
  EXPECT_EQ(g_excelSession, nullptr);
  EXPECT_EQ(FindWindowW(nullptr, kSessionWindowCaption), nullptr);
  EXPECT_EQ(RegistryDword(HKEY_CURRENT_USER, kAddinRegistrationKey, L"LoadBehavior"), 0);
}

// Some tool of another application that happens to be active.
class OtherTool : public Bentley::DgnPlatform::DgnPrimitiveTool {
 public:
  OtherTool() : DgnPrimitiveTool(0, 0) {}
  void _OnRestartTool() override {}
};

// Without an owner the window ends the session itself, gives MicroStation back its default
// command, and brings back its main window, minimised or not.
TEST_F(SessionWindowTest, WithoutAnOwnerTheDisconnectionEndsTheSessionItself) {
  (new OtherTool())->InstallTool();
  const HWND mainWindow = mdlNativeWindow_getMainHandle(0);
  ShowWindow(mainWindow, SW_MINIMIZE);
  ASSERT_TRUE(IsIconic(mainWindow));
  g_excelSession->m_pOwnerTool = nullptr;
  m_sender.End(IMPORT_END_DISCONNECT | IMPORT_END_COMPLETE);
  standin::PumpMessages();
  EXPECT_EQ(g_excelSession, nullptr);
  EXPECT_EQ(FindWindowW(nullptr, kSessionWindowCaption), nullptr);
  EXPECT_EQ(standin::mstn::ActiveTool(), nullptr);
  EXPECT_FALSE(IsIconic(mainWindow));
  EXPECT_EQ(GetForegroundWindow(), mainWindow);
}

TEST_F(SessionWindowTest, WithoutAnOwnerTheInstalledEditToolIsEnded) {
  TestOwnerTool editTool;
  g_activeTool = &editTool;
  g_excelSession->m_pOwnerTool = nullptr;
  m_sender.End(IMPORT_END_DISCONNECT);
  standin::PumpMessages();
  EXPECT_EQ(editTool.m_ended, 1);
  EXPECT_EQ(g_excelSession, nullptr);
}

// Each further area of a create is a queued table of its own, drawn with the session's options.
TEST_F(SessionWindowTest, FurtherAreasOfACreateAreQueuedWithTheSessionsOptions) {
  CRegistry::WriteInt(kOptionsBaseKey, L"ImportObj", 7);
  m_sender.Begin(1, 1);
  m_sender.Cell(CellRecord(L"$A$1", 0, 0, L"first"));
  m_sender.Begin(1, 1);
  auto second = CellRecord(L"$D$4", 0, 0, L"second");
  second.RangeAddress = L"$D$4";
  m_sender.Cell(second);
  ASSERT_EQ(g_tableModel.GetRowCount(), 1);
  ASSERT_EQ(g_excelSession->m_queuedTables.size(), 1u);
  const CTessarine& queued = *g_excelSession->m_queuedTables[0];
  EXPECT_EQ(queued.m_rows[0].m_cells[0].GetText(), L"second");
  EXPECT_EQ(queued.m_rangeAddress, L"$D$4");
  EXPECT_EQ(queued.m_setup.ImportObj, 7);
  EXPECT_EQ(g_tableModel.m_setup.ImportObj, 7);
  CRegistry::DeleteValue(kOptionsBaseKey, L"ImportObj");
}

// An import of several ranges that fails is taken back whole, the first range's as well as a later
// one's, and the next range's table takes its place.
TEST_F(SessionWindowTest, AFailedImportIsTakenBackAndTheNextRangeTakesItsPlace) {
  g_multiImportMode = true;
  g_excelSession->SetMultiImport(true);
  CSignalDlg::ImportMark mark = g_excelSession->MarkImports();
  m_sender.Begin(2, 1);
  m_sender.Cell(CellRecord(L"$A$1", 0, 0, L"broken first"));
  g_excelSession->DiscardImportsSince(mark);
  EXPECT_FALSE(g_excelSession->HasImportedTable());
  EXPECT_EQ(g_tableModel.GetRowCount(), 0);
  EXPECT_EQ(g_excelSession->m_pTargetTable, &g_tableModel);

  m_sender.Begin(1, 1);
  m_sender.Cell(CellRecord(L"$A$1", 0, 0, L"first"));
  m_sender.End(IMPORT_END_COMPLETE);
  mark = g_excelSession->MarkImports();
  m_sender.Begin(2, 1);
  m_sender.Cell(CellRecord(L"$B$1", 0, 0, L"broken second"));
  ASSERT_EQ(g_excelSession->m_queuedTables.size(), 1u);
  g_excelSession->DiscardImportsSince(mark);
  EXPECT_TRUE(g_excelSession->m_queuedTables.empty());
  EXPECT_EQ(g_excelSession->m_pTargetTable, &g_tableModel);

  m_sender.Begin(1, 1);
  m_sender.Cell(CellRecord(L"$C$1", 0, 0, L"third"));
  m_sender.End(IMPORT_END_COMPLETE);
  ASSERT_EQ(g_tableModel.GetRowCount(), 1);
  EXPECT_EQ(g_tableModel.m_rows[0].m_cells[0].GetText(), L"first");
  ASSERT_EQ(g_excelSession->m_queuedTables.size(), 1u);
  ASSERT_EQ(g_excelSession->m_queuedTables[0]->GetRowCount(), 1);
  EXPECT_EQ(g_excelSession->m_queuedTables[0]->m_rows[0].m_cells[0].GetText(), L"third");
  // No end asked for the output while the switch was on.
  EXPECT_EQ(PostedOutputs(), 0);
}

// Each import that ends complete asks for the output once: a user who tries again after an output
// that failed gets an output again, and a later end of the same import asks for nothing.
TEST_F(SessionWindowTest, EachCompleteImportAsksForTheOutputOnce) {
  for (const wchar_t* text : {L"first try", L"second try"}) {
    SCOPED_TRACE(text);
    m_sender.Begin(1, 1);
    m_sender.Cell(CellRecord(L"$A$1", 0, 0, text));
    m_sender.End(IMPORT_END_COMPLETE);
    m_sender.End(IMPORT_END_COMPLETE);
    EXPECT_EQ(PostedOutputs(), 1);
  }
}

struct RetryCase {
  const char* name;
  int functionState;
  int cellsBeforeTheBreak;  // of the broken import's 2 rows of 2 cells; -1: it ended complete
};

// An import that broke off (no end follows a failure) or whose output failed is replaced whole by
// the user's next import: the table holds the next import's rows alone, and no further table is
// queued for it.
TEST_F(SessionWindowTest, TheNextImportReplacesWhatAnEarlierOneLeft) {
  const RetryCase cases[] = {
      {"create, broken after a row and a half", kFuncCreate, 3},
      {"create, broken before the first row", kFuncCreate, 0},
      {"create, complete but not output", kFuncCreate, -1},
      {"edit, broken after a row and a half", kFuncEdit, 3},
      {"edit, broken before the first row", kFuncEdit, 0},
  };
  for (const RetryCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    SetFunctionState(c.functionState);
    const std::array<const wchar_t*, 4> addresses{L"$A$1", L"$B$1", L"$A$2", L"$B$2"};
    m_sender.Begin(2, 2);
    const int sent = c.cellsBeforeTheBreak < 0 ? 4 : c.cellsBeforeTheBreak;
    for (int i = 0; i < sent; ++i) m_sender.Cell(CellRecord(addresses[i], i / 2, i % 2, L"old"));
    if (c.cellsBeforeTheBreak < 0) m_sender.End(IMPORT_END_COMPLETE);
    PostedOutputs();

    m_sender.Begin(2, 2);
    for (int i = 0; i < 4; ++i) m_sender.Cell(CellRecord(addresses[i], i / 2, i % 2, L"new"));
    m_sender.End(IMPORT_END_COMPLETE);
    EXPECT_TRUE(g_excelSession->m_queuedTables.empty());
    ASSERT_EQ(g_tableModel.GetRowCount(), 2);
    for (const CTessarineRow& row : g_tableModel.m_rows) {
      ASSERT_EQ(row.m_cells.size(), 2u);
      for (const CAutoCell& cell : row.m_cells) EXPECT_EQ(cell.GetText(), L"new");
    }
    EXPECT_EQ(PostedOutputs(), 1);
  }
}

// Within one import of a create, a begin after a whole area is the next area: its own table.
TEST_F(SessionWindowTest, ABeginAfterAWholeAreaIsTheNextAreaOfTheImport) {
  m_sender.Begin(1, 2);
  m_sender.Cell(CellRecord(L"$A$1", 0, 0, L"a1"));
  m_sender.Cell(CellRecord(L"$B$1", 0, 1, L"b1"));
  m_sender.Begin(1, 1);
  m_sender.Cell(CellRecord(L"$D$4", 0, 0, L"d4"));
  m_sender.End(IMPORT_END_COMPLETE);
  EXPECT_EQ(g_tableModel.GetRowCount(), 1);
  ASSERT_EQ(g_excelSession->m_queuedTables.size(), 1u);
  EXPECT_EQ(g_excelSession->m_queuedTables[0]->GetRowCount(), 1);
  EXPECT_EQ(PostedOutputs(), 1);
}

// The add-in's word that an import broke off between two areas takes back the areas that arrived
// whole: the retry's range is placed alone. Created, edited and updated tables alike.
TEST_F(SessionWindowTest, AnImportThatFailedBetweenAreasLeavesNothing) {
  for (int functionState : {kFuncCreate, kFuncEdit, kFuncUpdate}) {
    SCOPED_TRACE(functionState);
    TearDown();
    SetUp();
    SetFunctionState(functionState);
    m_sender.Begin(1, 2);
    m_sender.Cell(CellRecord(L"$A$1", 0, 0, L"a1"));
    m_sender.Cell(CellRecord(L"$B$1", 0, 1, L"b1"));
    m_sender.Failed();
    EXPECT_EQ(g_tableModel.GetRowCount(), 0);
    EXPECT_TRUE(g_excelSession->m_queuedTables.empty());

    m_sender.Begin(1, 1);
    m_sender.Cell(CellRecord(L"$F$6", 0, 0, L"f6"));
    m_sender.End(IMPORT_END_COMPLETE);
    EXPECT_TRUE(g_excelSession->m_queuedTables.empty());
    ASSERT_EQ(g_tableModel.GetRowCount(), 1);
    ASSERT_EQ(g_tableModel.m_rows[0].m_cells.size(), 1u);
    EXPECT_EQ(g_tableModel.m_rows[0].m_cells[0].GetText(), L"f6");
    EXPECT_EQ(PostedOutputs(), 1);
  }
}

// A failure of an import that sent nothing takes back nothing: the ranges that arrived before it
// stay, one import each.
TEST_F(SessionWindowTest, AFailureWithoutARunningImportKeepsWhatArrived) {
  g_multiImportMode = true;
  g_excelSession->SetMultiImport(true);
  m_sender.Begin(1, 1);
  m_sender.Cell(CellRecord(L"$A$1", 0, 0, L"first"));
  m_sender.End(IMPORT_END_COMPLETE);
  m_sender.Failed();
  m_sender.Begin(1, 1);
  m_sender.Cell(CellRecord(L"$C$1", 0, 0, L"second"));
  m_sender.Failed();
  m_sender.Begin(1, 1);
  m_sender.Cell(CellRecord(L"$E$1", 0, 0, L"third"));
  m_sender.End(IMPORT_END_COMPLETE);
  ASSERT_EQ(g_tableModel.GetRowCount(), 1);
  EXPECT_EQ(g_tableModel.m_rows[0].m_cells[0].GetText(), L"first");
  ASSERT_EQ(g_excelSession->m_queuedTables.size(), 1u);
  ASSERT_EQ(g_excelSession->m_queuedTables[0]->GetRowCount(), 1);
  EXPECT_EQ(g_excelSession->m_queuedTables[0]->m_rows[0].m_cells[0].GetText(), L"third");
}

}  // namespace
}  // namespace tessarine::test
