/*
 * Checks that the dispatch wrappers the add-in uses reach the Excel members they name, against the
 * Excel that excelcom installs. SetUp builds an excelsim workbook with one sheet. In that sheet,
 * B2 holds a bold, right-aligned number, and a line shape carries one paragraph, "Label". SetUp
 * then creates the Application dispatch and hands the workbook over as if a user had opened it.
 * Each test walks from m_app through chained wrappers: application, sheet, range, font, border, or
 * shape and its text. TearDown quits the application and releases COM.
 */
#include <CAdjustments.h>
#include <CApplication.h>
#include <CAreas.h>
#include <CBorder.h>
#include <CBorders.h>
#include <CBulletFormat2.h>
#include <CCOMAddIn.h>
#include <CCOMAddIns.h>
#include <CCharacters.h>
#include <CChart.h>
#include <CColorFormat.h>
#include <CComment.h>
#include <CConnectorFormat.h>
#include <CDialog0.h>
#include <CDialogs.h>
#include <CFillFormat.h>
#include <CFont0.h>
#include <CFont2.h>
#include <CFormatCondition.h>
#include <CFormatConditions.h>
#include <CGroupShapes.h>
#include <CInterior.h>
#include <CLineFormat.h>
#include <CName.h>
#include <CNames.h>
#include <CPageSetup.h>
#include <CParagraphFormat2.h>
#include <CRange.h>
#include <CShape.h>
#include <CShapes.h>
#include <CTextFrame.h>
#include <CTextFrame2.h>
#include <CTextRange2.h>
#include <CWindow0.h>
#include <CWorkbook.h>
#include <CWorkbooks.h>
#include <CWorksheet.h>
#include <CWorksheets.h>
#include <excelcom/Excel.h>
#include <gtest/gtest.h>

#include "support/FreshSimHome.h"

namespace tessarine::test {
namespace {

// Builds the COM Automation marker for an omitted optional argument: VT_ERROR carrying
// DISP_E_PARAMNOTFOUND.
VARIANT Missing() {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_ERROR;
  v.scode = DISP_E_PARAMNOTFOUND;
  return v;
}

VARIANT Long(LONG n) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = n;
  return v;
}

// The add-in reads Excel through these wrappers; their ids must reach the members they name.
class ExcelWrappersTest : public testing::Test {
 protected:
  // The cell at (2, 2) is B2, which the cell test reads back as "$B$2".
  void SetUp() override {
    SimHome();
    CoInitialize(nullptr);
    excelcom::InstallExcel();
    auto book = std::make_unique<excelsim::Workbook>();
    book->SetFile(L"", L"Wrapped.xlsx");
    excelsim::Worksheet& sheet = book->AddSheet(L"Sheet1");
    sheet.SetValue(2, 2, excelsim::CellValue::Number(-4142));
    excelsim::CellFormat format;
    format.font.bold = true;
    format.alignment.horizontal = excelsim::xlRight;
    sheet.SetFormat(2, 2, format);
    excelsim::Shape line;
    line.name = L"Line 1";
    line.type = excelsim::msoLine;
    line.line.weight = 1.5;
    // The bullet field, msoBulletNone, is what the shape test reads back through the paragraph's
    // bullet format.
    line.text.paragraphs = {{L"Label", {}, 1, excelsim::msoBulletNone, 0, 1, 1, 0, L"", 0}};
    sheet.AddShape(line);
    // A fatal failure here skips the test body, so no test runs without an Application dispatch.
    ASSERT_TRUE(m_app.CreateDispatch(L"Excel.Application"));
    excelcom::UserOpensWorkbook(std::move(book));
  }
  // Alerts are turned off before Quit, so that quitting does not stop on a prompt.
  void TearDown() override {
    m_app.put_DisplayAlerts(FALSE);
    m_app.Quit();
    m_app.ReleaseDispatch();
    CoUninitialize();
  }
  CApplication m_app;
};

// The second cell of get_Range is left missing, so the range is B2 alone.
TEST_F(ExcelWrappersTest, ReadACellAsTheAddInDoes) {
  EXPECT_EQ(m_app.get_Version(), L"16.0");
  CWorksheet sheet(m_app.get_ActiveSheet());
  VARIANT cell1 = Missing(), cell2 = Missing();
  cell1.vt = VT_BSTR;
  cell1.bstrVal = SysAllocString(L"B2");
  CRange range(sheet.get_Range(cell1, cell2));
  // The BSTR is freed once get_Range has returned.
  VariantClear(&cell1);
  VARIANT yes = Long(1), no = Missing();
  // Both absolute flags set give the dollar signs; the remaining optional arguments are passed as
  // missing.
  EXPECT_EQ(range.get_Address(yes, yes, 1, no, no), L"$B$2");
  EXPECT_EQ(range.get_Row(), 2);
  VARIANT alignment = range.get_HorizontalAlignment();
  EXPECT_EQ(alignment.lVal, excelsim::xlRight);
  VARIANT one = Long(1);
  // get_Item(1, 1) yields the range's top-left cell as a dispatch inside a VARIANT, here B2
  // itself.
  CRange cell(range.get_Item(one, one).pdispVal);
  CFont0 font(cell.get_Font());
  EXPECT_EQ(font.get_Bold().boolVal, VARIANT_TRUE);
  CBorders borders(cell.get_Borders());
  CBorder top(borders.get_Item(excelsim::xlEdgeTop));
  // SetUp gave B2 no border, so its top edge reads back as no line style.
  EXPECT_EQ(top.get_LineStyle().lVal, excelsim::xlLineStyleNone);
  CWorkbook book(m_app.get_ActiveWorkbook());
  EXPECT_EQ(book.get_Name(), L"Wrapped.xlsx");
  EXPECT_EQ(CWorkbooks(m_app.get_Workbooks()).get_Count(), 1);
}

TEST_F(ExcelWrappersTest, ReadAShapeAsTheAddInDoes) {
  CWorksheet sheet(m_app.get_ActiveSheet());
  CShapes shapes(sheet.get_Shapes());
  ASSERT_EQ(shapes.get_Count(), 1);
  VARIANT first;
  VariantInit(&first);
  first.vt = VT_I4;
  first.lVal = 1;
  CShape shape(shapes.Item(first));
  EXPECT_EQ(shape.get_Type(), excelsim::msoLine);
  CLineFormat line(shape.get_Line());
  EXPECT_DOUBLE_EQ(line.get_Weight(), 1.5);
  EXPECT_EQ(line.get_Visible(), -1);
  CTextRange2 text(CTextFrame2(shape.get_TextFrame2()).get_TextRange());
  CTextRange2 paragraph(text.get_Paragraphs(1, 1));
  EXPECT_EQ(paragraph.get_Text(), L"Label");
  EXPECT_EQ(CBulletFormat2(CParagraphFormat2(paragraph.get_ParagraphFormat()).get_Bullet()).get_Type(),
            excelsim::msoBulletNone);
}

// A bad address makes the wrapper throw a heap-allocated COleDispatchException carrying the
// server's SCODE; the catch must call Delete on it.
TEST_F(ExcelWrappersTest, AFailingMemberRaisesTheDispatchException) {
  CWorksheet sheet(m_app.get_ActiveSheet());
  VARIANT bad = Missing(), missing = Missing();
  bad.vt = VT_BSTR;
  bad.bstrVal = SysAllocString(L"not an address");
  bool raised = false;
  try {
    CRange range(sheet.get_Range(bad, missing));
  } catch (COleDispatchException* e) {
    raised = true;
    EXPECT_EQ(e->m_scError, static_cast<SCODE>(0x800A03EC));
    e->Delete();
  }
  // Cleared after the try, so the BSTR is freed whether or not the call threw.
  VariantClear(&bad);
  EXPECT_TRUE(raised);
}

}  // namespace
}  // namespace tessarine::test
