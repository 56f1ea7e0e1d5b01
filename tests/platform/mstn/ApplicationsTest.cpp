// Loading a MicroStation application: its module state and InitInstance, MdlMain with its
// resource file, key-ins dispatched to the handlers of their command numbers, its dialogs, the
// new-design-file and unload callbacks, and unloading.

#include <algorithm>
#include <fstream>

#include "DgnPlatform/DgnFileJson.h"
#include "MstnTestSession.h"
#include "standin/MdlApplications.h"
#include "standin/MstnDriver.h"
#include "standin/SimHome.h"
#include "support/FreshSimHome.h"

namespace {

namespace driver = standin::mstn;
namespace fs = std::filesystem;

// Library and resource file of the test application, with paths given at build time.
fs::path const kLibrary = TEST_MDL_APP_PATH;
fs::path const kResources = fs::path(TEST_MDL_APP_RESOURCES) / "TestMdlApp.rsc.json";

// Transcript lines since the last clear, in the order they were written.
std::vector<std::wstring> Lines() {
  return standin::TranscriptLines();
}

// True when one transcript line equals the text exactly.
bool Has(std::wstring const& line) {
  std::vector<std::wstring> lines = Lines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class ApplicationsTest : public MstnTest {
 protected:
  // Unloading everything after each test stops a loaded TESTAPP from making the next Load fail as
  // already loaded.
  void TearDown() override { driver::UnloadAllApplications(); }

  void Load(fs::path const& resources = kResources) {
    // Loads under the name TESTAPP with the single argument "first". Any failure stops the test
    // and prints the reason.
    driver::LoadResult result = driver::LoadApplication(L"TESTAPP", kLibrary, resources, {L"first"});
    ASSERT_TRUE(result.loaded) << std::string(result.error.begin(), result.error.end());
  }
};

TEST_F(ApplicationsTest, LoadingRunsInitInstanceInTheLibrarysOwnStateThenMdlMain) {
  Load();
  // InitInstance runs in the library's own module state before MdlMain, which receives the
  // argument.
  EXPECT_EQ((std::vector<std::wstring>{L"MicroStation message: InitInstance in its own module state: yes",
                                       L"MicroStation message: MdlMain 2 first"}),
            Lines());
  // Application names compare without case, so testapp finds TESTAPP. Loading TestApp again is
  // refused, and the error gives the name as it was passed.
  EXPECT_TRUE(driver::IsApplicationLoaded(L"testapp"));
  driver::LoadResult again = driver::LoadApplication(L"TestApp", kLibrary, kResources);
  EXPECT_FALSE(again.loaded);
  EXPECT_EQ(L"application TestApp is already loaded", again.error);
}

TEST_F(ApplicationsTest, KeyinsRunTheHandlerOfTheirCommandNumberWithTheRestOfTheKeyin) {
  Load();
  standin::TranscriptClear();
  struct Case {
    std::wstring keyin;
    bool runs;
    std::wstring line;
  };
  // The first word names the application and the second the command, both matched without case,
  // and spaces around words are dropped. Whatever follows goes to the handler as its text. A word
  // must match whole, so ECHOES fails, and the error repeats the key-in as typed.
  const Case cases[] = {
      {L"TESTAPP ECHO", true, L"MicroStation message: echo []"},
      {L"  testapp   Echo  two words  ", true, L"MicroStation message: echo [two words]"},
      {L"TESTAPP ECHO ECHO", true, L"MicroStation message: echo [ECHO]"},
      {L"TESTAPP", false, L"MicroStation error: Unknown command: TESTAPP"},
      {L"TESTAPP ECHOES", false, L"MicroStation error: Unknown command: TESTAPP ECHOES"},
      // a key-in word whose command number has no handler, and a handler no key-in names
      {L"TESTAPP UNBOUND", false, L"MicroStation error: Unknown command: TESTAPP UNBOUND"},
      {L"TESTAPP ORPHAN", false, L"MicroStation error: Unknown command: TESTAPP ORPHAN"},
      {L"", false, L"MicroStation error: Unknown command: "},
  };
  for (const Case& c : cases) {
    // The transcript is cleared for each case, so exactly one line is expected.
    standin::TranscriptClear();
    EXPECT_EQ(c.runs, driver::Keyin(c.keyin)) << std::string(c.keyin.begin(), c.keyin.end());
    EXPECT_EQ(std::vector<std::wstring>{c.line}, Lines()) << std::string(c.keyin.begin(), c.keyin.end());
  }
}

TEST_F(ApplicationsTest, TheApplicationsDialogsComeFromItsResourceFile) {
  Load();
  standin::TranscriptClear();
  EXPECT_TRUE(driver::Keyin(L"TESTAPP GREETING"));
  EXPECT_TRUE(Has(L"Dialog: Greetings from the test application")) << Lines().size();
}

TEST_F(ApplicationsTest, AMissingKeyinTableIsReportedWithTheApplicationsMessage) {
  // The load still succeeds; only the key-ins are missing.
  Load(fs::path(TEST_MDL_APP_RESOURCES) / "TestMdlAppNoKeyins.rsc.json");
  EXPECT_TRUE(Has(L"MicroStation error: Test application: the key-in table cannot be loaded."));
  EXPECT_FALSE(driver::Keyin(L"TESTAPP ECHO"));
}

TEST_F(ApplicationsTest, TheResourceFileBesideTheLibraryIsTakenWhenNoneIsNamed) {
  // A folder name outside ASCII checks that such paths reach both the library and its resource
  // files.
  fs::path folder = tessarine::test::SimHome() / "besidé";
  fs::create_directories(folder);
  fs::copy_file(kLibrary, folder / "TestMdlApp.so", fs::copy_options::overwrite_existing);
  for (char const* name : {"TestMdlApp.rsc.json", "TestMdlAppDialogs.rsc.json"})
    fs::copy_file(fs::path(TEST_MDL_APP_RESOURCES) / name, folder / name,
                  fs::copy_options::overwrite_existing);
  // No resource file is named, so the loader uses TestMdlApp.rsc.json beside the library. The
  // key-in word still comes from that file's table and not from the load name BESIDE.
  driver::LoadResult result = driver::LoadApplication(L"BESIDE", folder / "TestMdlApp.so");
  ASSERT_TRUE(result.loaded) << std::string(result.error.begin(), result.error.end());
  EXPECT_TRUE(driver::Keyin(L"TESTAPP ECHO beside"));
  EXPECT_TRUE(Has(L"MicroStation message: echo [beside]"));
}

TEST_F(ApplicationsTest, LoadingFailsWithAReasonAndLeavesNothingBehind) {
  fs::path folder = tessarine::test::SimHome() / "damaged";
  fs::create_directories(folder);
  struct Case {
    char const* name;
    std::string resources;
    std::wstring reasonPart;
  };
  // Each file breaks one rule of the resource format, and the load error must contain the given
  // part.
  const Case cases[] = {
      {"NotJson", "{\"commandTable\": [", L"is not a JSON object"},
      {"BadNumber", R"({"commandTable": [{"word": "X", "command": "0xZZ"}]})",
       L"command is not a command number"},
      {"WordWithSpace", R"({"commandTable": [{"word": "A B", "command": 1}]})", L"holds a space"},
      {"LeadsNowhere", R"({"commandTable": [{"word": "A"}]})", L"leads nowhere"},
      {"MessageWithoutText", R"({"messageLists": [{"id": 0, "messages": [{"id": 1}]}]})",
       L"has no id or text"},
      {"SelfInclude", R"({"include": ["SelfInclude.rsc.json"]})", L"includes itself"},
      {"MissingInclude", R"({"include": ["nowhere.json"]})", L"cannot read"},
  };
  for (const Case& c : cases) {
    fs::path path = folder / (std::string(c.name) + ".rsc.json");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the load reads it.
    std::ofstream(path) << c.resources;
    driver::LoadResult result = driver::LoadApplication(L"TESTAPP", kLibrary, path);
    EXPECT_FALSE(result.loaded) << c.name;
    EXPECT_NE(result.error.find(c.reasonPart), std::wstring::npos)
        << c.name << ": " << std::string(result.error.begin(), result.error.end());
    // A failed load leaves no application registered under the name.
    EXPECT_FALSE(driver::IsApplicationLoaded(L"TESTAPP")) << c.name;
  }
  driver::LoadResult noLibrary = driver::LoadApplication(L"NOLIB", folder / "missing.so", kResources);
  EXPECT_FALSE(noLibrary.loaded);
  // A library that cannot be loaded gives an error that begins with "cannot load ".
  EXPECT_EQ(0u, noLibrary.error.find(L"cannot load "));
}

TEST_F(ApplicationsTest, AnApplicationObjectThatFailsToInitializeStopsTheLoad) {
  // This setting makes the application object refuse InitInstance, so MdlMain never runs.
  mdlSystem_defineCfgVar(L"TESTAPP_REFUSE_INIT", L"1");
  driver::LoadResult result = driver::LoadApplication(L"TESTAPP", kLibrary, kResources);
  EXPECT_FALSE(result.loaded);
  EXPECT_EQ(L"the application object of TESTAPP failed to initialize", result.error);
  EXPECT_FALSE(Has(L"MicroStation message: MdlMain 1 -"));
}

TEST_F(ApplicationsTest, OpeningOrCreatingADesignFileTellsClosingBeforeOpenAndOpened) {
  Load();
  std::wstring untitled = ISessionMgr::GetActiveDgnFile()->GetFileName();
  fs::path created = tessarine::test::SimHome() / "Drawing3d.dgn.json";
  standin::TranscriptClear();
  // The reasons arrive as 0 for closing the untitled file, then 2 and 1 for the new file. This
  // matches the close, before-open and complete order checked for the host below.
  driver::NewDesignFile(created, true);
  std::wstring name = created.wstring();
  EXPECT_EQ((std::vector<std::wstring>{L"MicroStation message: new design file 0 " + untitled,
                                       L"MicroStation message: new design file 2 " + name,
                                       L"MicroStation message: new design file 1 " + name}),
            Lines());
  EXPECT_TRUE(ISessionMgr::GetActiveDgnModelP()->Is3d());

  std::wstring error;
  // Saving first and then making a 2D file lets the reopen show that the saved model comes back as
  // 3D.
  ASSERT_EQ(SUCCESS, DgnFileJson::Save(File(), created, error));
  driver::NewDesignFile(tessarine::test::SimHome() / "Flat.dgn.json", false);
  EXPECT_FALSE(ISessionMgr::GetActiveDgnModelP()->Is3d());
  standin::TranscriptClear();
  // Opening an existing file also reports completion with the file's name.
  ASSERT_TRUE(driver::OpenDesignFile(created, error)) << std::string(error.begin(), error.end());
  EXPECT_TRUE(Has(L"MicroStation message: new design file 1 " + name));
  EXPECT_TRUE(ISessionMgr::GetActiveDgnModelP()->Is3d());

  EXPECT_FALSE(driver::OpenDesignFile(tessarine::test::SimHome() / "absent.dgn.json", error));
}

TEST_F(ApplicationsTest, CodeOutsideApplicationsRegistersAsTheHostUntilAFreshSession) {
  // Static, because the callback must be a lambda without captures, and such a lambda can reach
  // only variables like this.
  static std::vector<int> reasons;
  reasons.clear();
  SystemCallback::SetNewDesignFileFunction(
      [](WCharCP, NewDesignFileReason reason) { reasons.push_back(reason); });
  driver::NewDesignFile(tessarine::test::SimHome() / "Host.dgn.json", false);
  EXPECT_EQ((std::vector<int>{SYSTEM_NEWFILE_CLOSE, SYSTEM_NEWFILE_BEFORE_OPEN, SYSTEM_NEWFILE_COMPLETE}),
            reasons);
  // A fresh session drops the host's callback, so the next new file reports nothing.
  ISessionMgr::ResetSession();
  reasons.clear();
  driver::NewDesignFile(tessarine::test::SimHome() / "Host2.dgn.json", false);
  EXPECT_TRUE(reasons.empty());
}

TEST_F(ApplicationsTest, UnloadingTellsTheReasonEndsTheApplicationsToolAndRemovesItsKeyins) {
  Load();
  // PLACE starts the application's tool, which unloading must end.
  EXPECT_TRUE(driver::Keyin(L"TESTAPP PLACE"));
  ASSERT_NE(driver::ActiveTool(), nullptr);
  standin::TranscriptClear();
  EXPECT_TRUE(driver::UnloadApplication(L"testapp"));
  // An unload by the user reports reason 1, then the tool cleans up, then ExitInstance runs.
  EXPECT_EQ((std::vector<std::wstring>{L"MicroStation message: unload 1",
                                       L"MicroStation message: place tool cleaned up",
                                       L"MicroStation message: ExitInstance"}),
            Lines());
  EXPECT_EQ(driver::ActiveTool(), nullptr);
  EXPECT_FALSE(driver::IsApplicationLoaded(L"TESTAPP"));
  EXPECT_FALSE(driver::Keyin(L"TESTAPP ECHO"));
  // A second unload finds nothing to unload.
  EXPECT_FALSE(driver::UnloadApplication(L"TESTAPP"));
  // It loads again afresh.
  Load();
  EXPECT_TRUE(driver::Keyin(L"TESTAPP ECHO again"));
}

TEST_F(ApplicationsTest, AnApplicationMayRefuseAnUnloadByTheUserButNotAShutdown) {
  Load();
  // Set after loading, this makes the application refuse an unload by the user. A shutdown, which
  // reports reason 0, unloads it anyway.
  mdlSystem_defineCfgVar(L"TESTAPP_STAY", L"1");
  EXPECT_FALSE(driver::UnloadApplication(L"TESTAPP"));
  EXPECT_TRUE(driver::Keyin(L"TESTAPP ECHO still here"));
  EXPECT_TRUE(driver::UnloadApplication(L"TESTAPP", SYSTEM_TERMINATED_SHUTDOWN));
  EXPECT_TRUE(Has(L"MicroStation message: unload 0"));
  EXPECT_FALSE(driver::IsApplicationLoaded(L"TESTAPP"));
}

TEST_F(ApplicationsTest, TheApplicationsToolTakesDataPoints) {
  Load();
  driver::Keyin(L"TESTAPP PLACE");
  standin::TranscriptClear();
  // The point (2, 3) is reported as 20000 30000. After this one point, the tool cleans up and is
  // no longer active.
  EXPECT_TRUE(driver::DataPoint(2, 3));
  EXPECT_EQ((std::vector<std::wstring>{L"MicroStation message: placed at 20000 30000",
                                       L"MicroStation message: place tool cleaned up"}),
            Lines());
  EXPECT_EQ(driver::ActiveTool(), nullptr);
}

}  // namespace

namespace {

TEST_F(ApplicationsTest, MessagesOfAResourceFileOpenedByName) {
  fs::path path = tessarine::test::SimHome() / "messages.rsc.json";
  // List 3 holds message 7, with a %d and a %ls to format.
  std::ofstream(path)
      << R"({"messageLists": [{"id": 3, "messages": [{"id": 7, "text": "%d tables in %ls"}]}]})";
  RscFileHandle handle = 0;
  ASSERT_EQ(SUCCESS, mdlResource_openFile(&handle, standin::WidePath(path).c_str(), RSC_READONLY));
  // A successful open gives a non-zero handle.
  EXPECT_NE(0u, handle);
  WString text = L"old";
  EXPECT_EQ(SUCCESS, mdlResource_loadFromStringList(text, handle, 3, 7));
  EXPECT_EQ(L"%d tables in %ls", text);
  // A missing message fails and leaves the string empty; a missing list fails too.
  EXPECT_EQ(ERROR, mdlResource_loadFromStringList(text, handle, 3, 8));
  EXPECT_EQ(L"", text);
  EXPECT_EQ(ERROR, mdlResource_loadFromStringList(text, handle, 0, 7));
  standin::TranscriptClear();
  // The message is formatted with 2 and Sheet1 and shown as a prompt. The failing call for message
  // 9 writes nothing, so only one line remains.
  EXPECT_EQ(SUCCESS, mdlOutput_rscPrintf(MSG_PROMPT, handle, 3, 7, 2, L"Sheet1"));
  EXPECT_EQ(ERROR, mdlOutput_rscPrintf(MSG_PROMPT, handle, 3, 9));
  EXPECT_EQ(std::vector<std::wstring>{L"MicroStation prompt: 2 tables in Sheet1"}, Lines());
  EXPECT_EQ(SUCCESS, mdlResource_closeFile(handle));
  // A closed handle can no longer be closed again or read.
  EXPECT_EQ(ERROR, mdlResource_closeFile(handle));
  EXPECT_EQ(ERROR, mdlResource_loadFromStringList(text, handle, 3, 7));
  // Code outside an application has no resource file of its own.
  EXPECT_EQ(ERROR, mdlResource_openFile(&handle, nullptr, RSC_READONLY));
  // A file that does not exist cannot be opened either.
  EXPECT_EQ(ERROR, mdlResource_openFile(&handle, L"/nowhere/absent.rsc.json", RSC_READONLY));
}

}  // namespace
