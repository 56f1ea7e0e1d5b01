/*
 * Tests for the session window's Excel. They cover CreateExcelApplication starting one Excel and
 * reading its version, and leaving a failed start to its caller. They also cover ReloadExcelAddIns
 * touching only add-ins Excel opens at start, and reaching COM add-in objects through that Excel.
 * Each test starts with a fresh simulated home, COM initialized, Excel installed and an empty
 * transcript. A creation fills m_window, and every later call reads it.
 */
#include "app/link/ExcelAutomation.h"

#include <excelcom/Excel.h>
#include <gtest/gtest.h>
#include <standin/Transcript.h>

#include <algorithm>

#include "app/link/ExcelCalls.h"
#include "app/link/ExcelDispIds.h"
#include "platform/excel/addin/TestComAddIn.h"
#include "support/FreshSimHome.h"
#include "support/TranscriptSearch.h"

namespace tessarine::test {
namespace {

// Stands for the session window, which holds the session's Excel.
struct TestSessionWindow {
  // Filled by CreateExcelApplication and kept on a second call; TearDown releases it before any
  // Excel is closed.
  COleDispatchDriver m_excel;
  int m_excelVersion = 0;
};

class ExcelAutomationTest : public testing::Test {
 protected:
  void SetUp() override {
    SimHome();
    CoInitialize(nullptr);
    excelcom::InstallExcel();
    standin::TranscriptClear();
  }
  void TearDown() override {
    m_window.m_excel.ReleaseDispatch();
    // Keeps closing while an Excel runs and a close succeeds, so no Excel outlives the test; a
    // failed close also ends the loop.
    while (excelcom::RunningExcelCount() > 0 && excelcom::UserClosesExcel()) {
    }
    CoUninitialize();
  }
  TestSessionWindow m_window;
};

TEST_F(ExcelAutomationTest, CreateExcelApplicationStartsExcelOnceAndReadsItsVersion) {
  COleException error;
  ASSERT_EQ(CreateExcelApplication(m_window, &error), 1);
  EXPECT_EQ(m_window.m_excelVersion, 16);
  LPDISPATCH first = m_window.m_excel.m_lpDispatch;
  // A second call with Excel already held returns 1 with the same dispatch and starts no second
  // Excel.
  ASSERT_EQ(CreateExcelApplication(m_window, &error), 1);
  EXPECT_EQ(m_window.m_excel.m_lpDispatch, first);
  EXPECT_EQ(excelcom::RunningExcelCount(), 1u);
}

// The caller reports a failed creation: it finds the error in its record and nothing was shown.
TEST_F(ExcelAutomationTest, CreateExcelApplicationLeavesAFailureToTheCaller) {
  // The CLSID subkey goes first because RegDeleteKeyW removes only a key without subkeys; only the
  // second delete is asserted.
  RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Classes\\Excel.Application\\CLSID");
  ASSERT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Classes\\Excel.Application"), ERROR_SUCCESS);
  COleException error;
  EXPECT_EQ(CreateExcelApplication(m_window, &error), 0);
  // CO_E_CLASSSTRING is the invalid class string code, left in the caller's exception with nothing
  // shown.
  EXPECT_EQ(error.m_sc, CO_E_CLASSSTRING);
  EXPECT_EQ(m_window.m_excel.m_lpDispatch, nullptr);
  EXPECT_EQ(m_window.m_excelVersion, 0);
  EXPECT_TRUE(standin::TranscriptLines().empty());
}

TEST_F(ExcelAutomationTest, ReloadExcelAddInsTogglesOnlyInstalledAddIns) {
  // Only the add-in named under OPEN is loaded at creation (count 1) and again by the reload
  // (count 2); the one listed only under Add-in Manager stays at 0.
  SetRegistryText(HKEY_CURRENT_USER, L"Software\\Microsoft\\Office\\16.0\\Excel\\Options", L"OPEN",
                  L"\"/addins/Tools.xlam\"");
  SetRegistryText(HKEY_CURRENT_USER, L"Software\\Microsoft\\Office\\16.0\\Excel\\Add-in Manager",
                  L"/addins/Listed.xlam", L"");
  COleException error;
  ASSERT_EQ(CreateExcelApplication(m_window, &error), 1);
  EXPECT_EQ(excelcom::AddInLoadCount(L"Tools.xlam"), 1);
  ReloadExcelAddIns(m_window);
  EXPECT_EQ(excelcom::AddInLoadCount(L"Tools.xlam"), 2);
  EXPECT_EQ(excelcom::AddInLoadCount(L"Listed.xlam"), 0);
}

// An Excel that can no longer answer ends the reload without a word to the user.
TEST_F(ExcelAutomationTest, ReloadExcelAddInsNeverReports) {
  COleException error;
  ASSERT_EQ(CreateExcelApplication(m_window, &error), 1);
  // Excel goes away behind the held dispatch; clearing the transcript afterwards leaves only what
  // the reload writes.
  ASSERT_TRUE(excelcom::UserClosesExcel());
  standin::TranscriptClear();
  ReloadExcelAddIns(m_window);
  EXPECT_TRUE(standin::TranscriptLines().empty());
}

TEST_F(ExcelAutomationTest, ImportWorksheetReachesTheConnectedAddIn) {
  // Registered with 3, the add-in's object is reachable from Excel; the add-in registered with 0
  // in the next test has none.
  RegisterTestAddIn(kTessarineAddinProgId, 3, AddInPath());
  COleException error;
  ASSERT_EQ(CreateExcelApplication(m_window, &error), 1);
  LPDISPATCH object = GetComAddInObject(m_window.m_excel, kTessarineAddinProgId);
  ASSERT_NE(object, nullptr);
  CXTSAddinDriver addin(object);
  addin.ImportWorksheet(1);
  addin.ImportWorksheet(0);
  EXPECT_TRUE(TranscriptHasLine(L"TestAddIn: ImportWorksheet 1"));
  EXPECT_TRUE(TranscriptHasLine(L"TestAddIn: ImportWorksheet 0"));
}

TEST_F(ExcelAutomationTest, AnAddInNotLoadedHasNoObject) {
  RegisterTestAddIn(L"Test.NotLoaded", 0, AddInPath());
  COleException error;
  ASSERT_EQ(CreateExcelApplication(m_window, &error), 1);
  EXPECT_EQ(GetComAddInObject(m_window.m_excel, L"Test.NotLoaded"), nullptr);
}

TEST_F(ExcelAutomationTest, AComAddInExcelDoesNotListRaisesAnOleException) {
  COleException error;
  ASSERT_EQ(CreateExcelApplication(m_window, &error), 1);
  bool raised = false;
  try {
    // Excel's lookup of a ProgId it does not list throws an MFC exception, caught by pointer and
    // freed with Delete.
    GetComAddInObject(m_window.m_excel, L"Nobody.There");
  } catch (CException* e) {
    raised = true;
    e->Delete();
  }
  EXPECT_TRUE(raised);
}

TEST_F(ExcelAutomationTest, AnObjectWithoutTheComponentsInterfaceIsNotTheComponent) {
  RegisterTestAddIn(kProjectWiseAddinProgId, 3, AddInPath());
  COleException error;
  ASSERT_EQ(CreateExcelApplication(m_window, &error), 1);
  // The test add-in sets an Object, but not the component's own interface.
  EXPECT_EQ(GetProjectWiseInterface(m_window.m_excel), nullptr);
}

}  // namespace
}  // namespace tessarine::test
