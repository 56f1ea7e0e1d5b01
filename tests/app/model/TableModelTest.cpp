/*
 * Checks the table model: how CTessarine counts rows and columns, and what Reset and
 * ReleaseDrawnCells free or keep. It also covers how CAutoCell stores text, markup runs,
 * orientation and defaults, how CFontName shares font names, and that rows copy their runs deeply.
 * CountedShape bumps a caller's counter in its destructor, so the tests can count exactly how many
 * owned shapes a table deletes.
 */
#include "SessionFixture.h"
#include "app/model/table/Tessarine.h"

#include <memory>

namespace {

using tessarine::test::MstnSession;

class TableModel : public MstnSession {};

// Counts its deletions, so a test can see each shape deleted exactly once.
class CountedShape : public CAutoShape {
 public:
  // Keeps a reference to the counter, so the counter must outlive the shape.
  explicit CountedShape(int& deletions) : m_deletions(deletions) {}
  ~CountedShape() override { ++m_deletions; }

 private:
  int& m_deletions;
};

TEST_F(TableModel, EmptyTableHasNoRowsAndNoColumns) {
  CTessarine table;
  EXPECT_EQ(table.GetRowCount(), 0);
  EXPECT_EQ(table.GetColumnCount(), 0);
  CTessarineRow row;
  row.m_cells.resize(3);
  table.m_rows.push_back(row);
  // push_back copied the row, so shrinking it here leaves the first stored row at three cells. The
  // column count is that of the widest row, 3, not the last.
  row.m_cells.resize(1);
  table.m_rows.push_back(row);
  EXPECT_EQ(table.GetRowCount(), 2);
  EXPECT_EQ(table.GetColumnCount(), 3);
}

TEST_F(TableModel, ResetDeletesEachShapeOnceAndRestoresANewTable) {
  int deletions = 0;
  {
    CTessarine table;
    table.m_shapes.push_back(std::make_unique<CountedShape>(deletions));
    // The null entry adds no deletion, so two shapes give a count of 2.
    table.m_shapes.push_back(nullptr);
    table.m_shapes.push_back(std::make_unique<CountedShape>(deletions));
    table.m_rows.resize(2);
    table.m_freeTextCells.resize(1);
    table.m_elementId = 42;
    table.m_origin = Bentley::DPoint3d::From(1, 2, 3);
    table.m_scale = Bentley::DVec3d::From(2, 2, 2);
    table.m_setup.ImportObj = 3;
    table.m_setup.FontMap.m_entries.resize(2);
    table.m_workbookPath = L"C:\\book.xlsx";
    table.m_sheetName = L"Sheet1";
    table.m_rangeAddress = L"$A$1:$B$2";

    table.Reset();
    EXPECT_EQ(deletions, 2);
    // A second Reset deletes nothing more, since the first left no shapes.
    table.Reset();
    EXPECT_EQ(deletions, 2);
    EXPECT_TRUE(table.m_shapes.empty());
    EXPECT_TRUE(table.m_rows.empty());
    EXPECT_TRUE(table.m_freeTextCells.empty());
    EXPECT_EQ(table.m_elementId, kNewTableElementId);
    EXPECT_EQ(table.m_origin, Bentley::DPoint3d::FromZero());
    EXPECT_EQ(table.m_scale, Bentley::DVec3d::From(1, 1, 1));
    EXPECT_EQ(table.m_setup.ImportObj, 255);
    EXPECT_TRUE(table.m_setup.FontMap.m_entries.empty());
    EXPECT_TRUE(table.m_workbookPath.empty() && table.m_sheetName.empty() && table.m_rangeAddress.empty());

    // A shape added after Reset is deleted when the table goes out of scope, bringing the count to
    // 3.
    table.m_shapes.push_back(std::make_unique<CountedShape>(deletions));
  }
  EXPECT_EQ(deletions, 3);
}

// A drawn table waits for its point with its pictures, options and placement, and no cells.
TEST_F(TableModel, ReleasingTheDrawnCellsKeepsWhatPlacingNeeds) {
  int deletions = 0;
  CTessarine table;
  table.m_shapes.push_back(std::make_unique<CountedShape>(deletions));
  table.m_rows.resize(2);
  table.m_rows[0].m_cells.resize(3);
  table.m_freeTextCells.resize(1);
  table.m_scale = Bentley::DVec3d::From(2, 2, 2);
  table.m_setup.ImportObj = 3;
  table.m_rangeAddress = L"$A$1:$C$2";

  table.ReleaseDrawnCells();
  // Capacity zero shows the storage was freed, not only emptied. The shape is kept and not
  // deleted, and so are the scale, options and range.
  EXPECT_EQ(table.m_rows.capacity(), 0u);
  EXPECT_EQ(table.m_freeTextCells.capacity(), 0u);
  EXPECT_EQ(table.m_shapes.size(), 1u);
  EXPECT_EQ(deletions, 0);
  EXPECT_EQ(table.m_scale, Bentley::DVec3d::From(2, 2, 2));
  EXPECT_EQ(table.m_setup.ImportObj, 3);
  EXPECT_EQ(table.m_rangeAddress, L"$A$1:$C$2");
}

TEST_F(TableModel, SetTextTrimsTheEndAndIgnoresNull) {
  CAutoCell cell;
  // Trailing tab, CR, LF and the ideographic space U+3000 are trimmed; leading spaces stay.
  cell.SetText(L"  Total \t\r\n\u3000");
  EXPECT_EQ(cell.GetText(), L"  Total");
  // A null text leaves the text as it was, and plain text adds no runs.
  cell.SetText(nullptr);
  EXPECT_EQ(cell.GetText(), L"  Total");
  EXPECT_TRUE(cell.GetFont()->m_runs.empty());
}

TEST_F(TableModel, SetTextWithMarkupAppendsRunsAndKeepsTheMarkup) {
  TessarineSetup setup;
  SetCurrentSetup(&setup);
  CAutoCell cell;
  // The run already present stays at index 0, so the two marked segments become runs 1 and 2.
  cell.GetFont()->m_runs.emplace_back();
  const std::wstring markup = L"\u0002Arial|b1|i0|u0\u0003One\r\n\u0002Arial|b0|i0|u0\u0003Two  ";
  cell.SetText(markup.c_str());
  // Only the trailing spaces go; the markup stays in the text, and the last run loses the same
  // spaces.
  EXPECT_EQ(cell.GetText(), L"\u0002Arial|b1|i0|u0\u0003One\r\n\u0002Arial|b0|i0|u0\u0003Two");
  ASSERT_EQ(cell.GetFont()->m_runs.size(), 3u);
  EXPECT_EQ(cell.GetFont()->m_runs[1].m_text, L"One\r\n");
  EXPECT_EQ(cell.GetFont()->m_runs[2].m_text, L"Two");
}

TEST_F(TableModel, OnlyUpwardAndDownwardOrientationsAreKept) {
  // Pairs of given and kept value: three values are kept as given, and any other becomes -4128.
  const std::pair<int, int> cases[] = {{-4171, -4171}, {-4170, -4170}, {-4128, -4128},
                                       {-4166, -4128}, {90, -4128},    {0, -4128}};
  for (const auto& [given, kept] : cases) {
    CAutoCell cell;
    cell.SetOrientation(given);
    EXPECT_EQ(cell.GetOrientation(), kept) << given;
  }
}

TEST_F(TableModel, NewCellHasItsDefaults) {
  const CAutoCell cell;
  EXPECT_EQ(cell.GetOrientation(), -4128);
  EXPECT_EQ(cell.GetHorizontalAlignment(), -4131);
  EXPECT_EQ(cell.GetVerticalAlignment(), -4107);
  EXPECT_EQ(cell.GetFont()->m_name.str(), L"Arial");
  EXPECT_EQ(cell.GetFont()->m_textWidth, -1.0);
  EXPECT_EQ(cell.GetBorders()->m_top.m_color, 0xFFFFFF);
  EXPECT_EQ(cell.GetBorders()->m_top.m_excelWeight, 2);
  EXPECT_EQ(cell.GetInterior()->m_colorIndex, -4142);
}

// Cells that name a font one after another hold one copy of its name; a name given between them
// changes none of them.
TEST_F(TableModel, CellsNamingTheSameFontShareItsName) {
  const CFontName arial;
  const CFontName givenArial(std::wstring(L"Arial"));
  const CFontName calibri(L"Calibri");
  const CFontName nextCalibri(std::wstring(L"Calibri"));
  const CFontName cambria(L"Cambria");
  const CFontName calibriAgain(L"Calibri");
  // Sharing is checked by address; Cambria and the later Calibri are checked only by their text.
  EXPECT_EQ(&givenArial.str(), &arial.str());
  EXPECT_EQ(&nextCalibri.str(), &calibri.str());
  EXPECT_EQ(calibri.str(), L"Calibri");
  EXPECT_EQ(cambria.str(), L"Cambria");
  EXPECT_EQ(calibriAgain.str(), L"Calibri");
  EXPECT_EQ(nextCalibri.str(), L"Calibri");
  EXPECT_TRUE(CFontName(L"").empty());
}

TEST_F(TableModel, CopyingARowCopiesTheRunsOfEveryFont) {
  CTessarineRow row;
  row.m_cells.resize(2);
  CCharFont run;
  run.m_text = L"ab";
  run.m_textParams.exFlags.bold = 1;
  row.m_cells[1].GetFont()->m_runs.push_back(run);
  row.m_cells[1].GetBorders()->m_left.m_precedence = 1;

  // Changing the original run after the copy must not reach the copy, so the run list is copied,
  // not shared.
  CTessarineRow copy = row;
  row.m_cells[1].GetFont()->m_runs[0].m_text = L"changed";
  ASSERT_EQ(copy.m_cells[1].GetFont()->m_runs.size(), 1u);
  EXPECT_EQ(copy.m_cells[1].GetFont()->m_runs[0].m_text, L"ab");
  EXPECT_TRUE(copy.m_cells[1].GetFont()->m_runs[0].m_textParams.exFlags.bold);
  EXPECT_EQ(copy.m_cells[1].GetBorders()->m_left.m_precedence, 1);
}

TEST_F(TableModel, RunResetClearsEveryField) {
  CCharFont run;
  run.m_endPosition = 5;
  run.m_paragraphIndentLevel = 2;
  run.m_textParams.font = 7;
  run.m_textParams.exFlags.superscript = 1;
  run.m_text = L"x";
  run.Reset();
  EXPECT_EQ(run.m_endPosition, 0);
  // Reset sets the indent level to -1 and every other field to zero or empty.
  EXPECT_EQ(run.m_paragraphIndentLevel, -1);
  EXPECT_EQ(run.m_textParams.font, 0u);
  EXPECT_EQ(run.m_textParams.exFlags.superscript, 0u);
  EXPECT_TRUE(run.m_text.empty());
}

}  // namespace
