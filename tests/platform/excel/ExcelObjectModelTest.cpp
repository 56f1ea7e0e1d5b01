/*
 * Drives the simulated Excel's object model through IDispatch the way the add-in does and checks
 * the values, types, errors and side effects Excel gives. The areas covered are addresses, value
 * types, fonts, formats, cell geometry, Find, conditional formats, Evaluate, selection, flags,
 * names, palette colors, saving and opening. The fixture installs and starts Excel, opens the
 * workbook BuildWorkbook makes and keeps the running Application in m_app. Its Sheet and Range
 * helpers walk ActiveWorkbook, Worksheets and Range by name. FileChooser answers file dialogs for
 * the Save As test. A separate corpus test, with no fixture, opens every workbook of the shared
 * test data and reads the members the add-in uses from each cell.
 */
#include <ExcelInterfaces.h>
#include <excelcom/Excel.h>
#include <excelsim/NumberFormat.h>
#include <gtest/gtest.h>
#include <standin/Clock.h>
#include <standin/Transcript.h>
#include <standin/UserDriver.h>

#include <filesystem>
#include <fstream>

#include "platform/excel/DispatchHelpers.h"
#include "platform/excel/DispatchIds.h"
#include "platform/excel/XlsxFixture.h"
#include "support/FreshSimHome.h"

namespace tessarine::test {
namespace {

namespace fs = std::filesystem;
using excelsim::CellValue;

// A workbook built in code: sheet "Data" with numbers, a currency, a date, a rich text, a
// merge, borders, a fill and a comment; sheet "Rules" with conditional formats.
std::unique_ptr<excelsim::Workbook> BuildWorkbook() {
  auto book = std::make_unique<excelsim::Workbook>();
  book->SetFile(L"", L"Built.xlsx");
  excelsim::Worksheet& data = book->AddSheet(L"Data");
  // B2 holds 7: a plain number read as VT_R8, the value Evaluate compares with 5, and the value
  // checked after Save As.
  data.SetValue(2, 2, CellValue::Number(7));
  // B3 holds 12.5 under a currency format, so Value gives VT_CY, whose fixed four decimal places
  // make int64 12.5 × 10000 = 125000.
  data.SetValue(3, 2, CellValue::Number(12.5));
  excelsim::CellFormat currency;
  currency.numberFormat = L"\"$\"#,##0.00";
  data.SetFormat(3, 2, currency);
  // B4 holds 45000 under a date format, so Value gives VT_DATE instead of a double.
  data.SetValue(4, 2, CellValue::Number(45000));
  excelsim::CellFormat date;
  date.numberFormat = L"yyyy-mm-dd";
  data.SetFormat(4, 2, date);
  data.SetValue(2, 3, CellValue::Text(L"abc"));
  excelsim::Font sub;
  sub.subscript = true;
  // Runs are start, length, font: the second character "b" alone is subscript, so Subscript is
  // null for the whole of C2 but true for Characters(2, 1).
  data.SetRuns(2, 3, {{0, 1, excelsim::Font{}}, {1, 1, sub}, {2, 1, excelsim::Font{}}});
  excelsim::CellFormat framed;
  // Only the top border is set, continuous and medium; the test reads it through Borders.Item(8)
  // and finds the left one, Item(7), without a line.
  framed.borders.top = {excelsim::xlContinuous, excelsim::xlMedium, excelsim::XlColor::Rgb(255)};
  framed.fill.pattern = excelsim::xlPatternSolid;
  // A solid yellow fill, which Interior reports both as an RGB double and as palette index 6.
  framed.fill.color = excelsim::XlColor::Rgb(excelsim::MakeXlRgb(255, 255, 0));
  framed.alignment.horizontal = excelsim::xlCenter;
  data.SetFormat(5, 2, framed);
  data.SetValue(5, 2, CellValue::Text(L"framed"));
  // Rows 6 to 6, columns 2 to 4: B6:D6, whose MergeArea the test reads through C6.
  data.AddMerge({6, 2, 6, 4});
  data.SetValue(6, 2, CellValue::Text(L"merged"));
  data.SetComment(2, 2, {L"Ann", L"Seven", {}});
  // Returned unchanged by PageSetup.PrintArea.
  data.SetPrintArea(L"$B$2:$D$6");
  // Totals covers exactly B2:B4, so Range("B2:B4").Name finds it and B2:B5 does not.
  book->AddName({L"Totals", L"Data!$B$2:$B$4", -1, false});
  excelsim::Worksheet& rules = book->AddSheet(L"Rules");
  // Rules!A2 is 3 and A5 is 9, so "$A$2>5" is false and "$A$5>5" is true.
  rules.SetValue(2, 1, CellValue::Number(3));
  rules.SetValue(5, 1, CellValue::Number(9));
  excelsim::ConditionalFormatting formatting;
  // Rows 2 to 10 of column 2, read back as "$B$2:$B$10" from AppliesTo; B5 lies inside it.
  formatting.appliesTo = {{2, 2, 10, 2}};
  excelsim::ConditionalRule expression;
  expression.type = excelsim::xlExpression;
  // Stored without a leading "=", which Formula1 adds when read.
  expression.formulas = {L"A2>5"};
  expression.priority = 1;
  excelsim::DifferentialFormat red;
  red.fill = excelsim::Fill{excelsim::xlPatternSolid, excelsim::XlColor::Rgb(255), {}};
  expression.format = red;
  excelsim::ConditionalRule bar;
  // The data bar is a second rule: FormatConditions counts it, but it does not answer the
  // FormatCondition interface.
  bar.type = excelsim::xlDatabar;
  bar.priority = 2;
  formatting.rules = {expression, bar};
  rules.AddConditionalFormatting(formatting);
  return book;
}

class ExcelObjectModelTest : public testing::Test {
 protected:
  void SetUp() override {
    SimHome();
    CoInitialize(nullptr);
    excelcom::InstallExcel();
    excelcom::UserStartsExcel();
    ASSERT_TRUE(excelcom::UserOpensWorkbook(BuildWorkbook()));
    // Excel is started as a user would, so RunningExcel returns the Application that already has
    // the built workbook open.
    m_app = RunningExcel();
    ASSERT_TRUE(m_app.p);
  }
  void TearDown() override {
    if (m_app.p) m_app.p->Release();
    m_app.p = nullptr;
    excelcom::UserClosesExcel();
    CoUninitialize();
  }
  // Always looks in the active workbook, so after a workbook is closed and another opened, Range
  // reads the one that is active.
  Obj Sheet(const wchar_t* name) {
    Obj book(Get(m_app, kActiveWorkbook));
    Obj sheets(Get(book, kWorksheets));
    return Obj(Get(sheets, kItem, {Var(name)}));
  }
  Obj Range(const wchar_t* sheet, const wchar_t* address) {
    return Obj(Get(Sheet(sheet), kRange, {Var(address)}));
  }
  Obj m_app;
};

TEST_F(ExcelObjectModelTest, GetIDsOfNamesAnswersFromTheMemberTable) {
  struct Case {
    const wchar_t* name;
    DISPID id;
  };
  // "workbooks" is lower case on purpose: names are matched regardless of case.
  for (Case c : {Case{L"ActiveSheet", 307}, Case{L"workbooks", 572}, Case{L"COMAddIns", 1796},
                 Case{L"Hwnd", 1950}, Case{L"Version", 392}, Case{L"Evaluate", 1}}) {
    std::wstring name = c.name;
    LPOLESTR names[] = {name.data()};
    DISPID id = 0;
    EXPECT_EQ(m_app->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK)
        << std::string(name.begin(), name.end());
    EXPECT_EQ(id, c.id);
  }
  std::wstring unknown = L"NoSuchMember";
  LPOLESTR names[] = {unknown.data()};
  DISPID id = 0;
  EXPECT_EQ(m_app->GetIDsOfNames(IID_NULL, names, 1, 0, &id), DISP_E_UNKNOWNNAME);
  // An id no member has fails the call itself with DISP_E_MEMBERNOTFOUND, not through an
  // exception.
  EXPECT_EQ(Invoke(m_app, 424242, DISPATCH_PROPERTYGET).hr, DISP_E_MEMBERNOTFOUND);
}

TEST_F(ExcelObjectModelTest, AddressIsAbsoluteA1WithAreasJoinedByCommas) {
  struct Case {
    const wchar_t* input;
    const wchar_t* address;
  };
  // Case is folded, reversed corners are put in order, areas are joined by commas, whole columns
  // and rows stay without row or column numbers, and a sheet prefix is dropped.
  for (Case c : {Case{L"b3", L"$B$3"}, Case{L"$B$3:C4", L"$B$3:$C$4"}, Case{L"C4:B3", L"$B$3:$C$4"},
                 Case{L"A1:B2,D4", L"$A$1:$B$2,$D$4"}, Case{L"B:C", L"$B:$C"}, Case{L"2:4", L"$2:$4"},
                 Case{L"Data!A1", L"$A$1"}}) {
    Obj range = Range(L"Data", c.input);
    ASSERT_TRUE(range.p) << std::string(c.input, c.input + wcslen(c.input));
    EXPECT_EQ(Get(range, kAddress).Text(), c.address);
  }
  Obj sheet = Sheet(L"Data");
  // Text that is no address fails as an exception whose scode the test compares.
  CallResult bad = Invoke(sheet, kRange, DISPATCH_PROPERTYGET, {Var(L"not a range")});
  EXPECT_EQ(bad.hr, DISP_E_EXCEPTION);
  EXPECT_EQ(bad.scode, static_cast<SCODE>(0x800A03EC));
}

TEST_F(ExcelObjectModelTest, ValueTypesAreExcelsWithCurrencyAsVtCy) {
  struct Case {
    const wchar_t* cell;
    VARTYPE type;
  };
  for (Case c : {Case{L"B2", VT_R8}, Case{L"B3", VT_CY}, Case{L"B4", VT_DATE}, Case{L"C2", VT_BSTR},
                 Case{L"Z99", VT_EMPTY}}) {
    EXPECT_EQ(Get(Range(L"Data", c.cell), kValue).v.vt, c.type)
        << std::string(c.cell, c.cell + wcslen(c.cell));
  }
  EXPECT_EQ(Get(Range(L"Data", L"B3"), kValue).v.cyVal.int64, 125000);
  // Value2 gives every number as a double.
  EXPECT_EQ(Get(Range(L"Data", L"B3"), 1388).v.vt, VT_R8);
}

// The add-in asks each cell for its text, value and font: each number format code of the workbook
// is read once, whatever the number of cells and calls.
TEST_F(ExcelObjectModelTest, ANumberFormatCodeIsReadOnceHoweverOftenCellsAreRead) {
  // 50 passes of three cells and three members make 450 Gets, yet the counter may rise by at most
  // 3, one for each distinct format code.
  const std::size_t before = excelsim::NumberFormatCodesRead();
  for (int pass = 0; pass < 50; ++pass)
    for (const wchar_t* cell : {L"B2", L"B3", L"B4"}) {
      Obj range = Range(L"Data", cell);
      for (DISPID member : {kText, kValue, kFont}) Get(range, member);
    }
  EXPECT_LE(excelsim::NumberFormatCodesRead() - before, 3u) << "General, the currency and the date";
}

TEST_F(ExcelObjectModelTest, FontPropertiesThatDifferBetweenCharactersAreNull) {
  Obj font(Get(Range(L"Data", L"C2"), kFont));
  EXPECT_EQ(Get(font, 179).v.vt, VT_NULL);  // Subscript differs
  EXPECT_EQ(Get(font, 96).v.vt, VT_BOOL);   // Bold does not
  // Characters(start, length) counts from 1, so (2, 1) is the subscript "b" alone.
  Obj middle(Get(Obj(Get(Range(L"Data", L"C2"), kCharacters, {Var(2L), Var(1L)})), kFont));
  EXPECT_EQ(Get(middle, 179).v.boolVal, VARIANT_TRUE);
  // Without a length, Characters runs from start to the end of the text: all three characters of
  // "abc".
  EXPECT_EQ(Get(Obj(Get(Range(L"Data", L"C2"), kCharacters, {Var(1L)})), kCount).v.lVal, 3);
}

TEST_F(ExcelObjectModelTest, CellFormatsComeThroughInteriorBordersAndAlignment) {
  Obj cell = Range(L"Data", L"B5");
  Obj interior(Get(cell, kInterior));
  EXPECT_EQ(Get(interior, 95).v.lVal, excelsim::xlPatternSolid);
  // Color comes back as a double holding the RGB value.
  EXPECT_DOUBLE_EQ(Get(interior, 99).v.dblVal, excelsim::MakeXlRgb(255, 255, 0));
  EXPECT_EQ(Get(interior, 97).v.lVal, 6);  // yellow in the default palette
  Obj top(Get(Obj(Get(cell, kBorders)), kItem, {Var(8L)}));
  EXPECT_EQ(Get(top, 119).v.lVal, excelsim::xlContinuous);
  EXPECT_EQ(Get(top, 120).v.lVal, excelsim::xlMedium);
  Obj left(Get(Obj(Get(cell, kBorders)), kItem, {Var(7L)}));
  // Item 7 was never set, so LineStyle reports no line.
  EXPECT_EQ(Get(left, 119).v.lVal, excelsim::xlLineStyleNone);
  EXPECT_EQ(Get(cell, kHorizontalAlignment).v.lVal, excelsim::xlCenter);
  EXPECT_EQ(Get(Range(L"Data", L"B2"), kHorizontalAlignment).v.lVal, excelsim::xlGeneral);
  Obj noFill(Get(Range(L"Data", L"B2"), kInterior));
  // B2 has no fill, so ColorIndex is xlNone rather than a palette index.
  EXPECT_EQ(Get(noFill, 97).v.lVal, excelsim::xlNone);
}

TEST_F(ExcelObjectModelTest, ItemCountsFromTheFirstCellAndRefusesCellsOffTheSheet) {
  Obj area = Range(L"Data", L"B2:C3");
  // Item(row, column) counts from the range's top-left cell, so (2, 2) of B2:C3 is C3.
  EXPECT_EQ(Get(Obj(Get(area, kItem, {Var(2L), Var(2L)})), kAddress).Text(), L"$C$3");
  // A single index runs along each row before moving down: B2 is 1, C2 is 2, B3 is 3.
  EXPECT_EQ(Get(Obj(Get(area, kItem, {Var(3L)})), kAddress).Text(), L"$B$3");
  // 258 is Rows; its Item(2) is the range's second row across both columns.
  EXPECT_EQ(Get(Obj(Get(Obj(Get(area, 258)), kItem, {Var(2L)})), kAddress).Text(), L"$B$3:$C$3");
  // Item counts from 1, so 0 fails.
  EXPECT_EQ(Invoke(Obj(Get(area, 258)), kItem, DISPATCH_PROPERTYGET, {Var(0L)}).hr, DISP_E_EXCEPTION);
  // 241 is Columns; item 20000 from column B would be column 20001, past XFD, the sheet's last
  // column.
  EXPECT_EQ(Invoke(Obj(Get(area, 241)), kItem, DISPATCH_PROPERTYGET, {Var(20000L)}).hr, DISP_E_EXCEPTION);
  EXPECT_EQ(Invoke(area, kItem, DISPATCH_PROPERTYGET, {Var(-5L), Var(1L)}).hr, DISP_E_EXCEPTION);
}

TEST_F(ExcelObjectModelTest, MergeAreaCommentAndGeometry) {
  Obj merged(Get(Range(L"Data", L"C6"), 681));
  EXPECT_EQ(Get(merged, kAddress).Text(), L"$B$6:$D$6");
  Obj cell = Range(L"Data", L"C2");
  EXPECT_DOUBLE_EQ(Get(cell, kLeft).v.dblVal,
                   Get(Range(L"Data", L"B2"), kLeft).v.dblVal + Get(Range(L"Data", L"B2"), kWidth).v.dblVal);
  // Assumes B, C and D keep equal widths, which holds while the workbook sets no column width.
  EXPECT_DOUBLE_EQ(Get(merged, kWidth).v.dblVal, 3 * Get(cell, kWidth).v.dblVal);
  Obj comment(Get(Range(L"Data", L"B2"), kComment));
  ASSERT_TRUE(comment.p);
  EXPECT_EQ(Call(comment, kText).Text(), L"Seven");
  // A cell without a comment gives a null object, not an error.
  EXPECT_EQ(Get(Range(L"Data", L"C2"), kComment).Object(), nullptr);
}

TEST_F(ExcelObjectModelTest, FindGivesTheLastValueByRowsOrByColumns) {
  Obj used(Get(Sheet(L"Data"), kUsedRange));
  // Past "*" and three skipped arguments, the fifth picks the search order (1 by rows, 2 by
  // columns) and the sixth, 2, searches backwards, so Find gives the last non-empty cell in that
  // order.
  Obj byRows(Call(used, kFind, {Var(L"*"), Var(), Var(), Var(), Var(1L), Var(2L)}));
  // By rows, the last filled row is 6, where only B6 holds "merged".
  EXPECT_EQ(Get(byRows, kAddress).Text(), L"$B$6");
  Obj byColumns(Call(used, kFind, {Var(L"*"), Var(), Var(), Var(), Var(2L), Var(2L)}));
  // By columns, the last column holding a value is C, and its only value is C2.
  EXPECT_EQ(Get(byColumns, kAddress).Text(), L"$C$2");
  EXPECT_EQ(
      Call(Range(L"Data", L"X1:Y2"), kFind, {Var(L"*"), Var(), Var(), Var(), Var(1L), Var(2L)}).Object(),
      nullptr);
}

TEST_F(ExcelObjectModelTest, ConditionalFormatsListRulesAndOnlyRealConditionsAreFormatConditions) {
  Obj conditions(Get(Range(L"Rules", L"B5"), kFormatConditions));
  ASSERT_EQ(Get(conditions, kCount).v.lVal, 2);
  Obj rule(Get(conditions, kItem, {Var(1L)}));
  IUnknown* asCondition = nullptr;
  // Only the expression rule answers QueryInterface for the FormatCondition interface.
  ASSERT_EQ(rule->QueryInterface(IID_ExcelFormatCondition, reinterpret_cast<void**>(&asCondition)), S_OK);
  asCondition->Release();
  EXPECT_EQ(Get(rule, 108).v.lVal, excelsim::xlExpression);
  EXPECT_EQ(Get(rule, kFormula1).Text(), L"=A2>5");
  EXPECT_EQ(Get(rule, 1580).Text(), L"");  // no second formula
  EXPECT_EQ(Get(rule, 797).v.lVal, 0);     // no operator for an expression
  EXPECT_EQ(Get(Obj(Get(rule, 2868)), kAddress).Text(), L"$B$2:$B$10");
  // The red format sets a fill and no font, so Interior exists and Font is null.
  EXPECT_NE(Get(rule, kInterior).Object(), nullptr);
  EXPECT_EQ(Get(rule, kFont).Object(), nullptr);
  Obj dataBar(Get(conditions, kItem, {Var(2L)}));
  EXPECT_EQ(dataBar->QueryInterface(IID_ExcelFormatCondition, reinterpret_cast<void**>(&asCondition)),
            E_NOINTERFACE);
}

TEST_F(ExcelObjectModelTest, EvaluateUsesTheActiveSheetOrTheGivenOne) {
  Obj rules = Sheet(L"Rules");
  // Evaluate on a worksheet resolves references on that sheet, here Rules.
  EXPECT_EQ(Call(rules, kEvaluate, {Var(L"$A$5>5")}).v.boolVal, VARIANT_TRUE);
  EXPECT_EQ(Call(rules, kEvaluate, {Var(L"$A$2>5")}).v.boolVal, VARIANT_FALSE);
  // The application evaluates on the active sheet, "Data", where B2 holds 7.
  EXPECT_EQ(Call(m_app, kEvaluate, {Var(L"$B$2>5")}).v.boolVal, VARIANT_TRUE);
  // A whole-sheet range is walked through the cells that hold something.
  EXPECT_EQ(Call(rules, kEvaluate, {Var(L"OR(A1:XFD1048576)")}).v.boolVal, VARIANT_TRUE);
  Var error = Call(m_app, kEvaluate, {Var(L"NOSUCHFUNCTION(1)")});
  EXPECT_EQ(error.v.vt, VT_ERROR);
  // An unknown function gives an error VARIANT rather than a failed call.
  EXPECT_EQ(error.v.scode, static_cast<SCODE>(0x800A07ED));
  // TODAY() is the simulated present's date: noon UTC is that date in every time zone near it.
  standin::SetPresentTime(1700049600);  // 2023-11-15 12:00:00 UTC
  EXPECT_EQ(Call(m_app, kEvaluate, {Var(L"TODAY()")}).v.dblVal, 45245.0);
}

TEST_F(ExcelObjectModelTest, SelectionIsARangeOfEveryAreaOrAShapeThatIsNoRange) {
  ASSERT_TRUE(excelcom::UserSelectsRange(L"B2:C3,E5"));
  Obj selection(Get(m_app, kSelection));
  IUnknown* asRange = nullptr;
  // A multi-area selection is one Range object, not a list of ranges.
  ASSERT_EQ(selection->QueryInterface(IID_ExcelRange, reinterpret_cast<void**>(&asRange)), S_OK);
  asRange->Release();
  EXPECT_EQ(Get(selection, kAddress).Text(), L"$B$2:$C$3,$E$5");
  EXPECT_EQ(Get(Obj(Get(selection, kAreas)), kCount).v.lVal, 2);
  // Selecting on a sheet that is not active fails, as in Excel.
  EXPECT_EQ(Invoke(Range(L"Rules", L"A1"), kSelect, DISPATCH_METHOD).hr, DISP_E_EXCEPTION);
  // What the user sees: the workbook, its active sheet and the selection.
  const std::wstring shown = excelcom::ActiveSelectionText();
  // Only the end is checked, the part after the workbook.
  EXPECT_TRUE(shown.ends_with(L"|Data|$B$2:$C$3,$E$5")) << std::string(shown.begin(), shown.end());
}

TEST_F(ExcelObjectModelTest, ActivateMovesTheActiveCellInsideTheSelection) {
  ASSERT_TRUE(excelcom::UserSelectsRange(L"B2:C3"));
  // C3 lies inside B2:C3, so Activate keeps the selection and only moves the active cell.
  Call(Range(L"Data", L"C3"), kActivate);
  EXPECT_EQ(Get(Obj(Get(m_app, kSelection)), kAddress).Text(), L"$B$2:$C$3");
  // ROW() and COLUMN() without arguments read the active cell, so both being 3 shows it is C3.
  EXPECT_EQ(Call(m_app, kEvaluate, {Var(L"AND(ROW()=3,COLUMN()=3)")}).v.boolVal, VARIANT_TRUE);
}

TEST_F(ExcelObjectModelTest, PrintAreaZoomAndTyping) {
  EXPECT_EQ(Get(Obj(Get(Sheet(L"Data"), kPageSetup)), kPrintArea).Text(), L"$B$2:$D$6");
  Obj window(Get(m_app, kActiveWindow));
  EXPECT_DOUBLE_EQ(Get(window, kZoom).v.dblVal, 100);
  // Window.Zoom accepts a put and returns the new value on the next get.
  EXPECT_EQ(Put(window, kZoom, Var(85.0)), S_OK);
  EXPECT_DOUBLE_EQ(Get(window, kZoom).v.dblVal, 85);
  ASSERT_TRUE(excelcom::UserTypes(L"D9", L"42"));
  // Typed text that reads as a number is stored as one, so Value is VT_R8.
  EXPECT_EQ(Get(Range(L"Data", L"D9"), kValue).v.vt, VT_R8);
  ASSERT_TRUE(excelcom::UserTypes(L"D10", L"forty-two"));
  // Text that is no number is kept as typed.
  EXPECT_EQ(Get(Range(L"Data", L"D10"), kText).Text(), L"forty-two");
}

TEST_F(ExcelObjectModelTest, ApplicationFlagsKeepWhatIsPut) {
  struct Case {
    DISPID id;
    bool initial;
  };
  // Each flag starts true, is put to its opposite and must read back as put.
  for (Case c : {Case{343, true}, Case{361, true}, Case{558, true}}) {  // DisplayAlerts, Interactive, Visible
    EXPECT_EQ(Get(m_app, c.id).v.boolVal != 0, c.initial) << c.id;
    EXPECT_EQ(Put(m_app, c.id, Var::Bool(!c.initial)), S_OK);
    EXPECT_EQ(Get(m_app, c.id).v.boolVal != 0, !c.initial) << c.id;
  }
  // Version can be read but not put, and a put fails as an unknown member.
  EXPECT_EQ(Invoke(m_app, 392, DISPATCH_PROPERTYPUT, {Var(L"17.0")}).hr, DISP_E_MEMBERNOTFOUND);  // Version
}

TEST_F(ExcelObjectModelTest, DefinedNamesAndThePalette) {
  Obj named(Get(Range(L"Data", L"B2:B4"), kName));
  ASSERT_TRUE(named.p);
  EXPECT_EQ(Get(named, kName).Text(), L"Totals");
  // B2:B5 is no defined name's exact range, so Name raises an exception instead of returning null.
  EXPECT_EQ(Invoke(Range(L"Data", L"B2:B5"), kName, DISPATCH_PROPERTYGET).hr, DISP_E_EXCEPTION);
  // A defined name works wherever an address does.
  EXPECT_EQ(Get(Range(L"Data", L"Totals"), kAddress).Text(), L"$B$2:$B$4");
  Obj book(Get(m_app, kActiveWorkbook));
  // 286 is Colors; entry 3 of the palette is red.
  EXPECT_EQ(Get(book, 286, {Var(3L)}).v.lVal, excelsim::MakeXlRgb(255, 0, 0));
  // The palette has 56 entries, so index 57 is refused.
  EXPECT_EQ(Invoke(book, 286, DISPATCH_PROPERTYGET, {Var(57L)}).hr, DISP_E_EXCEPTION);
}

TEST_F(ExcelObjectModelTest, SavingANewWorkbookPutsItInDocumentsWithWhatWasTyped) {
  ASSERT_TRUE(excelcom::UserTypes(L"A1", L"kept"));
  Obj book(Get(m_app, kActiveWorkbook));
  // Typing in A1 left the workbook unsaved.
  EXPECT_EQ(Get(book, 298).v.boolVal, VARIANT_FALSE);  // Saved
  ASSERT_TRUE(excelcom::UserSavesWorkbook());
  EXPECT_EQ(Get(book, 298).v.boolVal, VARIANT_TRUE);
  // Kept to reopen the saved file after Close; the Name stays Built.xlsx.
  std::wstring fullName = Get(book, 289).Text();
  EXPECT_EQ(Get(book, kName).Text(), L"Built.xlsx");
  // Cleared so the transcript then holds only the close and the open below.
  standin::TranscriptClear();
  // 277 is Close; the workbook was just saved, so it closes without asking.
  Call(book, 277);
  Obj reopened(Call(Obj(Get(m_app, kWorkbooks)), kOpen, {Var(fullName.c_str())}));
  ASSERT_TRUE(reopened.p);
  // Range goes through the active workbook, which is now the reopened one.
  EXPECT_EQ(Get(Range(L"Data", L"A1"), kText).Text(), L"kept");
  // What opens and closes a workbook is seen in the transcript.
  EXPECT_EQ(standin::TranscriptLines(), (std::vector<std::wstring>{L"Excel: workbook closed: " + fullName,
                                                                   L"Excel: workbook opened: " + fullName}));
}

TEST_F(ExcelObjectModelTest, OpeningAFileThatIsNoWorkbookRaisesExcelsOpenError) {
  fs::path bad = SimHome() / "Broken.xlsx";
  // A file named .xlsx whose contents are no workbook package.
  std::ofstream(bad) << "PK but not really";
  Obj workbooks(Get(m_app, kWorkbooks));
  CallResult result = Invoke(workbooks, kOpen, DISPATCH_METHOD, {Var(bad.wstring().c_str())});
  EXPECT_EQ(result.hr, DISP_E_EXCEPTION);
  EXPECT_EQ(
      result.description,
      L"Excel cannot open the file 'Broken.xlsx' because the file format or file extension is not valid. "
      L"Verify that the file has not been corrupted and that the file extension matches the format of the "
      L"file.");
  // A file of a few kilobytes whose one area, nearly the whole sheet, is merged a hundred thousand
  // times: refused as Excel refuses a task past its resources, long before it takes gigabytes.
  std::string merges;
  // Each merge covers nearly the whole sheet; a hundred thousand of them make a small file that
  // Excel must refuse before expanding it.
  for (int i = 0; i < 100000; ++i) merges += R"(<mergeCell ref="B2:XFC1048575"/>)";
  const fs::path inflating = excelsim::test::WritePackage(
      "Inflating.xlsx",
      excelsim::test::OneSheetPackage("<sheetData/><mergeCells>" + merges + "</mergeCells>"));
  CallResult refused = Invoke(workbooks, kOpen, DISPATCH_METHOD, {Var(inflating.wstring().c_str())});
  EXPECT_EQ(refused.hr, DISP_E_EXCEPTION);
  EXPECT_EQ(refused.description,
            L"Excel cannot complete this task with available resources. Choose less data or close other "
            L"applications.");
  // A path to no file also fails through an exception.
  CallResult missing = Invoke(workbooks, kOpen, DISPATCH_METHOD, {Var(L"/nowhere/Gone.xlsx")});
  EXPECT_EQ(missing.hr, DISP_E_EXCEPTION);
  // None of the three failed opens added a workbook.
  EXPECT_EQ(Get(workbooks, kCount).v.lVal, 2);  // Book1 and the built workbook, nothing more
}

// Save As asks for a file: cancelled, it gives False; with a name, the workbook is saved there and
// reopens with its values.
class FileChooser : public standin::UserDriver {
 public:
  // An empty path means the user cancels the file dialog.
  explicit FileChooser(std::wstring path) : m_path(std::move(path)) {}
  standin::Answer Respond(const standin::Question& q) override {
    // File dialogs get Cancel for an empty path or OK with the path; any other question gets its
    // default button.
    if (q.kind == standin::QuestionKind::kFileDialog) return {m_path.empty() ? IDCANCEL : IDOK, m_path};
    return {q.defaultId, L""};
  }

 private:
  std::wstring m_path;
};

TEST_F(ExcelObjectModelTest, SaveAsDialogSavesWhereTheUserSays) {
  // Item 145 of Dialogs, whose Show (496) asks for a file through the current user driver.
  Obj dialog(Get(Obj(Get(m_app, kDialogs)), kItem, {Var(145L)}));
  {
    // Scoped to this block, so the cancelling driver answers only the first Show.
    FileChooser cancel(L"");
    standin::ScopedUserDriver driver(cancel);
    // Cancelled, Show gives False and nothing is saved.
    EXPECT_EQ(Call(dialog, 496).v.boolVal, VARIANT_FALSE);
  }
  fs::path target = SimHome() / "Saved.xlsx";
  FileChooser save(target.wstring());
  // Stays in place for the rest of the test, so any later question also gets its default answer.
  standin::ScopedUserDriver driver(save);
  EXPECT_EQ(Call(dialog, 496).v.boolVal, VARIANT_TRUE);
  Obj book(Get(m_app, kActiveWorkbook));
  // Save As renames the active workbook to the chosen file.
  EXPECT_EQ(Get(book, kName).Text(), L"Saved.xlsx");
  Call(book, 277, {Var::Bool(false)});  // Close without saving again
  Obj reopened(Call(Obj(Get(m_app, kWorkbooks)), kOpen, {Var(target.wstring().c_str())}));
  ASSERT_TRUE(reopened.p);
  // The values written at build time survive the save and the reopen.
  EXPECT_EQ(Get(Range(L"Data", L"B2"), kValue).v.dblVal, 7);
  EXPECT_EQ(Get(Range(L"Data", L"C2"), kText).Text(), L"abc");
}

}  // namespace
}  // namespace tessarine::test

namespace tessarine::test {
namespace {

// Every corpus workbook opens (or gives Excel's open error) and every cell of its used range
// answers the members the add-in reads.
TEST(ExcelCorpusTest, EveryWorkbookOpensAndItsCellsAnswer) {
  TESSARINE_NEEDS_SHARED_DIR();
  SimHome();
  CoInitialize(nullptr);
  excelcom::InstallExcel();
  excelcom::UserStartsExcel();
  Obj app = RunningExcel();
  ASSERT_TRUE(app.p);
  Obj workbooks(Get(app, kWorkbooks));
  int opened = 0;
  // Reads every file of the shared testdata/xlsx folder; only .xlsx and .xlsm files are opened.
  for (const auto& entry : fs::directory_iterator(SharedDir() / "testdata" / "xlsx")) {
    auto extension = entry.path().extension();
    if (extension != ".xlsx" && extension != ".xlsm") continue;
    CallResult open = Invoke(workbooks, kOpen, DISPATCH_METHOD, {Var(entry.path().wstring().c_str())});
    // A workbook that Excel refuses with its open error is skipped and not counted.
    if (open.hr == DISP_E_EXCEPTION) continue;
    ASSERT_EQ(open.hr, S_OK) << entry.path();
    ++opened;
    Obj book(open.value);
    Obj sheets(Get(book, kWorksheets));
    long sheetCount = Get(sheets, kCount).v.lVal;
    for (long s = 1; s <= sheetCount; ++s) {
      Obj sheet(Get(sheets, kItem, {Var(s)}));
      Obj used(Get(sheet, kUsedRange));
      // Rows and columns are capped at 30 each, so a sheet costs at most 900 cells of reads
      // however large its used range.
      long rows = std::min<long>(Get(Obj(Get(used, 258)), kCount).v.lVal, 30);
      long columns = std::min<long>(Get(Obj(Get(used, 241)), kCount).v.lVal, 30);
      for (long r = 1; r <= rows; ++r)
        for (long c = 1; c <= columns; ++c) {
          // Item counts from the used range's top-left cell, not from A1.
          Obj cell(Get(used, kItem, {Var(r), Var(c)}));
          ASSERT_TRUE(cell.p);
          // Values are read but not compared; only each cell object is asserted.
          Get(cell, kText);
          Get(cell, kValue);
          Get(cell, kOrientation);
          Get(cell, kLeft);
          Get(cell, kWidth);
          Get(Obj(Get(cell, 681)), kAddress);
          Get(Obj(Get(cell, kFont)), 96);
          Get(Obj(Get(cell, kInterior)), 97);
          Get(Obj(Get(Obj(Get(cell, kBorders)), kItem, {Var(8L)})), 119);
          Obj conditions(Get(cell, kFormatConditions));
          long n = Get(conditions, kCount).v.lVal;
          for (long i = 1; i <= n; ++i) Get(Obj(Get(conditions, kItem, {Var(i)})), 108);
        }
    }
    // Closing without saving keeps the corpus files unchanged and keeps one workbook at a time
    // open.
    Call(book, 277, {Var::Bool(false)});
  }
  // More than 60 workbooks must have opened, so a folder that yields too few files fails the test.
  EXPECT_GT(opened, 60);
  // Drops the Application reference before Excel is closed and COM uninitialized.
  app = Obj();
  excelcom::UserClosesExcel();
  CoUninitialize();
}

}  // namespace
}  // namespace tessarine::test
