#pragma once
// A worksheet built in code, opened in the Excel stand-in, whose range areas are read by the
// cell reader; the records arrive at a stand-in session window and are decoded for the test.

#include <CApplication.h>
#include <CRange.h>
#include <CWorkbook.h>
#include <CWorksheet.h>
#include <excelcom/Excel.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "addin/export/CSignalDialog.h"
#include "addin/export/CellReader.h"
#include "addin/export/VariantValues.h"
#include "common/TransferProtocol.h"
#include "common/TransferRecordCodec.h"
#include "support/FreshSimHome.h"

namespace tessarine::test {

inline std::vector<CellTransferRecord>* g_cellRecords = nullptr;

inline LRESULT CALLBACK RecordingSessionProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_COPYDATA) return DefWindowProcW(hWnd, message, wParam, lParam);
  const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  CellTransferRecord record;
  const auto* bytes = static_cast<const BYTE*>(data->lpData);
  EXPECT_TRUE(DecodeCellTransferRecord({bytes, data->cbData}, record));
  g_cellRecords->push_back(std::move(record));
  return TRUE;
}

class ExcelAreaFixture : public testing::Test {
 protected:
  void SetUp() override {
    SimHome();
    CoInitialize(nullptr);
    excelcom::InstallExcel();
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = RecordingSessionProc;
    windowClass.lpszClassName = L"CellReaderSession";
    RegisterClassW(&windowClass);
    m_session = CreateWindowExW(0, L"CellReaderSession", kSessionWindowCaption, 0, 0, 0, 0, 0, nullptr,
                                nullptr, nullptr, nullptr);
    ASSERT_NE(m_session, nullptr);
    ASSERT_TRUE(m_signal.Create());
    g_cellRecords = &m_records;
    m_book = std::make_unique<excelsim::Workbook>();
    m_book->SetFile(L"", L"Cells.xlsx");
    m_sheet = &m_book->AddSheet(L"Sheet1");
  }
  void TearDown() override {
    if (m_app.m_lpDispatch != nullptr) {
      m_app.put_DisplayAlerts(FALSE);
      m_app.Quit();
      m_app.ReleaseDispatch();
    }
    m_signal.DestroyWindow();
    DestroyWindow(m_session);
    g_cellRecords = nullptr;
    CoUninitialize();
  }

  void OpenBook() {
    ASSERT_TRUE(m_app.CreateDispatch(L"Excel.Application"));
    ASSERT_TRUE(excelcom::UserOpensWorkbook(std::move(m_book)));
  }
  void OpenFile(const std::wstring& path) {
    ASSERT_TRUE(m_app.CreateDispatch(L"Excel.Application"));
    ASSERT_TRUE(excelcom::UserOpensWorkbook(path));
  }

  // Reads one area of the active sheet as the import does and gives the records that arrived.
  std::vector<CellTransferRecord> ReadArea(const std::wstring& address, int excelVersion = 16) {
    if (m_app.m_lpDispatch == nullptr) OpenBook();
    m_records.clear();
    m_progressSteps = 0;
    CWorkbook workbook(m_app.get_ActiveWorkbook());
    CWorksheet worksheet(m_app.get_ActiveSheet());
    VARIANT cell1, cell2 = MissingArgument();
    VariantInit(&cell1);
    cell1.vt = VT_BSTR;
    cell1.bstrVal = SysAllocString(address.c_str());
    CRange area(worksheet.get_Range(cell1, cell2));
    VariantClear(&cell1);
    RangeAreaState state;
    state.left = *TakeDouble(area.get_Left());
    state.top = *TakeDouble(area.get_Top());
    state.rows = CRange(area.get_Rows()).get_Count();
    state.columns = CRange(area.get_Columns()).get_Count();
    state.printGridlines = m_printGridlines;
    state.rangeText = address;
    state.sheetName = worksheet.get_Name();
    state.excelVersion = excelVersion;
    state.stepProgress = [this] { ++m_progressSteps; };
    AreaExcelObjects excel{m_app, workbook, worksheet};
    ReadRangeCells(area, state, excel, m_signal);
    return m_records;
  }

  static excelsim::XlColor Rgb(excelsim::XlRgb rgb) { return excelsim::XlColor::Rgb(rgb); }

  std::unique_ptr<excelsim::Workbook> m_book;
  excelsim::Worksheet* m_sheet = nullptr;
  CApplication m_app;
  CSignalDialog m_signal;
  HWND m_session = nullptr;
  bool m_printGridlines = false;
  int m_progressSteps = 0;
  std::vector<CellTransferRecord> m_records;
};

}  // namespace tessarine::test
