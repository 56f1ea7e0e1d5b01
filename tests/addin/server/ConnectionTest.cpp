// Excel loading the add-in: the ribbon it shows (or not), the buttons' picture and Help, what the
// add-in sends when its peer is missing, and what it sends when Excel unloads it.

#include <msaddndr.h>
#include <mso.h>
#include <standin/Shell.h>

#include <algorithm>
#include <filesystem>

#include "addin/server/AddinRoadFixture.h"
#include "support/FreshSimHome.h"
#include "support/TestWorkbooks.h"

namespace tessarine::test {
namespace {

// The add-in's class identifier. It lets the last test create add-in objects directly, with no
// Excel involved.
constexpr CLSID kAddinClsid = {0x3C8E51A7, 0x6B2F, 0x4D90, {0x8E, 0x1C, 0x5A, 0x7F, 0x2B, 0x94, 0xD0, 0xE6}};

using ConnectionTest = AddinRoadFixture;

// The fixture has already registered the add-in, so starting Excel on any workbook should load it.
// The tab's four buttons are checked twice: once in Excel's order and once in the transcript line
// Excel writes.
TEST_F(ConnectionTest, ExcelShowsTheTessarineTabWithItsFourButtons) {
  StartExcelWith(TestWorkbook("merged-block.xlsx").wstring());
  const std::vector<std::wstring> expected{L"Finish", L"Range Import", L"Options", L"Help"};
  EXPECT_EQ(excelcom::RibbonButtonLabels(), expected);
  const auto lines = standin::TranscriptLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      L"Excel: ribbon tab \"Tessarine\": Finish, Range Import, Options, Help"),
            lines.end());
  // Fetching the Finish button's picture through the add-in must succeed.
  EXPECT_EQ(excelcom::RibbonButtonImage(L"Finish"), S_OK);
}

// The ribbon appears only when SupportRibbon is nonzero and Excel is 12.0 or later. So 16.0 with 0
// has no ribbon, 12.0 with 1 has one, and 11.0 with 1 has none.
TEST_F(ConnectionTest, NoRibbonWhenTheSettingsSayNoOrExcelIsOlderThan2007) {
  struct Case {
    const wchar_t* version;
    DWORD supportRibbon;
    bool ribbon;
  };
  for (const Case& test : {Case{L"16.0", 0, false}, Case{L"12.0", 1, true}, Case{L"11.0", 1, false}}) {
    SCOPED_TRACE(test.version);
    excelcom::InstallExcel(test.version);
    SetNorvoDword(L"TessarineMS", L"SupportRibbon", test.supportRibbon);
    OpenSessionWindow();
    excelcom::UserStartsExcel();
    EXPECT_EQ(excelcom::RibbonButtonLabels().empty(), !test.ribbon);
    // Asked directly, the add-in refuses the ribbon the same way.
    IDispatch* addin = AddinObject();
    ASSERT_NE(addin, nullptr);
    IRibbonExtensibility* ribbon = nullptr;
    // QueryInterface for the ribbon interface succeeds even when the ribbon is refused. The
    // refusal shows only as E_NOTIMPL from GetCustomUI.
    ASSERT_EQ(addin->QueryInterface(IID_IRibbonExtensibility, reinterpret_cast<void**>(&ribbon)), S_OK);
    BSTR xml = nullptr;
    EXPECT_EQ(ribbon->GetCustomUI(nullptr, &xml), test.ribbon ? S_OK : E_NOTIMPL);
    SysFreeString(xml);
    ribbon->Release();
    // Each case closes its Excel and destroys its own window so that the next case starts fresh.
    // Nulling m_session keeps TearDown from destroying the window a second time.
    excelcom::UserClosesExcel();
    DestroyWindow(m_session);
    m_session = nullptr;
  }
}

TEST_F(ConnectionTest, TheRibbonXmlIsTheAddinsOwnLineByLine) {
  StartExcelWith(TestWorkbook("merged-block.xlsx").wstring());
  IRibbonExtensibility* ribbon = nullptr;
  ASSERT_EQ(AddinObject()->QueryInterface(IID_IRibbonExtensibility, reinterpret_cast<void**>(&ribbon)), S_OK);
  BSTR xml = nullptr;
  ASSERT_EQ(ribbon->GetCustomUI(nullptr, &xml), S_OK);
  const std::wstring text(xml, SysStringLen(xml));
  SysFreeString(xml);
  // Passing a null out-pointer is rejected with E_POINTER rather than ignored.
  EXPECT_EQ(ribbon->GetCustomUI(nullptr, nullptr), E_POINTER);
  ribbon->Release();
  EXPECT_EQ(
      text.rfind(L"<customUI xmlns=\"http://schemas.microsoft.com/office/2006/01/customui\">\n<ribbon>\n", 0),
      0u);
  EXPECT_NE(text.find(L"\n<button id=\"Tessarine_RangeImport\" size=\"large\" imageMso=\"TableInsert\" "
                      L"label=\"Range Import\" onAction=\"OnRibbonRangeImport\"/>\n"),
            std::wstring::npos);
  // Every element starts at the beginning of its own line: no line break is ever followed by a
  // space, so there is no indentation.
  EXPECT_EQ(text.find(L"\n "), std::wstring::npos);
  // 11 is the length of "</customUI>", so the text ends with that tag and has no trailing line
  // break.
  EXPECT_EQ(text.substr(text.size() - 11), L"</customUI>");
}

// Names map to dispatch ids 1 to 6, and the lookup ignores case: "onribbonoptions" finds 4. A name
// the add-in lacks gets DISP_E_UNKNOWNNAME.
TEST_F(ConnectionTest, TheAddinAnswersItsMembersByNameAndErrorInfoOnlyForItsOwnInterface) {
  StartExcelWith(TestWorkbook("merged-block.xlsx").wstring());
  IDispatch* addin = AddinObject();
  ASSERT_NE(addin, nullptr);
  const std::pair<const wchar_t*, DISPID> members[] = {{L"GetButtonImage", 1},      {L"OnRibbonFinish", 2},
                                                       {L"OnRibbonRangeImport", 3}, {L"onribbonoptions", 4},
                                                       {L"OnRibbonHelp", 5},        {L"ImportWorksheet", 6}};
  for (const auto& [name, id] : members) {
    std::wstring text = name;
    LPOLESTR names[] = {text.data()};
    DISPID found = 0;
    EXPECT_EQ(addin->GetIDsOfNames(IID_NULL, names, 1, 0, &found), S_OK) << text;
    EXPECT_EQ(found, id) << text;
  }
  std::wstring unknown = L"Refresh";
  LPOLESTR names[] = {unknown.data()};
  DISPID found = 0;
  EXPECT_EQ(addin->GetIDsOfNames(IID_NULL, names, 1, 0, &found), DISP_E_UNKNOWNNAME);
  ISupportErrorInfo* errorInfo = nullptr;
  ASSERT_EQ(addin->QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void**>(&errorInfo)), S_OK);
  // The add-in's own interface. Only this one reports error info (S_OK); IDispatch gets S_FALSE.
  const IID ownInterface = {0x4E19C7B2, 0x5A3D, 0x4F60, {0x9E, 0x8B, 0x1D, 0x27, 0xC6, 0xA0, 0x5F, 0x93}};
  EXPECT_EQ(errorInfo->InterfaceSupportsErrorInfo(ownInterface), S_OK);
  EXPECT_EQ(errorInfo->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);
  errorInfo->Release();
}

// Help reads "Path" under the machine key, appends Tessarine.chm, and adds a backslash only when
// the path lacks one. It then makes exactly one shell "open" request shown normally.
TEST_F(ConnectionTest, HelpOpensTheHelpFileOfTheInstallFolder) {
  struct Case {
    const wchar_t* path;
    const wchar_t* helpFile;
  };
  StartExcelWith(TestWorkbook("merged-block.xlsx").wstring());
  // "Path" names the install folder with or without its trailing backslash.
  for (const Case& test : {Case{L"C:\\Apps\\Tool\\", L"C:\\Apps\\Tool\\Tessarine.chm"},
                           Case{L"C:\\Apps\\Tool", L"C:\\Apps\\Tool\\Tessarine.chm"}}) {
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"software\\Norvo\\NorvoMSCE\\Tessarine", 0, nullptr, 0, KEY_WRITE,
                    nullptr, &key, nullptr);
    const std::wstring path = test.path;
    RegSetValueExW(key, L"Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                   static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    standin::ClearShellRequests();
    EXPECT_EQ(excelcom::UserPressesRibbonButton(L"Help"), S_OK);
    const auto requests = standin::ShellRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].operation, L"open");
    EXPECT_EQ(requests[0].file, test.helpFile);
    EXPECT_EQ(requests[0].showCommand, SW_SHOWNORMAL);
  }
  // With the key deleted there is no "Path", so Help must fall back to the library's folder.
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"software\\Norvo");
  standin::ClearShellRequests();
  EXPECT_EQ(excelcom::UserPressesRibbonButton(L"Help"), S_OK);
  // Without "Path", the add-in library's own folder.
  const std::wstring library = AddinPath();
  // The folder is cut after the last forward slash of the library path, so this check relies on
  // that path being written with forward slashes.
  const std::wstring expected = library.substr(0, library.find_last_of(L'/') + 1) + L"Tessarine.chm";
  ASSERT_EQ(standin::ShellRequests().size(), 1u);
  EXPECT_EQ(standin::ShellRequests()[0].file, expected);
}

// The working folder moves to LatestFolder only when SaveLatestFolder is 1, FuncState is 0 and the
// folder exists. Each of the three other cases breaks exactly one of these conditions.
TEST_F(ConnectionTest, StartingExcelReturnsToTheFolderLastWorkedIn) {
  const std::filesystem::path before = std::filesystem::current_path();
  const std::filesystem::path latest = SimHome() / "Latest";
  std::filesystem::create_directories(latest);
  struct Case {
    const char* name;
    DWORD saveLatestFolder;
    DWORD funcState;
    std::filesystem::path folder;
    bool moved;
  };
  for (const Case& test :
       {Case{"saved", 1, 0, latest, true}, Case{"not kept", 0, 0, latest, false},
        Case{"while editing", 1, 1, latest, false}, Case{"gone", 1, 0, SimHome() / "Gone", false}}) {
    SCOPED_TRACE(test.name);
    // Each case resets the working folder first, and it is reset again after the loop, so a move
    // in one case cannot pass for a move in the next or leak into later tests.
    std::filesystem::current_path(before);
    SetNorvoDword(L"TessarineMS", L"SaveLatestFolder", test.saveLatestFolder);
    SetNorvoDword(L"TessarineMS", L"FuncState", test.funcState);
    SetNorvoText(L"TessarineMS", L"LatestFolder", test.folder.wstring());
    excelcom::UserStartsExcel();
    EXPECT_EQ(std::filesystem::current_path(), test.moved ? latest : before);
    excelcom::UserClosesExcel();
  }
  std::filesystem::current_path(before);
}

// The window is made only after the add-in has connected. Neither a direct ImportWorksheet call,
// nor the ribbon's Range Import, nor closing Excel then delivers anything to it.
TEST_F(ConnectionTest, AnAddinThatConnectedBeforeTheSessionWindowSendsNothing) {
  excelcom::UserStartsExcel();
  ASSERT_TRUE(excelcom::UserOpensWorkbook(TestWorkbook("merged-block.xlsx").wstring()));
  OpenSessionWindow();
  ASSERT_TRUE(excelcom::UserSelectsRange(L"A1:B2"));
  EXPECT_EQ(CallByName(L"ImportWorksheet", 1), S_OK);
  EXPECT_EQ(excelcom::UserPressesRibbonButton(L"Range Import"), S_OK);
  excelcom::UserClosesExcel();
  EXPECT_TRUE(m_arrivals.empty());
}

// While Excel runs, nothing arrives. Closing it sends exactly one end message, whose code, taken
// from lParam, is IMPORT_END_DISCONNECT.
TEST_F(ConnectionTest, ExcelClosingTellsTheSessionWindowTheAddinIsGone) {
  StartExcelWith(TestWorkbook("merged-block.xlsx").wstring());
  ASSERT_TRUE(m_arrivals.empty());
  excelcom::UserClosesExcel();
  ASSERT_EQ(m_arrivals.size(), 1u);
  EXPECT_EQ(m_arrivals[0].kind, Arrival::Kind::kEnd);
  EXPECT_EQ(m_arrivals[0].first, IMPORT_END_DISCONNECT);
}

// The add-in is created outside Excel and given another add-in object as both the application and
// its own instance. OnConnection then returns E_FAIL and shows one message box.
TEST_F(ConnectionTest, AFailedConnectionIsReportedAsAFailure) {
  IUnknown* unknown = nullptr;
  ASSERT_EQ(CoCreateInstance(kAddinClsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             reinterpret_cast<void**>(&unknown)),
            S_OK);
  _IDTExtensibility2* extensibility = nullptr;
  ASSERT_EQ(unknown->QueryInterface(IID__IDTExtensibility2, reinterpret_cast<void**>(&extensibility)), S_OK);
  unknown->Release();
  // An Excel and an add-in instance that are no such things: another add-in object.
  IDispatch* notExcel = nullptr;
  ASSERT_EQ(CoCreateInstance(kAddinClsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                             reinterpret_cast<void**>(&notExcel)),
            S_OK);
  EXPECT_EQ(extensibility->OnConnection(notExcel, ext_cm_Startup, notExcel, nullptr), E_FAIL);
  notExcel->Release();
  const auto boxes = m_user.MessageTexts();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind(L"Failed to add the toolbar: ", 0), 0u) << boxes[0];
  // Only the box's start and its last five characters are checked, so the text between them may
  // vary.
  EXPECT_EQ(boxes[0].substr(boxes[0].size() - 5), L": 145");
  // Without its signal window an import sends nothing, and the application still hears success.
  OpenSessionWindow();
  VARIANT selected;
  VariantInit(&selected);
  selected.vt = VT_I4;
  selected.lVal = 1;
  DISPPARAMS params{&selected, nullptr, 1, 0};
  // Dispatch id 6 is ImportWorksheet, as the lookup test shows. It is called through the
  // extensibility pointer, which is also an IDispatch. Although the window now exists, no message
  // reaches it.
  EXPECT_EQ(extensibility->Invoke(6, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr), S_OK);
  EXPECT_TRUE(m_arrivals.empty());
  // Never connected, it disconnects quietly and has nothing to tell.
  EXPECT_EQ(extensibility->OnDisconnection(ext_dm_HostShutdown, nullptr), S_OK);
  extensibility->Release();
}

}  // namespace
}  // namespace tessarine::test
