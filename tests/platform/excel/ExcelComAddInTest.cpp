/*
 * Starts the simulated Excel through COM with test add-ins registered under given ProgIDs and
 * LoadBehavior values, then checks what the add-in and Excel report. The add-in's transcript
 * lines, the ribbon's buttons, the COMAddIns collection and the registry are the four places the
 * tests look. Each test registers its add-in before StartExcel, so the Excel it creates is started
 * with that add-in. SetUp gives every test a fresh home, COM and an installed Excel, and TearDown
 * closes whatever Excel is still running before COM is uninitialized.
 */
#include <excelcom/Excel.h>
#include <gtest/gtest.h>
#include <standin/Transcript.h>

#include <algorithm>

#include "platform/excel/DispatchHelpers.h"
#include "platform/excel/DispatchIds.h"
#include "platform/excel/addin/TestComAddIn.h"
#include "support/FreshSimHome.h"
#include "support/TranscriptSearch.h"

namespace tessarine::test {
namespace {

// Each test starts Excel for automation with the add-ins it registered.
class ExcelComAddInTest : public testing::Test {
 protected:
  void SetUp() override {
    SimHome();
    CoInitialize(nullptr);
    excelcom::InstallExcel();
    // Clearing the transcript here means a line found by TranscriptHasLine was written during this
    // test, not left over from an earlier one.
    standin::TranscriptClear();
  }
  void TearDown() override {
    // Keeps closing instances until none run, but stops as soon as a close reports failure, so an
    // Excel that refuses to close cannot keep the loop spinning.
    while (excelcom::RunningExcelCount() > 0 && excelcom::UserClosesExcel()) {
    }
    CoUninitialize();
  }
  Obj StartExcel() {
    CLSID clsid;
    EXPECT_EQ(CLSIDFromProgID(L"Excel.Application", &clsid), S_OK);
    IDispatch* app = nullptr;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<void**>(&app)),
              S_OK);
    return Obj(app);
  }
  // Fetches one entry of COMAddIns by ProgID through dispatch id 0, the collection's default
  // member, passing the ProgID as a VARIANT by reference.
  Obj ComAddIn(IDispatch* app, const wchar_t* progId) {
    Obj list(Get(app, kComAddIns));
    Var name(progId);
    Var byRef;
    // byRef does not own a value; it points at name's VARIANT, so name must outlive the Invoke
    // call.
    byRef.v.vt = VT_VARIANT | VT_BYREF;
    byRef.v.pvarVal = &name.v;
    CallResult item = Invoke(list, 0, DISPATCH_METHOD, {byRef});
    // Emptied before byRef is destroyed, so byRef no longer points into name when both go out of
    // scope.
    byRef.v.vt = VT_EMPTY;
    return Obj(item.value);
  }
};

TEST_F(ExcelComAddInTest, LoadsAnAddInWithLoadBehavior3AndShowsItsRibbon) {
  // LoadBehavior 3 makes the add-in connect while Excel starts, which the OnConnection line and
  // the connected COMAddIn below confirm.
  RegisterTestAddIn(L"Test.RibbonAddIn", 3, AddInPath());
  Obj app = StartExcel();
  EXPECT_TRUE(TranscriptHasLine(L"TestAddIn: OnConnection 1"));  // ext_cm_Startup
  EXPECT_EQ(excelcom::RibbonButtonLabels(), (std::vector<std::wstring>{L"Finish", L"Other"}));
  Obj addIn = ComAddIn(app, L"Test.RibbonAddIn");
  ASSERT_TRUE(addIn.p);
  EXPECT_EQ(Get(addIn, kConnect).v.boolVal, VARIANT_TRUE);
  EXPECT_NE(Get(addIn, kObject).Object(), nullptr);
}

TEST_F(ExcelComAddInTest, ButtonPressCallsTheNamedCallbackWithTheControl) {
  RegisterTestAddIn(L"Test.RibbonAddIn", 3, AddInPath());
  Obj app = StartExcel();
  EXPECT_EQ(excelcom::UserPressesRibbonButton(L"Finish"), S_OK);
  EXPECT_TRUE(TranscriptHasLine(L"TestAddIn: OnRibbonFinish Test_Finish"));
  EXPECT_EQ(excelcom::RibbonButtonImage(L"Test_Finish"), S_OK);
  // A callback the add-in does not have, and a button no ribbon shows.
  EXPECT_EQ(excelcom::UserPressesRibbonButton(L"Other"), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(excelcom::UserPressesRibbonButton(L"Nowhere"), DISP_E_MEMBERNOTFOUND);
}

TEST_F(ExcelComAddInTest, TheAddInsObjectIsReachedByDispatchId6) {
  RegisterTestAddIn(L"Test.RibbonAddIn", 3, AddInPath());
  Obj app = StartExcel();
  Obj addIn = ComAddIn(app, L"Test.RibbonAddIn");
  Obj object(Get(addIn, kObject));
  ASSERT_TRUE(object.p);
  EXPECT_EQ(Invoke(object, 6, DISPATCH_METHOD, {Var(1L)}).hr, S_OK);
  EXPECT_TRUE(TranscriptHasLine(L"TestAddIn: ImportWorksheet 1"));
}

TEST_F(ExcelComAddInTest, QuitDisconnectsTheAddIn) {
  RegisterTestAddIn(L"Test.RibbonAddIn", 3, AddInPath());
  Obj app = StartExcel();
  Call(app, kQuit);
  EXPECT_TRUE(TranscriptHasLine(L"TestAddIn: OnDisconnection 0"));  // ext_dm_HostShutdown
  EXPECT_EQ(excelcom::RunningExcelCount(), 0u);
  // The Application of an Excel that quit answers as a vanished server.
  EXPECT_EQ(Invoke(app, 392, DISPATCH_PROPERTYGET).hr, RPC_E_DISCONNECTED);
}

TEST_F(ExcelComAddInTest, AnAddInNotSetToLoadIsListedButNotConnected) {
  // With LoadBehavior 0 the add-in stays in the COMAddIns list but Excel does not connect it, so
  // Object is null and Connect is false.
  RegisterTestAddIn(L"Test.Unloaded", 0, AddInPath());
  Obj app = StartExcel();
  Obj addIn = ComAddIn(app, L"Test.Unloaded");
  ASSERT_TRUE(addIn.p);
  EXPECT_EQ(Get(addIn, kObject).Object(), nullptr);
  EXPECT_EQ(Get(addIn, kConnect).v.boolVal, VARIANT_FALSE);
}

TEST_F(ExcelComAddInTest, AnAddInWhoseLibraryIsMissingIsMarkedUnloaded) {
  // The library path does not exist, so loading fails during startup, and the test expects Excel
  // to have rewritten the stored LoadBehavior from 3 to 2.
  RegisterTestAddIn(L"Test.Missing", 3, L"/nonexistent/library.so");
  Obj app = StartExcel();
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Office\\Excel\\Addins\\Test.Missing", 0,
                          KEY_READ, &key),
            ERROR_SUCCESS);
  // value starts at 0, so a failed query leaves a number that fails the check instead of an unset
  // one.
  DWORD value = 0, size = sizeof value, type = 0;
  RegQueryValueExW(key, L"LoadBehavior", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  EXPECT_EQ(value, 2u);
}

TEST_F(ExcelComAddInTest, AComAddInExcelDoesNotListIsAnError) {
  Obj app = StartExcel();
  Obj list(Get(app, kComAddIns));
  // No add-in is registered, and an unknown ProgID passed by value makes Item fail with
  // E_INVALIDARG instead of returning an empty object.
  EXPECT_EQ(Invoke(list, 0, DISPATCH_METHOD, {Var(L"Nobody.There")}).hr, E_INVALIDARG);
}

}  // namespace
}  // namespace tessarine::test
