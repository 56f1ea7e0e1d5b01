#pragma once
// A worksheet built in code, opened in the Excel stand-in, whose range areas are read by the
// cell reader; the records arrive at a stand-in session window and are decoded for the test.

#include <CApplication.h>
#include <CRange.h>
#include <CWorkbook.h>
#include <CWorksheet.h>

#include <string>
#include <vector>

#include "addin/export/CellReader.h"
#include "addin/export/ExcelSheetFixture.h"
#include "addin/export/VariantValues.h"
#include "common/TransferProtocol.h"
#include "common/TransferRecordCodec.h"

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

class ExcelAreaFixture : public ExcelSheetFixture {
 protected:
  ExcelAreaFixture() : ExcelSheetFixture(RecordingSessionProc, L"CellReaderSession", L"Cells.xlsx") {}

  void SetUp() override {
    ExcelSheetFixture::SetUp();
    g_cellRecords = &m_records;
  }
  void TearDown() override {
    ExcelSheetFixture::TearDown();
    g_cellRecords = nullptr;
  }

  // Reads one area of the active sheet as the import does and gives the records that arrived.
  std::vector<CellTransferRecord> ReadArea(const std::wstring& address, int excelVersion = 16) {
    if (m_app.m_lpDispatch == nullptr) OpenBook();
    m_records.clear();
    m_progressSteps = 0;
    CWorkbook workbook(m_app.get_ActiveWorkbook());
    CWorksheet worksheet(m_app.get_ActiveSheet());
    CRange area(RangeAt(worksheet, address));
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

  bool m_printGridlines = false;
  int m_progressSteps = 0;
  std::vector<CellTransferRecord> m_records;
};

}  // namespace tessarine::test
