// The application as MicroStation loads it: its key-ins reach their commands, the table commands
// refuse 3D models, the design-file callback acts only once a file has been opened, a missing
// key-in table is reported, and a place tool replaced by another command ends its session.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "DgnPlatform/DgnFileJson.h"
#include "DgnPlatform/DgnPlatformApi.h"
#include "Mstn/MdlApi/msstate.fdf"
#include "Mstn/MstnPlatformAPI.h"
#include "excelcom/Excel.h"
#include "ole2.h"
#include "standin/MdlApplications.h"
#include "standin/MessageLoop.h"
#include "standin/MstnDriver.h"
#include "standin/Shell.h"
#include "standin/SimHome.h"
#include "standin/Transcript.h"
#include "support/FreshSimHome.h"
#include "support/TranscriptSearch.h"
#include "windows.h"

namespace {

using tessarine::test::TranscriptMentions;

namespace driver = standin::mstn;
namespace fs = std::filesystem;

// Both built modules are loaded from this folder: Tessarine.so by Load, and TessarineMSCE.so in
// the place-tool test.
const fs::path kBuild = TESSARINE_BINARY_DIR;
// Whether a session is open is judged by whether a window with this caption exists.
constexpr wchar_t kSessionWindowCaption[] = L"A47C19E5-3D62-4F0B-9C81-E6B52D07A3F9";
constexpr wchar_t kOnly2d[] = L"This command is only for 2D model.";

// Counts the transcript lines that contain the fragment. A line counts once, however many times
// the fragment occurs in it.
std::size_t TranscriptCount(const std::wstring& fragment) {
  const auto lines = standin::TranscriptLines();
  return std::count_if(lines.begin(), lines.end(),
                       [&](const std::wstring& line) { return line.find(fragment) != std::wstring::npos; });
}

// Returns missing if the key or value is absent or the value is not a REG_DWORD. For example,
// reading LoadBehavior with missing 99 gives 99 when the value is gone, which keeps absence apart
// from a stored 0.
DWORD ReadDword(HKEY root, const wchar_t* key, const wchar_t* value, DWORD missing) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return missing;
  DWORD data = missing, size = sizeof data, type = 0;
  if (RegQueryValueExW(opened, value, nullptr, &type, reinterpret_cast<LPBYTE>(&data), &size) !=
          ERROR_SUCCESS ||
      type != REG_DWORD)
    data = missing;
  RegCloseKey(opened);
  return data;
}

// Writes under HKEY_CURRENT_USER only. A failed ASSERT in this void helper returns from the helper
// alone, so the calling test goes on.
void WriteDword(const wchar_t* key, const wchar_t* value, DWORD data) {
  HKEY opened = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_WRITE, nullptr, &opened, nullptr),
            ERROR_SUCCESS);
  RegSetValueExW(opened, value, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
  RegCloseKey(opened);
}

// A design file whose model holds one table cell linked (record id 0 of handler 3900: four
// UTF-16LE fields of 261 units, the workbook path first) to the given workbook.
fs::path SavedDrawingWithLinkTo(const std::wstring& workbook) {
  using namespace Bentley::DgnPlatform;
  // The last argument false makes a 2D model, which the table commands accept; the 3D test passes
  // true.
  driver::NewDesignFile(standin::SimHomeFolder() / "linked.dgn", false);
  EditElementHandle cell;
  NormalCellHeaderHandler::CreateCellElement(cell, L"Cell_Tessarine", Bentley::DPoint3d::FromZero(),
                                             Bentley::RotMatrix::FromIdentity(), false,
                                             *Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelRefP());
  // 2088 bytes is four fields of 261 two-byte units. Because the buffer starts zeroed, a path
  // shorter than 261 units is followed by zero units.
  std::vector<Bentley::byte> record(2088, 0);
  for (std::size_t i = 0; i < workbook.size(); ++i) {
    // Each UTF-16 unit is stored low byte first.
    record[2 * i] = static_cast<Bentley::byte>(workbook[i] & 0xFF);
    record[2 * i + 1] = static_cast<Bentley::byte>(workbook[i] >> 8);
  }
  // The record is scheduled on the element handle, so it has to be scheduled before AddToModel
  // below adds the cell.
  cell.ScheduleWriteXAttribute(XAttributeHandlerId(3900, 0), 0, record.size(), record.data());
  NormalCellHeaderHandler::AddChildComplete(cell);
  EXPECT_EQ(cell.AddToModel(), Bentley::SUCCESS);
  const fs::path saved = standin::SimHomeFolder() / "linked.dgn.json";
  Bentley::WString why;
  // OpenDesignFile later loads this saved JSON as the linked drawing.
  DgnFileJson::Save(*Bentley::MstnPlatform::ISessionMgr::GetActiveDgnFile(), saved, why);
  return saved;
}

class CommandsTest : public ::testing::Test {
 protected:
  // Resetting the session, transcript and shell requests before each test means mentions and
  // counts see only this test's output.
  void SetUp() override {
    Bentley::MstnPlatform::ISessionMgr::ResetSession();
    standin::TranscriptClear();
    standin::ClearShellRequests();
  }
  // Unloading after each test means every test loads the application afresh through Load.
  void TearDown() override { driver::UnloadAllApplications(); }

  void Load(const fs::path& resources = {}) {
    const driver::LoadResult result =
        driver::LoadApplication(L"TESSARINE", kBuild / "Tessarine.so", resources);
    // The loader's error is narrowed one wide character at a time into the message, so only ASCII
    // text stays readable.
    ASSERT_TRUE(result.loaded) << std::string(result.error.begin(), result.error.end());
  }
};

TEST_F(CommandsTest, AboutAndFontMapKeyinsOpenTheirDialogs) {
  Load();
  ASSERT_TRUE(driver::Keyin(L"TESSARINE ABOUT"));
  EXPECT_TRUE(TranscriptMentions(L"Dialog: About Tessarine for MicroStation CONNECT 10.17.2"));
  ASSERT_TRUE(driver::Keyin(L"TESSARINE FONTMAP"));
  EXPECT_TRUE(TranscriptMentions(L"Dialog: Font Map"));
  EXPECT_FALSE(TranscriptMentions(L"not available"));
}

TEST_F(CommandsTest, InformationAndWebKeyinsReachTheirCommands) {
  Load();
  struct Case {
    const wchar_t* keyin;
    const wchar_t* shown;    // in the transcript, or null
    const wchar_t* address;  // opened by the shell, or null
  };
  // Each case expects transcript text, a shell open of an address, or both. A null address means
  // the key-in must open nothing.
  const Case cases[] = {
      {L"TESSARINE VERSION", L"Hello Tessarine_Check_Version!", nullptr},
      {L"tessarine link replace", L"Hello Tessarine_Replace_Link!", nullptr},
      {L"TESSARINE WEBSITE", nullptr, L"https://www.norvo.com/"},
      {L"TESSARINE WHATSNEW", nullptr, L"page=whatsnew&product=ts"},
      {L"TESSARINE FAQ", nullptr, L"page=faq&product=ts"},
      {L"TESSARINE DEMO", nullptr, L"page=demo&product=ts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.keyin, c.keyin + std::wcslen(c.keyin)));
    // Clearing for each case keeps an earlier key-in's text or shell request from satisfying a
    // later case.
    standin::TranscriptClear();
    standin::ClearShellRequests();
    ASSERT_TRUE(driver::Keyin(c.keyin));
    if (c.shown != nullptr) {
      EXPECT_TRUE(TranscriptMentions(c.shown));
    }
    const auto requests = standin::ShellRequests();
    if (c.address == nullptr) {
      EXPECT_TRUE(requests.empty());
      continue;
    }
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].operation, L"open");
    // The address only has to occur somewhere in the opened file string, so fragments such as
    // page=faq match inside a longer URL.
    EXPECT_NE(requests[0].file.find(c.address), std::wstring::npos);
    EXPECT_TRUE(requests[0].parameters.empty());
    EXPECT_TRUE(requests[0].directory.empty());
    EXPECT_EQ(requests[0].showCommand, SW_SHOWNORMAL);
  }
}

TEST_F(CommandsTest, TableCommandsRefuseA3dModelAndLeaveTheActiveToolAlone) {
  // The 3D file is created before the application loads, so every command sees a 3D model.
  driver::NewDesignFile(standin::SimHomeFolder() / "solid.dgn", true);
  Load();
  for (const wchar_t* keyin :
       {L"TESSARINE CREATE", L"TESSARINE EDIT", L"TESSARINE UPDATE TABLE", L"TESSARINE IMPORT"}) {
    SCOPED_TRACE(std::string(keyin, keyin + std::wcslen(keyin)));
    standin::TranscriptClear();
    ASSERT_TRUE(driver::Keyin(keyin));
    EXPECT_TRUE(TranscriptMentions(kOnly2d));
    // The refusal must come before any tool starts or any Excel is launched.
    EXPECT_EQ(driver::ActiveTool(), nullptr);
    EXPECT_EQ(excelcom::RunningExcelCount(), 0u);
  }
  standin::TranscriptClear();
  ASSERT_TRUE(driver::Keyin(L"TESSARINE LINK MANAGE"));
  // LINK MANAGE is not limited to 2D models.
  EXPECT_FALSE(TranscriptMentions(kOnly2d));
}

TEST_F(CommandsTest, OpeningADesignFileUpdatesAllTablesOnlyWhenSwitchedOn) {
  Load();
  // The linked workbook does not exist, so an update of all tables reports it missing. That report
  // is how the test tells that the update ran.
  const fs::path saved = SavedDrawingWithLinkTo(L"C:\\gone\\missing.xlsx");
  // The scan of the update finds the table and tells that its workbook is missing.
  const wchar_t* const updateAll = L"Unable to update. Cannot find C:\\gone\\missing.xlsx.";
  std::wstring error;
  ASSERT_TRUE(driver::OpenDesignFile(saved, error)) << std::string(error.begin(), error.end());
  // With no AutoUpdateAll value written yet, opening must not update.
  EXPECT_FALSE(TranscriptMentions(updateAll));

  WriteDword(L"Software\\Norvo\\TessarineMS", L"AutoUpdateAll", 0);
  ASSERT_TRUE(driver::OpenDesignFile(saved, error));
  EXPECT_FALSE(TranscriptMentions(updateAll));

  WriteDword(L"Software\\Norvo\\TessarineMS", L"AutoUpdateAll", 1);
  ASSERT_TRUE(driver::OpenDesignFile(saved, error));
  // Closing the old file and the moment before opening are told too; only the opened file counts.
  EXPECT_EQ(TranscriptCount(updateAll), 1u);

  standin::TranscriptClear();
  // AutoUpdateAll is still 1 at this point, yet a new file must not produce the report.
  ASSERT_TRUE(driver::Keyin(L"TESSARINE NEWFILE"));
  EXPECT_FALSE(TranscriptMentions(updateAll));
}

TEST_F(CommandsTest, AResourceFileWithoutKeyinsIsReportedWithMessageFourAndStartUpGoesOn) {
  const fs::path resources = standin::SimHomeFolder() / "NoKeyins.rsc.json";
  // The resource file holds only message list 0, with message 4, and no key-in table.
  std::ofstream(resources)
      << R"({"messageLists": [{"id": 0, "messages": [{"id": 4, "text": "no key-ins here"}]}]})";
  Load(resources);
  EXPECT_TRUE(TranscriptMentions(L"no key-ins here"));
  // InitTessarine ran all the same: the design-file callback is registered.
  const fs::path saved = SavedDrawingWithLinkTo(L"C:\\gone\\missing.xlsx");
  WriteDword(L"Software\\Norvo\\TessarineMS", L"AutoUpdateAll", 1);
  std::wstring error;
  ASSERT_TRUE(driver::OpenDesignFile(saved, error));
  EXPECT_TRUE(TranscriptMentions(L"Unable to update. Cannot find C:\\gone\\missing.xlsx."));
}

TEST_F(CommandsTest, APlaceToolReplacedByAnotherCommandEndsItsSession) {
  // MicroStation's thread is an OLE apartment.
  OleInitialize(nullptr);
  // The add-in is loaded and registered directly before the application loads, because CREATE
  // starts Excel as part of a session.
  excelcom::InstallExcel();
  HMODULE addin = LoadLibraryW((kBuild / "TessarineMSCE.so").wstring().c_str());
  ASSERT_NE(addin, nullptr);
  auto registerServer = reinterpret_cast<HRESULT (*)()>(GetProcAddress(addin, "DllRegisterServer"));
  ASSERT_NE(registerServer, nullptr);
  ASSERT_EQ(registerServer(), S_OK);
  Load();

  ASSERT_TRUE(driver::Keyin(L"TESSARINE CREATE"));
  ASSERT_NE(driver::ActiveTool(), nullptr);
  EXPECT_NE(FindWindowW(nullptr, kSessionWindowCaption), nullptr);
  EXPECT_EQ(excelcom::RunningExcelCount(), 1u);

  // Starting the default command replaces the place tool. Pumping messages then lets the session
  // window and Excel shut down before the checks.
  mdlState_startDefaultCommand();
  standin::PumpMessages();
  EXPECT_EQ(FindWindowW(nullptr, kSessionWindowCaption), nullptr);
  EXPECT_EQ(excelcom::RunningExcelCount(), 0u);
  // With 99 standing for a missing value, a result of 0 requires LoadBehavior to be present and
  // set to 0.
  EXPECT_EQ(
      ReadDword(HKEY_CURRENT_USER, L"Software\\Microsoft\\Office\\Excel\\Addins\\TessarineMSCE.XTSAddinMS",
                L"LoadBehavior", 99),
      0u);
  FreeLibrary(addin);
  OleUninitialize();
}

}  // namespace
