/*
 * Exercises MessageBoxW against a pluggable user driver and the transcript it writes. With no
 * driver installed the box answers with its default button. A ScopedUserDriver installs a driver
 * for its scope; MessageBoxW passes it a Question with caption, text, choices and default, and
 * returns the driver's answer if the box offers it. Each box adds lines to the transcript, which
 * TranscriptClear empties first, and the last test checks the transcript on its own.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "standin/Transcript.h"
#include "standin/UserDriver.h"
#include "support/FreshSimHome.h"

namespace {

// Records every question it is asked and answers each with the same button id.
class ScriptedDriver : public standin::UserDriver {
 public:
  explicit ScriptedDriver(int answer) : m_answer(answer) {}
  standin::Answer Respond(const standin::Question& question) override {
    asked.push_back(question);
    return {m_answer, {}};
  }
  std::vector<standin::Question> asked;

 private:
  int m_answer;
};

// MB_DEFBUTTONn picks the nth button counting from 1; a number past the last button falls back to
// the first.
TEST(MessageBoxTest, WithoutADriverTheDefaultButtonIsTaken) {
  const struct {
    UINT type;
    int expected;
  } cases[] = {
      {MB_OK, IDOK},
      {MB_YESNO, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_ICONQUESTION, IDCANCEL},
      {MB_OKCANCEL | MB_DEFBUTTON3, IDOK},  // no third button: the first
      {MB_ABORTRETRYIGNORE, IDABORT},
      {MB_RETRYCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, IDCONTINUE},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, MessageBoxW(nullptr, L"text", L"caption", c.type)) << c.type;
}

TEST(MessageBoxTest, TheDriverSeesTheBoxAndItsAnswerIsReturned) {
  standin::TranscriptClear();
  ScriptedDriver driver(IDNO);
  standin::ScopedUserDriver installed(driver);
  EXPECT_EQ(IDNO,
            MessageBoxW(nullptr, L"Update all tables?", L"Norvo Tessarine", MB_YESNO | MB_ICONQUESTION));

  ASSERT_EQ(1u, driver.asked.size());
  const standin::Question& question = driver.asked[0];
  EXPECT_EQ(standin::QuestionKind::kMessageBox, question.kind);
  EXPECT_EQ(L"Norvo Tessarine", question.caption);
  EXPECT_EQ(L"Update all tables?", question.text);
  ASSERT_EQ(2u, question.choices.size());
  EXPECT_EQ(IDYES, question.choices[0].id);
  EXPECT_EQ(L"No", question.choices[1].label);
  // No MB_DEFBUTTON flag is given, so the first button, Yes, is the default.
  EXPECT_EQ(IDYES, question.defaultId);
  // The first line holds caption and text, the second the chosen button's label in brackets.
  EXPECT_EQ(
      (std::vector<std::wstring>{L"MessageBox: Norvo Tessarine: Update all tables?", L"MessageBox: [No]"}),
      standin::TranscriptLines());
}

TEST(MessageBoxTest, AnAnswerTheBoxDoesNotOfferTakesTheDefaultAndSaysSo) {
  standin::TranscriptClear();
  ScriptedDriver driver(IDRETRY);
  standin::ScopedUserDriver installed(driver);
  // IDRETRY is not on an MB_OK box, so IDOK, the default, is returned; a null caption shows as
  // Error.
  EXPECT_EQ(IDOK, MessageBoxW(nullptr, L"Done.", nullptr, MB_OK));
  const auto lines = standin::TranscriptLines();
  ASSERT_EQ(2u, lines.size());
  EXPECT_EQ(L"MessageBox: Error: Done.", lines[0]);
  EXPECT_NE(std::wstring::npos, lines[1].find(L"does not offer"));
}

// Scoped drivers nest: leaving the inner scope restores the outer driver rather than leaving none.
TEST(MessageBoxTest, TheScopedDriverPutsBackThePreviousOne) {
  ScriptedDriver outer(IDCANCEL);
  standin::ScopedUserDriver outerScope(outer);
  {
    ScriptedDriver inner(IDOK);
    standin::ScopedUserDriver innerScope(inner);
    EXPECT_EQ(IDOK, MessageBoxW(nullptr, L"t", L"c", MB_OKCANCEL));
  }
  EXPECT_EQ(IDCANCEL, MessageBoxW(nullptr, L"t", L"c", MB_OKCANCEL));
}

TEST(TranscriptTest, KeepsLinesInMemoryAndAppendsThemToTheNamedFile) {
  const auto file = tessarine::test::SimHome() / "transcript.txt";
  // TESSARINE_TRANSCRIPT names the file lines are appended to, and it is looked at on each write:
  // after unsetenv the next line stays in memory only.
  setenv("TESSARINE_TRANSCRIPT", file.c_str(), 1);
  standin::TranscriptClear();
  // CR LF splits the text into lines, each with its own prefix; the file gets UTF-8, so é is
  // written as C3 A9.
  standin::TranscriptWrite(L"Message", L"first\r\nsecond \u00e9");
  unsetenv("TESSARINE_TRANSCRIPT");
  standin::TranscriptWrite(L"Message", L"not in the file");

  EXPECT_EQ(
      (std::vector<std::wstring>{L"Message: first", L"Message: second \u00e9", L"Message: not in the file"}),
      standin::TranscriptLines());
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  EXPECT_EQ((std::vector<std::string>{"Message: first", "Message: second \xC3\xA9"}), lines);
}

}  // namespace
