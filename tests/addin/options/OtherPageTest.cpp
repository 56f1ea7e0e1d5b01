// The Other page's pictures folder: refused texts, the folder made beside the drawing, the
// documents folder's without a drawing, and the folder browser; the sheet's help file.

#include <gtest/gtest.h>

#include <algorithm>

#include "SheetTestSupport.h"
#include "addin/options/OptionKeys.h"
#include "common/CUtiFunc.h"
#include "resources/addin/OptionsResource.h"
#include "standin/Shell.h"

namespace {

using sheettest::Press;
using standin::Answer;
using standin::Question;

// Each test starts from the fresh registry and empty per-test folder that the base fixture's SetUp
// gives, so any option read back was written by the sheet under test.
class OtherPageTest : public sheettest::SheetTest {
 protected:
  // Types the pictures folder, presses OK, and gives the messages shown; OK or Cancel ends it.
  std::vector<std::wstring> TypeFolderAndPressOk(const std::wstring& folder) {
    COptionsSheet sheet(L"Options");
    sheettest::StepDriver driver;
    // The first question is the sheet itself: the typed folder goes into the Other page's edit box
    // and OK tries to close the sheet.
    driver.Then([&](const Question&) {
      Type(&sheet.m_otherPage, IDC_PICTURES_FOLDER, folder);
      return Press(IDOK);
    });
    // A refused folder shows a message box, and OK dismisses it so the sheet asks again; any other
    // question at this point is cancelled.
    driver.Then([&](const Question& question) {
      if (question.kind == standin::QuestionKind::kMessageBox) return Press(IDOK);
      return Press(IDCANCEL);
    });
    // After the message the sheet must still be open on page index 4, the page whose folder was
    // refused, and Cancel then closes it.
    driver.Then([&](const Question& question) {
      EXPECT_EQ(question.kind, standin::QuestionKind::kDialog);
      EXPECT_EQ(sheet.GetActiveIndex(), 4);
      return Press(IDCANCEL);
    });
    sheet.DoModal();
    // An accepted folder closes the sheet at the first OK, so this list is empty and the later
    // steps never run.
    return driver.messages;
  }
};

TEST_F(OtherPageTest, PicturesFoldersThatCannotBeAreRefusedAndNothingIsWritten) {
  // Relative folders are made beside this drawing folder, so "Sub\\Pictures" becomes the test
  // folder plus Sub/Pictures in the message; Sub does not exist and the case expects failure.
  CRegistry::WriteString(kOptionsKey, L"CurDrawingFolder", standin::WidePath(m_folder));
  const struct {
    std::wstring folder;
    std::wstring message;
  } cases[] = {{L"", L"Please enter a valid path."},
               {std::wstring(260, L'p'), L"Please enter a valid path."},
               {L"Sub\\Pictures", L"Failed to create " + standin::WidePath(m_folder) + L"/Sub/Pictures."},
               // A folder whose parent is there but refuses it (the kernel's own, here).
               {L"/sys/Tessarine Pictures", L"Failed to create /sys/Tessarine Pictures."}};
  for (const auto& c : cases) {
    const std::vector<std::wstring> messages = TypeFolderAndPressOk(c.folder);
    // Streaming the length names the failing case, since the four folders are 0, 260, 12 and 23
    // characters long.
    ASSERT_EQ(messages.size(), 1u) << c.folder.size();
    // The path separators are the machine's own once the folder is made a full path.
    std::wstring shown = messages[0];
    std::replace(shown.begin(), shown.end(), L'\\', L'/');
    EXPECT_EQ(shown, c.message);
    // The fixture's sentinels show that neither the folder nor an unrelated option such as
    // BorderThinWeight was written, so a refused folder stops the whole OK.
    EXPECT_EQ(ReadText(kOptionsKey, L"PicturesFolder"), L"<missing>");
    EXPECT_EQ(ReadInt(kOptionsKey, L"BorderThinWeight"), -999);
  }
}

TEST_F(OtherPageTest, AFolderThatIsThereAlreadyIsTaken) {
  CRegistry::WriteString(kOptionsKey, L"CurDrawingFolder", standin::WidePath(m_folder));
  std::filesystem::create_directories(m_folder / "Pictures");
  // An existing folder raises no message and is stored as typed, relative, not as a full path.
  EXPECT_TRUE(TypeFolderAndPressOk(L"Pictures").empty());
  EXPECT_EQ(ReadText(kOptionsKey, L"PicturesFolder"), L"Pictures");
}

// No CurDrawingFolder is stored here, so the 259-character folder typed into the page is not what
// gets stored; the default under the documents folder is.
TEST_F(OtherPageTest, WithoutADrawingTheDocumentsFoldersPicturesAreTaken) {
  COptionsSheet sheet(L"Options");
  sheettest::StepDriver driver;
  driver.Then([&](const Question&) {
    // 259 characters are as many as a folder's path may hold.
    Type(&sheet.m_otherPage, IDC_PICTURES_FOLDER, std::wstring(259, L'e'));
    return Press(IDOK);
  });
  sheet.DoModal();
  EXPECT_TRUE(driver.messages.empty());
  EXPECT_EQ(ReadText(kOptionsKey, L"PicturesFolder"), DefaultPicturesFolder());
  EXPECT_EQ(DefaultPicturesFolder(), CUtiFunc::GetDocumentsFolder() + L"Tessarine Pictures\\");
}

TEST_F(OtherPageTest, TheBrowserPicksTheFolderWithoutItsTrailingSeparator) {
  std::filesystem::create_directories(m_folder / "Picked");
  COptionsSheet sheet(L"Options");
  sheettest::StepDriver driver;
  // The first question is answered by switching the sheet to page index 4 before any control is
  // used.
  driver.Then([&](const Question&) { return Answer{standin::SheetPageChoice(4), L""}; });
  driver.Then([&](const Question&) { return Press(IDC_BROWSE_FOLDER); });
  driver.Then([&](const Question& question) {
    EXPECT_EQ(question.caption, L"Pick a Directory");
    // The browser returns the chosen folder with a trailing "/", which the next step expects to be
    // gone from the edit box.
    return Answer{IDOK, standin::WidePath(m_folder / "Picked") + L"/"};
  });
  driver.Then([&](const Question&) {
    EXPECT_EQ(Text(&sheet.m_otherPage, IDC_PICTURES_FOLDER), standin::WidePath(m_folder / "Picked"));
    EXPECT_TRUE(sheet.m_otherPage.IsModified());
    // The help command is expected to make exactly one shell request, checked after the sheet
    // closes.
    return Press(ID_HELP_COMMAND);
  });
  driver.Then([](const Question&) { return Press(IDCANCEL); });
  // Earlier requests are cleared so that only this sheet's requests are counted below.
  standin::ClearShellRequests();
  sheet.DoModal();
  EXPECT_TRUE(driver.Done());
  const std::vector<standin::ShellRequest> requests = standin::ShellRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].operation, L"open");
  // The last 13 characters are compared because "Tessarine.chm" has 13 characters; the folder
  // before it is not checked.
  EXPECT_EQ(requests[0].file.substr(requests[0].file.size() - 13), L"Tessarine.chm");
  EXPECT_EQ(requests[0].showCommand, SW_SHOWNORMAL);
}

}  // namespace
