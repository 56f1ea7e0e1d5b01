// File and folder dialogs and popup menus, answered by the user driver or taking their default.

#include <afxdlgs.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "DialogTestSupport.h"
#include "standin/DialogTemplates.h"
#include "standin/MessageLoop.h"
#include "support/FreshSimHome.h"

namespace {

// The filter holds description and pattern pairs separated by '|' and ends with "||"; it parses
// into two pairs.
constexpr wchar_t kOptionsFilter[] = L"Tessarine Options Files (*.opt)|*.opt|All Files (*.*)|*.*||";

class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { standin::TranscriptClear(); }

  // The driver is local, so it answers only the questions asked during this DoModal. It answers
  // every file question with IDOK and the given path and returns the path the dialog settled on.
  static std::wstring Answering(CFileDialog& dialog, const std::wstring& path, INT_PTR expected) {
    test::FunctionDriver driver([&](const standin::Question& question) {
      EXPECT_EQ(question.kind, standin::QuestionKind::kFileDialog);
      return standin::Answer{IDOK, path};
    });
    EXPECT_EQ(dialog.DoModal(), expected) << path;
    return dialog.GetPathName();
  }
};

TEST_F(FileDialogTest, FilterIsReadAsDescriptionAndPatternPairs) {
  CFileDialog dialog(TRUE, L"opt", nullptr, OFN_HIDEREADONLY, kOptionsFilter);
  ASSERT_EQ(dialog.GetFilters().size(), 2u);
  EXPECT_EQ(dialog.GetFilters()[0].first, L"Tessarine Options Files (*.opt)");
  EXPECT_EQ(dialog.GetFilters()[0].second, L"*.opt");
  EXPECT_EQ(dialog.GetFilters()[1].second, L"*.*");
}

// The default extension is added only to a name that has none: "table" becomes "table.opt", but
// "table.txt" keeps its own. The title drops only the last extension ("my.v2"), and a bare name
// has an empty folder.
TEST_F(FileDialogTest, ChosenNameGetsTheDefaultExtensionWhenItHasNone) {
  struct Case {
    const wchar_t* answer;
    const wchar_t* path;
    const wchar_t* name;
    const wchar_t* extension;
    const wchar_t* title;
    const wchar_t* folder;
  };
  const Case cases[] = {
      {L"C:\\Work\\table", L"C:\\Work\\table.opt", L"table.opt", L"opt", L"table", L"C:\\Work"},
      {L"C:\\Work\\table.txt", L"C:\\Work\\table.txt", L"table.txt", L"txt", L"table", L"C:\\Work"},
      {L"/home/u/my.v2.opt", L"/home/u/my.v2.opt", L"my.v2.opt", L"opt", L"my.v2", L"/home/u"},
      {L"plain", L"plain.opt", L"plain.opt", L"opt", L"plain", L""},
  };
  for (const Case& testCase : cases) {
    // A fresh dialog for each case stops one case's path from leaking into the next.
    CFileDialog dialog(FALSE, L"opt", L"Default.opt", OFN_OVERWRITEPROMPT, kOptionsFilter);
    EXPECT_EQ(Answering(dialog, testCase.answer, IDOK), testCase.path);
    EXPECT_EQ(dialog.GetFileName(), testCase.name);
    EXPECT_EQ(dialog.GetFileExt(), testCase.extension);
    EXPECT_EQ(dialog.GetFileTitle(), testCase.title);
    EXPECT_EQ(dialog.GetFolderPath(), testCase.folder);
  }
}

// With OFN_FILEMUSTEXIST the first answer, a missing file, is refused and written to the
// transcript. The dialog asks again, so the second answer with the existing file succeeds in round
// 2.
TEST_F(FileDialogTest, OpenDialogTakesOnlyAFileThatExists) {
  const std::filesystem::path file = tessarine::test::SimHome() / "existing.opt";
  std::ofstream(file) << "x";
  CFileDialog dialog(TRUE, L"opt", nullptr, OFN_FILEMUSTEXIST, kOptionsFilter);
  int round = 0;
  test::FunctionDriver driver([&](const standin::Question&) {
    return standin::Answer{
        IDOK, ++round == 1 ? (tessarine::test::SimHome() / "missing.opt").wstring() : file.wstring()};
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(round, 2);
  EXPECT_EQ(dialog.GetPathName(), file.wstring());
  EXPECT_TRUE(test::TranscriptHasLine(
      L"FileDialog: " + (tessarine::test::SimHome() / "missing.opt").wstring() + L": it does not exist"));
}

// With no driver the dialog cancels and logs both its question and the cancel. A driver that
// answers IDOK with an empty path still gives IDCANCEL, and the question's caption comes from
// m_strTitle.
TEST_F(FileDialogTest, CancelOrNoDriverGivesCancel) {
  CFileDialog dialog(TRUE, nullptr, nullptr, 0, kOptionsFilter);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.GetPathName(), L"");
  EXPECT_EQ(standin::TranscriptLines(),
            (std::vector<std::wstring>{L"FileDialog: Open", L"FileDialog: [Cancel]"}));
  test::FunctionDriver driver([](const standin::Question&) { return standin::Answer{IDOK, L""}; });
  CFileDialog save(FALSE);
  save.m_strTitle = L"Save Options";
  EXPECT_EQ(save.DoModal(), IDCANCEL);
  EXPECT_EQ(driver.Questions().at(0).caption, L"Save Options");
}

// The question text carries the starting folder. A file given as the first answer is refused, and
// the picker accepts the folder in the second round.
TEST_F(FileDialogTest, FolderPickerTakesOnlyAFolder) {
  const std::filesystem::path folder = tessarine::test::SimHome() / "pictures";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "file.txt") << "x";
  CFolderPickerDialog dialog(L"C:\\start");
  int round = 0;
  test::FunctionDriver driver([&](const standin::Question& question) {
    EXPECT_EQ(question.text, L"C:\\start");
    return standin::Answer{IDOK, ++round == 1 ? (folder / "file.txt").wstring() : folder.wstring()};
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetPathName(), folder.wstring());
}

// Records each command it receives, using the two IDs in its message map, so tests can see what a
// menu pick posted.
class CMenuOwner : public CWnd {
 public:
  std::vector<int> m_commands;

 protected:
  afx_msg void OnLoad() { m_commands.push_back(32768); }
  afx_msg void OnSave() { m_commands.push_back(32769); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMenuOwner, CWnd)
ON_COMMAND(32768, &CMenuOwner::OnLoad)
ON_COMMAND(32769, &CMenuOwner::OnSave)
END_MESSAGE_MAP()

class MenuTest : public ::testing::Test {
 protected:
  // Menu 216 must be registered before LoadMenu can find it. It holds one popup with the two
  // commands the owner handles, and the owner is created so it can receive posted commands.
  void SetUp() override {
    standin::TranscriptClear();
    standin::RegisterMenuTemplate(
        AfxGetResourceHandle(), 216,
        {{0, L"Template", {{32768, L"Load from file", {}}, {32769, L"Save to file", {}}}}});
    ASSERT_TRUE(m_owner.Create(nullptr, L"Owner", WS_POPUP, RECT{}, nullptr, 0));
  }
  CMenuOwner m_owner;
};

TEST_F(MenuTest, ResourceMenuPickPostsTheCommandToTheOwner) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(216));
  CMenu* popup = menu.GetSubMenu(0);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetMenuItemCount(), 2u);
  test::FunctionDriver driver([](const standin::Question& question) {
    EXPECT_EQ(question.kind, standin::QuestionKind::kMenu);
    EXPECT_EQ(question.choices.size(), 2u);
    return standin::Answer{32769, L""};
  });
  // Without TPM_RETURNCMD the pick is posted rather than sent, so the owner sees nothing until the
  // messages are pumped.
  EXPECT_TRUE(popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, 0, 0, &m_owner));
  EXPECT_TRUE(m_owner.m_commands.empty());
  standin::PumpMessages();
  EXPECT_EQ(m_owner.m_commands, std::vector<int>{32769});
  EXPECT_EQ(standin::TranscriptLines(),
            (std::vector<std::wstring>{L"Menu: Load from file | Save to file", L"Menu: [Save to file]"}));
}

// The separator and the grayed item do not appear in the question text. An answer of 0, a grayed
// item or an ID the menu lacks all dismiss the menu and return 0; once 11 is enabled it can be
// picked, even with no owner window.
TEST_F(MenuTest, BuiltMenuReturnsTheCommandOrZero) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, 10, L"Open");
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING | MF_GRAYED, 11, L"Break");
  menu.AppendMenu(MF_STRING, 12, L"Close");
  std::wstring text;
  menu.GetMenuString(12, text, MF_BYCOMMAND);
  EXPECT_EQ(text, L"Close");
  struct Case {
    int answer;
    UINT result;
  };
  // Disabled items and commands the menu lacks cannot be picked: the menu is dismissed.
  for (const Case& testCase : {Case{12, 12u}, Case{0, 0u}, Case{11, 0u}, Case{77, 0u}}) {
    test::FunctionDriver driver([&](const standin::Question& question) {
      EXPECT_EQ(question.text, L"Open | Close");
      return standin::Answer{testCase.answer, L""};
    });
    EXPECT_EQ(static_cast<UINT>(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &m_owner)), testCase.result)
        << testCase.answer;
  }
  menu.EnableMenuItem(11, MF_ENABLED);
  test::FunctionDriver driver([](const standin::Question&) { return standin::Answer{11, L""}; });
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, 0, 0, nullptr), 11);
}

// With no driver the menu is dismissed, FALSE is returned and no command is posted. Loading an
// unregistered menu ID fails.
TEST_F(MenuTest, WithoutDriverTheMenuIsDismissed) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(216));
  EXPECT_FALSE(menu.GetSubMenu(0)->TrackPopupMenu(0, 0, 0, &m_owner));
  standin::PumpMessages();
  EXPECT_TRUE(m_owner.m_commands.empty());
  EXPECT_TRUE(test::TranscriptHasLine(L"Menu: [dismissed]"));
  CMenu missing;
  EXPECT_FALSE(missing.LoadMenu(999));
}

}  // namespace
