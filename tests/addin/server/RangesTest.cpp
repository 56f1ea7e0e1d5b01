// Which range the import sends: Finish with a used range or a print area, Range Import with one or
// several areas, a range name, or something that is not a range.

#include <excelsim/Workbook.h>
#include <excelsim/Worksheet.h>

#include <cwchar>
#include <memory>
#include <string>

#include "addin/server/AddinRoadFixture.h"

namespace tessarine::test {
namespace {

using excelsim::CellValue;

class RangesTest : public AddinRoadFixture {
 protected:
  void SetUp() override {
    AddinRoadFixture::SetUp();
    m_book = std::make_unique<excelsim::Workbook>();
    m_book->SetFile(L"C:\\Work", L"Ranges.xlsx");
    m_sheet = &m_book->AddSheet(L"Data");
  }

  void Open() {
    OpenSessionWindow();
    excelcom::UserStartsExcel();
    ASSERT_TRUE(excelcom::UserOpensWorkbook(std::move(m_book)));
  }

  // The begin messages' rows and columns, and the first and last cell address sent.
  struct Sent {
    std::vector<std::pair<long, long>> areas;
    std::wstring first, last;
    std::vector<std::wstring> rangeTexts;
    size_t ends = 0;
  };
  Sent WhatWasSent() const {
    Sent sent;
    for (const Arrival& arrival : m_arrivals) {
      if (arrival.kind == Arrival::Kind::kBegin) sent.areas.emplace_back(arrival.first, arrival.second);
      if (arrival.kind == Arrival::Kind::kEnd && arrival.first == IMPORT_END_COMPLETE) ++sent.ends;
      if (arrival.kind != Arrival::Kind::kCell) continue;
      if (sent.first.empty()) sent.first = arrival.cell.CellAddress;
      sent.last = arrival.cell.CellAddress;
      if (sent.rangeTexts.empty() || sent.rangeTexts.back() != arrival.cell.RangeAddress)
        sent.rangeTexts.push_back(arrival.cell.RangeAddress);
    }
    return sent;
  }

  // Presses the button; the user closes Excel once that many messages have arrived.
  void PressClosingExcelAfter(const wchar_t* button, size_t arrivals) {
    static std::vector<Arrival>* arrived = nullptr;
    static size_t closeAt = 0;
    static WNDPROC decoding = nullptr;
    arrived = &m_arrivals;
    closeAt = arrivals;
    decoding = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_session, GWLP_WNDPROC));
    SetWindowLongPtrW(m_session, GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(+[](HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
                        const LRESULT result = CallWindowProcW(decoding, hWnd, message, wParam, lParam);
                        if (message == WM_COPYDATA && arrived->size() == closeAt) excelcom::UserClosesExcel();
                        return result;
                      }));
    EXPECT_EQ(excelcom::UserPressesRibbonButton(button), S_OK);
    SetWindowLongPtrW(m_session, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(decoding));
  }

  std::unique_ptr<excelsim::Workbook> m_book;
  excelsim::Worksheet* m_sheet = nullptr;
};

struct UsedRangeCase {
  const char* name;
  std::vector<std::pair<long, long>> filled;     // cells with values
  std::vector<std::pair<long, long>> formatted;  // cells with a format only
  long rows, columns;
  const wchar_t* first;
  const wchar_t* last;
};

TEST_F(RangesTest, FinishSendsTheUsedRangeCutToWhereItsFilledCellsEnd) {
  const UsedRangeCase cases[] = {
      {"within the limits, from its own first cell", {{3, 2}, {50, 10}}, {}, 48, 9, L"$B$3", L"$J$50"},
      {"A1:J50", {{1, 1}, {50, 10}}, {}, 50, 10, L"$A$1", L"$J$50"},
      // 5000 rows kept by a format, the last value in row 100: 100 x 1.2 rows from A1.
      {"formatted far below", {{1, 1}, {100, 3}}, {{5000, 3}}, 120, 3, L"$A$1", L"$C$120"},
      // 400 rows from row 5, filled to row 404: the cut reaches row 404, from A1.
      {"starting at row 5", {{5, 1}, {404, 2}}, {}, 404, 2, L"$A$1", L"$B$404"},
      // 150 columns kept by a format, the last value in column 20: 24 columns from A1.
      {"formatted far right", {{2, 1}, {10, 20}}, {{10, 150}}, 10, 24, L"$A$1", L"$X$10"},
  };
  for (const UsedRangeCase& test : cases) {
    SCOPED_TRACE(test.name);
    TearDown();
    SetUp();
    for (const auto& [row, column] : test.filled) m_sheet->SetValue(row, column, CellValue::Number(row));
    excelsim::CellFormat bold;
    bold.font.bold = true;
    for (const auto& [row, column] : test.formatted) m_sheet->SetFormat(row, column, bold);
    Open();
    EXPECT_EQ(excelcom::UserPressesRibbonButton(L"Finish"), S_OK);
    const Sent sent = WhatWasSent();
    ASSERT_EQ(sent.areas.size(), 1u);
    EXPECT_EQ(sent.areas[0], std::make_pair(test.rows, test.columns));
    EXPECT_EQ(sent.first, test.first);
    EXPECT_EQ(sent.last, test.last);
    EXPECT_EQ(sent.rangeTexts, std::vector<std::wstring>{L""});
    EXPECT_EQ(sent.ends, 1u);
  }
}

// What lies past the used range of a huge selection's sheet.
struct HugeCase {
  const char* name;
  const wchar_t* selection;
  std::vector<std::pair<long, long>> filled;
  long rows, columns;      // the area sent; 0 rows: refused, nothing sent
  const wchar_t* last;     // the last cell sent, or the start of the refusal
  bool gridlines = false;  // printed
  long filledColumn = 0;   // a column whose own format fills every cell
  bool conditionBelow = false;
};

// A selection of millions of cells ends where the sheet's used range ends when nothing past it is
// drawn; otherwise it is refused with its size, and nothing is sent. Cells are counted as they
// arrive: Excel is closed should more than 10000 come.
TEST_F(RangesTest, AHugeSelectionEndsAtTheUsedRangeOrIsRefusedWithItsSize) {
  const HugeCase cases[] = {
      {"1048576 x 20", L"A1:T1048576", {{1, 1}, {5, 20}}, 5, 20, L"$T$5"},
      {"a whole column", L"A:A", {{1, 1}, {4, 1}}, 4, 1, L"$A$4"},
      {"the whole sheet", L"A1:XFD1048576", {{3, 3}}, 3, 3, L"$C$3"},
      {"from inside the used range", L"C10:E1048576", {{2, 2}, {40, 4}}, 31, 2, L"$D$40"},
      {"a range within the limit, past the used range", L"A1:C50", {{1, 1}, {2, 2}}, 50, 3, L"$C$50"},
      {"printed gridlines",
       L"A:A",
       {{1, 1}},
       0,
       0,
       L"The range $A:$A is too large to import: 1048576 rows X 1 columns (1048576 cells).",
       true},
      {"a filled column",
       L"A:B",
       {{1, 1}},
       0,
       0,
       L"The range $A:$B is too large to import: 1048576 rows X 2 columns (2097152 cells).",
       false,
       2},
      {"a format condition below", L"A:A", {{1, 1}}, 0, 0, L"The range $A:$A is too large", false, 0, true},
      {"a used range too large itself", L"A:B", {{1, 1}, {600000, 2}}, 0, 0, L"The range $A:$B is too large"},
  };
  for (const HugeCase& test : cases) {
    SCOPED_TRACE(test.name);
    TearDown();
    SetUp();
    for (const auto& [row, column] : test.filled) m_sheet->SetValue(row, column, CellValue::Number(row));
    m_sheet->SetPrintGridlines(test.gridlines);
    if (test.filledColumn != 0) {
      excelsim::CellFormat yellow;
      yellow.fill.pattern = excelsim::xlPatternSolid;
      yellow.fill.color = excelsim::XlColor::Rgb(excelsim::MakeXlRgb(255, 255, 0));
      m_sheet->SetColumnFormat(test.filledColumn, test.filledColumn, m_book->AddFormat(yellow));
    }
    if (test.conditionBelow) {
      excelsim::ConditionalFormatting blanks;
      blanks.appliesTo = {{1, 1, 5000, 1}};
      excelsim::ConditionalRule blank;
      blank.type = excelsim::xlBlanksCondition;
      blanks.rules.push_back(blank);
      m_sheet->AddConditionalFormatting(blanks);
    }
    Open();
    ASSERT_TRUE(excelcom::UserSelectsRange(test.selection));
    PressClosingExcelAfter(L"Range Import", 10000);
    const Sent sent = WhatWasSent();
    if (test.rows == 0) {
      EXPECT_TRUE(m_arrivals.empty());
      const auto boxes = m_user.MessageTexts();
      EXPECT_EQ(boxes.size(), 1u);
      if (!boxes.empty()) {
        EXPECT_EQ(boxes[0].rfind(test.last, 0), 0u) << boxes[0];
      }
      continue;
    }
    ASSERT_EQ(sent.areas.size(), 1u);
    EXPECT_EQ(sent.areas[0], std::make_pair(test.rows, test.columns));
    EXPECT_EQ(Cells().size(), static_cast<size_t>(test.rows * test.columns));
    EXPECT_EQ(sent.last, test.last);
    // The table keeps the range the user chose, to be read again the same way.
    EXPECT_EQ(sent.rangeTexts.size(), 1u);
    EXPECT_EQ(sent.ends, 1u);
  }
}

TEST_F(RangesTest, FinishWithOnlyPrintAreaSendsThePrintAreaElseTheUsedRange) {
  SetNorvoDword(L"TessarineMS", L"OnlyPrintArea", 1);
  m_sheet->SetValue(1, 1, CellValue::Text(L"Title"));
  m_sheet->SetValue(20, 6, CellValue::Number(7));
  m_sheet->SetPrintArea(L"$B$2:$D$5");
  Open();
  EXPECT_EQ(excelcom::UserPressesRibbonButton(L"Finish"), S_OK);
  Sent sent = WhatWasSent();
  ASSERT_EQ(sent.areas.size(), 1u);
  EXPECT_EQ(sent.areas[0], std::make_pair(4L, 3L));
  EXPECT_EQ(sent.first, L"$B$2");
  EXPECT_EQ(sent.rangeTexts, std::vector<std::wstring>{L""});

  // The print area option is read from the options of the table being edited when it has its own.
  SetNorvoDword(L"TessarineMS", L"FuncState", 1);
  SetNorvoDword(L"TessarineMS\\CurrentOptions", L"OnlyPrintArea", 0);
  m_arrivals.clear();
  EXPECT_EQ(excelcom::UserPressesRibbonButton(L"Finish"), S_OK);
  sent = WhatWasSent();
  ASSERT_EQ(sent.areas.size(), 1u);
  EXPECT_EQ(sent.areas[0], std::make_pair(20L, 6L));
}

TEST_F(RangesTest, TwoAreasWhileCreatingAreTwoTablesEachNamedByItsAddress) {
  m_sheet->SetValue(2, 2, CellValue::Text(L"a"));
  m_sheet->SetValue(6, 5, CellValue::Text(L"b"));
  Open();
  ASSERT_TRUE(excelcom::UserSelectsRange(L"B2:C3,E5:F7"));
  EXPECT_EQ(excelcom::UserPressesRibbonButton(L"Range Import"), S_OK);
  Sent sent = WhatWasSent();
  ASSERT_EQ(sent.areas.size(), 2u);
  EXPECT_EQ(sent.areas[0], std::make_pair(2L, 2L));
  EXPECT_EQ(sent.areas[1], std::make_pair(3L, 2L));
  EXPECT_EQ(sent.rangeTexts, (std::vector<std::wstring>{L"$B$2:$C$3", L"$E$5:$F$7"}));
  EXPECT_EQ(sent.ends, 1u);
  EXPECT_EQ(m_arrivals.back().kind, Arrival::Kind::kEnd);

  // While a table is edited the selection stays one table.
  SetNorvoDword(L"TessarineMS", L"FuncState", 1);
  m_arrivals.clear();
  EXPECT_EQ(CallByName(L"ImportWorksheet", 1), S_OK);
  sent = WhatWasSent();
  EXPECT_EQ(sent.areas.size(), 1u);
  EXPECT_EQ(sent.rangeTexts, std::vector<std::wstring>{L"$B$2:$C$3,$E$5:$F$7"});
}

TEST_F(RangesTest, ARangeNameNamesTheTableWhenItFitsTheRangeField) {
  const std::wstring longName(64, L'N');
  m_book->AddName({L"Totals", L"Data!$B$2:$C$3"});
  m_book->AddName({longName, L"Data!$B$5:$C$6"});
  m_sheet->SetValue(2, 2, CellValue::Number(1));
  Open();
  struct Case {
    DWORD useRangeName;
    const wchar_t* selection;
    const wchar_t* rangeText;
  };
  for (const Case& test : {Case{1, L"B2:C3", L"Totals"}, Case{0, L"B2:C3", L"$B$2:$C$3"},
                           Case{1, L"B2:C4", L"$B$2:$C$4"}, Case{1, L"B5:C6", L"$B$5:$C$6"}}) {
    SCOPED_TRACE(test.selection);
    SetNorvoDword(L"TessarineMS", L"UseRangeName", test.useRangeName);
    ASSERT_TRUE(excelcom::UserSelectsRange(test.selection));
    m_arrivals.clear();
    EXPECT_EQ(excelcom::UserPressesRibbonButton(L"Range Import"), S_OK);
    EXPECT_EQ(WhatWasSent().rangeTexts, std::vector<std::wstring>{test.rangeText});
  }
}

TEST_F(RangesTest, Excel2003WithoutARibbonImportsWhenTheApplicationAsks) {
  excelcom::InstallExcel(L"11.0");
  m_sheet->SetValue(2, 2, CellValue::Text(L"old"));
  Open();
  EXPECT_TRUE(excelcom::RibbonButtonLabels().empty());
  ASSERT_TRUE(excelcom::UserSelectsRange(L"B2:C3"));
  EXPECT_EQ(CallByName(L"ImportWorksheet", 1), S_OK);
  const Sent sent = WhatWasSent();
  ASSERT_EQ(sent.areas.size(), 1u);
  EXPECT_EQ(sent.areas[0], std::make_pair(2L, 2L));
  EXPECT_EQ(sent.ends, 1u);
  ASSERT_FALSE(Cells().empty());
  EXPECT_EQ(Cells()[0].Text, L"old");
  excelcom::UserClosesExcel();
}

TEST_F(RangesTest, ASelectedShapeIsNoRangeAndNothingIsSent) {
  excelsim::Shape box;
  box.name = L"Box 1";
  box.left = 10;
  box.top = 10;
  box.width = 50;
  box.height = 20;
  m_sheet->AddShape(box);
  Open();
  ASSERT_TRUE(excelcom::UserSelectsShape(L"Box 1"));
  EXPECT_EQ(excelcom::UserPressesRibbonButton(L"Range Import"), S_OK);
  EXPECT_TRUE(m_arrivals.empty());
  EXPECT_EQ(m_user.MessageTexts(), std::vector<std::wstring>{L"Invalid selected range: 0x80004002, 946"});
}

TEST_F(RangesTest, ExcelQuittingDuringAnImportEndsItWithTheDisconnection) {
  for (long row = 1; row <= 4; ++row) m_sheet->SetValue(row, 1, CellValue::Number(row));
  Open();
  ASSERT_TRUE(excelcom::UserSelectsRange(L"A1:A4"));
  // The user closes Excel once the second cell has arrived.
  PressClosingExcelAfter(L"Range Import", 3);
  ASSERT_GE(m_arrivals.size(), 4u);
  EXPECT_EQ(m_arrivals[0].kind, Arrival::Kind::kBegin);
  EXPECT_EQ(Cells().size(), 2u);
  // The disconnection's end, and no end of a finished import after it.
  const auto ends = Of(Arrival::Kind::kEnd);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].first, IMPORT_END_DISCONNECT);
  const auto boxes = m_user.MessageTexts();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind(L"Norvo Tessarine Error: ", 0), 0u) << boxes[0];
  // Stopped in the cell loop of the area, at the third cell, right after the second was sent.
  EXPECT_EQ(boxes[0].substr(boxes[0].size() - 16), L", 3407, -1, 0, 0") << boxes[0];
}

struct StepCase {
  const wchar_t* member;  // the Excel member whose call fails
  int callsBefore;        // its calls that succeed first
  int step;               // the step code the error message shows
};

// A COM error in the cell loop shows the step code set before the call that failed: the cell's
// merge area address 3278, its own address 3283, its objects 3305, its text 3311, its value 3330,
// its orientation 3340, its alignment 3350 (3353 for a text under the general alignment), its
// comment's text 3384. The cell itself and its merge area are asked for under the last code set:
// the begin's 3248 for the first cell, the send's 3407 for the next.
TEST_F(RangesTest, AFailureInTheCellLoopShowsTheStepOfTheCallThatFailed) {
  const StepCase cases[] = {
      {L"MergeArea", 0, 3248},
      {L"Address", 1, 3278},
      {L"Address", 2, 3283},
      {L"Interior", 0, 3305},
      {L"Comment", 0, 3305},
      {L"Text", 0, 3311},
      {L"Value", 0, 3330},
      {L"Orientation", 0, 3340},
      {L"HorizontalAlignment", 0, 3350},
      {L"VerticalAlignment", 0, 3353},
      {L"Text", 1, 3384},
      {L"MergeArea", 1, 3407},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.member, c.member + std::wcslen(c.member)) << " "
                                    << c.callsBefore);
    TearDown();
    SetUp();
    m_sheet->SetValue(1, 1, CellValue::Text(L"x"));
    m_sheet->SetComment(1, 1, excelsim::Comment{L"Author", L"a note", {}});
    m_sheet->SetValue(1, 2, CellValue::Text(L"y"));
    Open();
    ASSERT_TRUE(excelcom::UserSelectsRange(L"A1:B1"));
    excelcom::PlanCallFailure(c.member, c.callsBefore);
    EXPECT_EQ(CallByName(L"ImportWorksheet", 1), S_OK);
    const auto boxes = m_user.MessageTexts();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], L"Norvo Tessarine Error: The object invoked has disconnected from its clients., " +
                            std::to_wstring(c.step) + L", -1, 0, 0");
    EXPECT_EQ(WhatWasSent().ends, 0u);
  }
}

}  // namespace
}  // namespace tessarine::test
