/*
 * Tests the output functions against the transcript. Messages, prompts, errors, status and message
 * center entries each become one line prefixed with their field. Boxes record their icon, caption
 * and text and then the button that closed them, either the first button or a driver's answer if
 * the box has that button. The completion bar records its open, its close, and the first and last
 * percent of each message. Configuration variables are defined, read with case, cut to the buffer,
 * undefined, and cleared by a session reset.
 */
#include <string>
#include <vector>

#include "MstnTestSession.h"
#include "standin/UserDriver.h"

namespace {

using Lines = std::vector<std::wstring>;

// Answers every box with a fixed button id and remembers what it was asked.
class FixedAnswer : public standin::UserDriver {
 public:
  explicit FixedAnswer(int id) : m_id(id) {}
  // Records each question, then answers with the fixed button id and empty text.
  standin::Answer Respond(const standin::Question& question) override {
    asked.push_back(question);
    return standin::Answer{m_id, L""};
  }
  std::vector<standin::Question> asked;

 private:
  int m_id;
};

}  // namespace

using OutputsTest = MstnTest;

TEST_F(OutputsTest, MessageCenterFieldsGoToTheTranscript) {
  ASSERT_EQ(SUCCESS, mdlOutput_printf(MSG_MESSAGE, L"%ls is loaded.", L"C:\\maps\\a.afm"));
  ASSERT_EQ(SUCCESS, mdlOutput_printf(MSG_ERROR, L"Failed to attach the image: %d", 32768));
  // The percent sign arrives through %ls as an argument, so it is not read as a format.
  ASSERT_EQ(SUCCESS, mdlOutput_printf(MSG_PROMPT, L"%ls", L"100% done"));
  mdlOutput_prompt(L"Enter table origin");
  mdlOutput_message(L"Done!");
  // A null error text writes an error line with nothing after the prefix.
  mdlOutput_error(nullptr);
  mdlOutput_status(L"ready");
  // The entry shows the priority in lower case, then the brief text with the detail in
  // parentheses.
  mdlOutput_messageCenter(OutputMessagePriority::Warning, L"brief", L"detail", OutputMessageAlert::None);
  EXPECT_EQ((Lines{L"MicroStation message: C:\\maps\\a.afm is loaded.",
                   L"MicroStation error: Failed to attach the image: 32768",
                   L"MicroStation prompt: 100% done", L"MicroStation prompt: Enter table origin",
                   L"MicroStation message: Done!", L"MicroStation error: ", L"MicroStation status: ready",
                   L"MicroStation message center: warning: brief (detail)"}),
            standin::TranscriptLines());
  // Message field 42 is not known, so it fails, and a null format also fails.
  EXPECT_EQ(ERROR, mdlOutput_printf(42, L"x"));
  EXPECT_EQ(ERROR, mdlOutput_printf(MSG_MESSAGE, nullptr));
}

TEST_F(OutputsTest, LongFormattedTextIsNotCut) {
  std::wstring longText(5000, L'x');
  // A 5000-character argument comes back whole in the last transcript line.
  ASSERT_EQ(SUCCESS, mdlOutput_printf(MSG_MESSAGE, L"Updating %ls[%ls].", longText.c_str(), L"Sheet1"));
  EXPECT_EQ(L"MicroStation message: Updating " + longText + L"[Sheet1].", standin::TranscriptLines().back());
}

TEST_F(OutputsTest, BoxesWithoutADriverTakeTheirFirstButton) {
  EXPECT_EQ(ACTIONBUTTON_OK,
            mdlDialog_openMessageBox(DIALOGID_MsgBoxOK, L"The link information corrupted.", 1));
  EXPECT_EQ(ACTIONBUTTON_YES,
            mdlDialog_openMessageBox(DIALOGID_MsgBoxYesNo, L"Replace?", MSGBOX_ICON_QUESTION));
  EXPECT_EQ(ACTIONBUTTON_OK, mdlDialog_openInfoBox(L"Can't create text element: $A$1, x."));
  EXPECT_EQ(ACTIONBUTTON_OK,
            mdlDialog_openAdvisoryBox(DIALOGID_MsgBoxOK, L"Norvo Tessarine",
                                      L"Failed to initialize environment.", MSGBOX_ICON_WARNING));
  // Each box writes two lines: its icon kind with caption and text, then the button chosen. A box
  // without a caption shows the default one.
  EXPECT_EQ(
      (Lines{L"MicroStation message box: [information] MicroStation: The link information corrupted.",
             L"MicroStation message box: [OK]",
             L"MicroStation message box: [question] MicroStation: Replace?",
             L"MicroStation message box: [Yes]",
             L"MicroStation message box: [information] MicroStation: Can't create text element: $A$1, x.",
             L"MicroStation message box: [OK]",
             L"MicroStation message box: [warning] Norvo Tessarine: Failed to initialize environment.",
             L"MicroStation message box: [OK]"}),
      standin::TranscriptLines());
}

TEST_F(OutputsTest, DriverChoosesAmongTheBoxsButtons) {
  struct Case {
    int dialogId;
    int answer;
    int expected;
    const wchar_t* shown;
  };
  // The transcript names the button the box was closed with.
  for (Case c : {Case{DIALOGID_MsgBoxYesNo, ACTIONBUTTON_NO, ACTIONBUTTON_NO, L"[No]"},
                 Case{DIALOGID_MsgBoxOKCancel, ACTIONBUTTON_CANCEL, ACTIONBUTTON_CANCEL, L"[Cancel]"},
                 Case{DIALOGID_MsgBoxYesNoCancel, ACTIONBUTTON_CANCEL, ACTIONBUTTON_CANCEL, L"[Cancel]"},
                 Case{DIALOGID_MsgBoxOK, ACTIONBUTTON_CANCEL, ACTIONBUTTON_OK, L"[OK]"},
                 Case{DIALOGID_MsgBoxYesNo, 12345, ACTIONBUTTON_YES, L"[Yes]"}}) {
    FixedAnswer driver(c.answer);
    standin::ScopedUserDriver installed(driver);
    EXPECT_EQ(c.expected, mdlDialog_openMessageBox(c.dialogId, L"Question", MSGBOX_ICON_QUESTION))
        << c.dialogId;
    EXPECT_EQ(L"MicroStation message box: " + std::wstring(c.shown), standin::TranscriptLines().back());
    ASSERT_EQ(1u, driver.asked.size());
    EXPECT_EQ(standin::QuestionKind::kMessageBox, driver.asked[0].kind);
    EXPECT_EQ(L"Question", driver.asked[0].text);
  }
  // An advisory box passes its caption on to the driver and offers a single choice.
  FixedAnswer driver(ACTIONBUTTON_OK);
  standin::ScopedUserDriver installed(driver);
  mdlDialog_openAdvisoryBox(DIALOGID_MsgBoxOK, L"Norvo Tessarine", L"x", MSGBOX_ICON_WARNING);
  EXPECT_EQ(L"Norvo Tessarine", driver.asked.at(0).caption);
  ASSERT_EQ(1u, driver.asked[0].choices.size());
}

TEST_F(OutputsTest, CompletionBarShowsEachMessageWhereItStartedAndEndedAndIgnoresStaleHandles) {
  MSDialogP bar = mdlDialog_completionBarOpen(L"Drawing the contents:");
  ASSERT_NE(nullptr, bar);
  // Only the first and last percent of each message are written, at its start and when the message
  // changes or the bar closes. 150 shows as 100 and -5 as 0, and a null message keeps the current
  // one.
  for (int percent = 0; percent <= 90; percent += 10)
    mdlDialog_completionBarUpdate(bar, L"Drawing the contents:", percent);
  mdlDialog_completionBarUpdate(bar, nullptr, 150);
  mdlDialog_completionBarUpdate(bar, L"Drawing the borders:", -5);
  mdlDialog_completionBarUpdate(bar, L"Drawing the borders:", 40);
  mdlDialog_completionBarUpdate(bar, nullptr, 70);
  mdlDialog_completionBarClose(bar);
  // After the close, the update, the second close and the close of nullptr write nothing.
  mdlDialog_completionBarUpdate(bar, L"late", 50);
  mdlDialog_completionBarClose(bar);
  mdlDialog_completionBarClose(nullptr);
  EXPECT_EQ((Lines{L"MicroStation completion bar: open: Drawing the contents:",
                   L"MicroStation completion bar: Drawing the contents: 0%",
                   L"MicroStation completion bar: Drawing the contents: 100%",
                   L"MicroStation completion bar: Drawing the borders: 0%",
                   L"MicroStation completion bar: Drawing the borders: 70%",
                   L"MicroStation completion bar: close: Drawing the borders:"}),
            standin::TranscriptLines());
}

TEST_F(OutputsTest, CompletionBarKeepsItsStartAndEndAmongWhatElseWasShown) {
  struct Case {
    const char* name;
    std::vector<int> steps;
    Lines shown;
  };
  // Another writer's line comes after the first step. The start percent is written before it, and
  // an end percent that differs from the start is written after it, at the close. Steps 60, 90, 60
  // end where they started, so 60 is written once.
  const Case cases[] = {
      {"never moved", {}, {L"open: Starting Excel...", L"Excel starts", L"close: Starting Excel..."}},
      {"one step",
       {60},
       {L"open: Starting Excel...", L"Starting Excel... 60%", L"Excel starts", L"close: Starting Excel..."}},
      {"ended where it started",
       {60, 90, 60},
       {L"open: Starting Excel...", L"Starting Excel... 60%", L"Excel starts", L"close: Starting Excel..."}},
      {"moved on",
       {60, 70, 90},
       {L"open: Starting Excel...", L"Starting Excel... 60%", L"Excel starts", L"Starting Excel... 90%",
        L"close: Starting Excel..."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    standin::TranscriptClear();
    MSDialogP bar = mdlDialog_completionBarOpen(L"Starting Excel...");
    for (size_t i = 0; i < c.steps.size(); ++i) {
      mdlDialog_completionBarUpdate(bar, nullptr, c.steps[i]);
      if (i == 0) standin::TranscriptWrite(L"Excel", L"Excel starts");
    }
    if (c.steps.empty()) standin::TranscriptWrite(L"Excel", L"Excel starts");
    mdlDialog_completionBarClose(bar);
    Lines shown;
    for (const std::wstring& line : standin::TranscriptLines())
      shown.push_back(line.substr(line.find(L": ") + 2));
    EXPECT_EQ(c.shown, shown);
  }
}

TEST_F(OutputsTest, ConfigurationVariablesAreDefinedAndQueried) {
  WString value = L"untouched";
  // A failed read leaves value untouched.
  EXPECT_EQ(ERROR, ConfigurationManager::GetVariable(value, L"NORVO_TS_AFM"));
  EXPECT_EQ(L"untouched", value);
  ASSERT_EQ(SUCCESS, ConfigurationManager::DefineVariable(L"NORVO_TS_AFM", L"C:\\maps\\fonts.afm"));
  // An empty value still defines the variable, but an empty name fails.
  ASSERT_EQ(SUCCESS, mdlSystem_defineCfgVar(L"_USTN_USERNAME", L""));
  EXPECT_EQ(ERROR, ConfigurationManager::DefineVariable(L"", L"x"));
  ASSERT_EQ(SUCCESS, ConfigurationManager::GetVariable(value, L"NORVO_TS_AFM"));
  EXPECT_EQ(L"C:\\maps\\fonts.afm", value);
  EXPECT_TRUE(ConfigurationManager::IsVariableDefined(L"_USTN_USERNAME"));
  // Names are matched with case, so the lowercase name is not found.
  EXPECT_FALSE(ConfigurationManager::IsVariableDefined(L"norvo_ts_afm"));

  wchar_t buffer[8] = L"old";
  // Eight characters hold seven plus the terminator, so the value is cut to "C:\maps".
  ASSERT_EQ(SUCCESS, mdlSystem_getCfgVar(buffer, L"NORVO_TS_AFM", 8));
  EXPECT_EQ(std::wstring(L"C:\\maps"), buffer);
  // An undefined variable fails and leaves the buffer as it was, and a zero size fails.
  EXPECT_EQ(ERROR, mdlSystem_getCfgVar(buffer, L"MS_RFDIR", 8));
  EXPECT_EQ(std::wstring(L"C:\\maps"), buffer);
  EXPECT_EQ(ERROR, mdlSystem_getCfgVar(buffer, L"NORVO_TS_AFM", 0));

  ASSERT_EQ(SUCCESS, ConfigurationManager::UndefineVariable(L"NORVO_TS_AFM"));
  // Undefining a second time fails, and a reset removes the variables defined before it.
  EXPECT_EQ(ERROR, ConfigurationManager::UndefineVariable(L"NORVO_TS_AFM"));
  ISessionMgr::ResetSession();
  EXPECT_FALSE(ConfigurationManager::IsVariableDefined(L"_USTN_USERNAME"));
}
