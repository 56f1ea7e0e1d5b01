#pragma once
// A worksheet with drawing objects, opened in the Excel stand-in; the add-in's drawing-object
// loop runs for an area of it and the shape records that reach a stand-in session window are
// decoded for the test.

#include <CApplication.h>
#include <CRange.h>
#include <CWindow0.h>
#include <CWorksheet.h>

#include <filesystem>
#include <string>
#include <vector>

#include "addin/export/ExcelSheetFixture.h"
#include "addin/export/ShapeExport.h"
#include "addin/export/VariantValues.h"
#include "common/CRegistry.h"
#include "common/TransferProtocol.h"
#include "common/TransferRecordCodec.h"
#include "support/FreshSimHome.h"

namespace tessarine::test {

inline std::vector<ShapeTransferRecord>* g_shapeRecords = nullptr;

inline LRESULT CALLBACK ShapeSessionProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_COPYDATA) return DefWindowProcW(hWnd, message, wParam, lParam);
  const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  EXPECT_EQ(data->dwData, TRANSFER_KIND_RECORD);
  ShapeTransferRecord record;
  EXPECT_TRUE(DecodeShapeTransferRecord({static_cast<const BYTE*>(data->lpData), data->cbData}, record));
  g_shapeRecords->push_back(std::move(record));
  return TRUE;
}

class ShapeExportFixture : public ExcelSheetFixture {
 protected:
  ShapeExportFixture() : ExcelSheetFixture(ShapeSessionProc, L"ShapeExportSession", L"Shapes.xlsx") {}

  void SetUp() override {
    ExcelSheetFixture::SetUp();
    if (HasFatalFailure()) return;
    g_shapeRecords = &m_records;
    // Pictures go to a folder of this test's own.
    m_drawing = SimHome() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(m_drawing);
    std::filesystem::create_directories(m_drawing);
    CRegistry::SetRoot(HKEY_CURRENT_USER, L"Norvo");
    CRegistry::WriteString(L"TessarineMS", L"CurDrawingFolder", m_drawing.wstring() + L"\\");
    CRegistry::WriteString(L"TessarineMS", L"PicturesFolder", L"Pictures\\");
  }
  void TearDown() override {
    ExcelSheetFixture::TearDown();
    g_shapeRecords = nullptr;
  }

  // The area as the import sets it up: its place and size from Excel, every object kind asked for.
  ShapeExportArea Area(const std::wstring& address, bool selected) {
    if (m_app.m_lpDispatch == nullptr) OpenBook();
    CWorksheet worksheet(m_app.get_ActiveSheet());
    CRange range(RangeAt(worksheet, address));
    ShapeExportArea area;
    area.left = *TakeDouble(range.get_Left());
    area.top = *TakeDouble(range.get_Top());
    area.width = *TakeDouble(range.get_Width());
    area.height = *TakeDouble(range.get_Height());
    area.drawingObjects = area.pictures = area.charts = true;
    area.selected = selected;
    area.workbookFolder = L"C:\\Books";
    area.workbookName = L"Shapes.xlsx";
    area.excelVersion = 16;
    return area;
  }

  std::vector<ShapeTransferRecord> Export(const ShapeExportArea& area) {
    if (m_app.m_lpDispatch == nullptr) OpenBook();
    m_records.clear();
    CWorksheet worksheet(m_app.get_ActiveSheet());
    ExportDrawingObjects(m_app, worksheet, area, m_signal, m_stepCode);
    return m_records;
  }

  double Zoom() {
    CWindow0 window(m_app.get_ActiveWindow());
    return TakeDouble(window.get_Zoom()).value_or(0);
  }
  void SetZoom(double zoom) {
    CWindow0 window(m_app.get_ActiveWindow());
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_R8;
    value.dblVal = zoom;
    window.put_Zoom(value);
  }

  std::filesystem::path Pictures() const { return m_drawing / "Pictures"; }

  int m_stepCode = 0;
  std::filesystem::path m_drawing;
  std::vector<ShapeTransferRecord> m_records;
};

}  // namespace tessarine::test
