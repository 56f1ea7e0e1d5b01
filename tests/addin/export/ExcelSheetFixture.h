#pragma once
// A workbook built in code, opened in the Excel stand-in, with the add-in's signal window and a
// stand-in session window whose procedure decodes what the add-in sends.

#include <CApplication.h>
#include <CWorksheet.h>
#include <excelcom/Excel.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "addin/export/CSignalDialog.h"
#include "addin/export/StandInSessionWindow.h"
#include "addin/export/VariantValues.h"
#include "support/FreshSimHome.h"

namespace tessarine::test {

class ExcelSheetFixture : public testing::Test {
 protected:
  ExcelSheetFixture(WNDPROC sessionProcedure, const wchar_t* sessionClass, const wchar_t* bookName)
      : m_sessionProcedure(sessionProcedure), m_sessionClass(sessionClass), m_bookName(bookName) {}

  void SetUp() override {
    SimHome();
    CoInitialize(nullptr);
    excelcom::InstallExcel();
    m_session = CreateStandInSessionWindow(m_sessionProcedure, m_sessionClass);
    ASSERT_NE(m_session, nullptr);
    ASSERT_TRUE(m_signal.Create());
    m_book = std::make_unique<excelsim::Workbook>();
    m_book->SetFile(L"", m_bookName);
    m_sheet = &m_book->AddSheet(L"Sheet1");
  }
  void TearDown() override {
    // Only a started application is quit. Alerts are turned off first so that quitting raises no
    // prompt.
    if (m_app.m_lpDispatch != nullptr) {
      m_app.put_DisplayAlerts(FALSE);
      m_app.Quit();
      m_app.ReleaseDispatch();
    }
    m_signal.DestroyWindow();
    DestroyWindow(m_session);
    UnregisterClassW(m_sessionClass, nullptr);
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

  // The range of the worksheet at an address such as "B2:C4", as Worksheet.Range gives it.
  static LPDISPATCH RangeAt(CWorksheet& worksheet, const std::wstring& address) {
    // Only the first argument is given and the second is passed as missing, as Range(address)
    // does. VariantClear frees the BSTR after the call, and the caller takes the returned
    // dispatch.
    VARIANT cell1, cell2 = MissingArgument();
    VariantInit(&cell1);
    cell1.vt = VT_BSTR;
    cell1.bstrVal = SysAllocString(address.c_str());
    LPDISPATCH range = worksheet.get_Range(cell1, cell2);
    VariantClear(&cell1);
    return range;
  }

  std::unique_ptr<excelsim::Workbook> m_book;
  excelsim::Worksheet* m_sheet = nullptr;
  CApplication m_app;
  CSignalDialog m_signal;
  HWND m_session = nullptr;

 private:
  WNDPROC m_sessionProcedure;
  const wchar_t* m_sessionClass;
  const wchar_t* m_bookName;
};

}  // namespace tessarine::test
