// One area of an import set up as the user sees it: the progress window's text and bar, and the
// begin message before the area's cells.

#include <afxcmn.h>

#include "addin/export/AreaImport.h"
#include "addin/export/CProgressDialog.h"
#include "addin/export/ExcelAreaFixture.h"

namespace tessarine::test {
namespace {

using AreaImportTest = ExcelAreaFixture;

TEST_F(AreaImportTest, TheProgressWindowShowsTheTableSizeAndAdvancesOncePerCell) {
  // Numbers go only in B2:B4 (column 2) and C2:C4 stay empty, yet all six cells are still read and
  // counted below.
  for (long row = 2; row <= 4; ++row) m_sheet->SetValue(row, 2, excelsim::CellValue::Number(row));
  OpenBook();
  CProgressDialog progress;
  ASSERT_TRUE(progress.Create());
  EXPECT_TRUE(progress.IsWindowVisible());
  std::wstring text;
  // Control 219 holds the status line: a waiting message before any area is read, and the table
  // size afterwards.
  progress.GetDlgItemText(219, text);
  EXPECT_EQ(text, L"Waiting for read the excel data...");
  std::wstring caption;
  progress.GetWindowText(caption);
  EXPECT_EQ(caption, L"");

  CWorkbook workbook(m_app.get_ActiveWorkbook());
  CWorksheet worksheet(m_app.get_ActiveSheet());
  // Range gets its first argument as a BSTR address and its second as a missing argument.
  VARIANT cell1, cell2 = MissingArgument();
  VariantInit(&cell1);
  cell1.vt = VT_BSTR;
  cell1.bstrVal = SysAllocString(L"B2:C4");
  CRange area(worksheet.get_Range(cell1, cell2));
  VariantClear(&cell1);
  int stepCode = 0;
  AreaImport import{m_app,    workbook, worksheet, progress, m_signal,
                    stepCode, 16,       L"Sheet1", L"",      L"Cells.xlsx"};
  ReadRangeCells(import, area, L"$B$2:$C$4");

  progress.GetDlgItemText(219, text);
  // Three rows by two columns make six cells, so the bar runs from 0 to 6 and ends at 6, one step
  // per cell.
  EXPECT_EQ(text, L"Table Size: 3 rows X 2 columns");
  int lower = -1, upper = -1;
  progress.m_progress.GetRange(lower, upper);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 6);
  EXPECT_EQ(progress.m_progress.GetPos(), 6);
  EXPECT_EQ(stepCode, 3407);
  ASSERT_EQ(m_records.size(), 6u);
  // Each record carries the address string handed to ReadRangeCells, and the last record is C4,
  // the bottom-right cell.
  EXPECT_EQ(m_records[0].RangeAddress, L"$B$2:$C$4");
  EXPECT_EQ(m_records[5].CellAddress, L"$C$4");
  progress.DestroyWindow();
}

}  // namespace
}  // namespace tessarine::test
