// The ribbon's Options button pressed in Excel: the options sheet of the loaded add-in, captioned
// for the session, whose OK writes what the user typed where the next import reads it.

#include <standin/UserActions.h>

#include <algorithm>

#include "addin/server/AddinRoadFixture.h"
#include "support/FreshSimHome.h"
#include "support/RegistryReads.h"
#include "support/TestWorkbooks.h"

namespace tessarine::test {
namespace {

// The control of the sheet's pages with the id: pages are the sheet's child dialogs.
HWND PageControl(HWND sheet, int id) {
  // Walks the sheet's child windows in order and asks each page for a control with the id; the
  // first page that has one wins, and nullptr means no page has it.
  for (HWND child = GetWindow(sheet, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    if (HWND control = GetDlgItem(child, id); control != nullptr) return control;
  return nullptr;
}

std::wstring TextOf(HWND window) {
  // The buffer holds 255 characters and the terminator; GetWindowTextW cuts longer text to fit.
  WCHAR text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

class OptionsButtonTest : public AddinRoadFixture {};

constexpr int kThinWeightCombo = 252;

// FuncState 1 puts the add-in in the state of a table being edited, and the table's own thin
// border weight is 3, so the sheet should show 3 and write what the user types back under
// CurrentOptions.
TEST_F(OptionsButtonTest, DuringAnEditTheSheetWritesTheTablesOwnOptions) {
  SetNorvoDword(L"TessarineMS", L"FuncState", 1);
  SetNorvoDword(L"TessarineMS\\CurrentOptions", L"BorderThinWeight", 3);
  std::vector<std::wstring> shown;
  // Only dialogs are handled; any other question gets its default button. For the sheet, the
  // callback records the thin weight combo's text as shown, types 5 into it and presses OK.
  m_user.answer = [&](const standin::Question& question) {
    if (question.kind != standin::QuestionKind::kDialog) return standin::Answer{question.defaultId, L""};
    const HWND sheet = GetForegroundWindow();
    const HWND thinWeight = PageControl(sheet, kThinWeightCombo);
    shown.push_back(TextOf(thinWeight));
    standin::TypeText(thinWeight, L"5");
    return standin::Answer{IDOK, L""};
  };
  StartExcelWith(TestWorkbook("merged-block.xlsx").wstring());
  EXPECT_EQ(excelcom::UserPressesRibbonButton(L"Options"), S_OK);
  // One entry means the sheet was shown exactly once.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], L"3");
  // Exactly one dialog question with the edit caption, so the sheet was neither shown twice nor
  // shown under the plain caption.
  const auto sheets =
      std::count_if(m_user.questions.begin(), m_user.questions.end(), [](const auto& question) {
        return question.kind == standin::QuestionKind::kDialog &&
               question.caption == L"Current Tessarine Options";
      });
  EXPECT_EQ(sheets, 1);

  EXPECT_EQ(
      RegistryDword(HKEY_CURRENT_USER, L"Software\\Norvo\\TessarineMS\\CurrentOptions", L"BorderThinWeight"),
      5u);
}

// Nothing here sets FuncState, so the sheet comes up under the plain "Options" caption, and no
// thin weight should be written at the top level.
TEST_F(OptionsButtonTest, OutsideAnEditTheSheetIsCaptionedOptionsAndCancelWritesNothing) {
  StartExcelWith(TestWorkbook("merged-block.xlsx").wstring());
  EXPECT_EQ(excelcom::UserPressesRibbonButton(L"Options"), S_OK);
  const auto found = std::find_if(m_user.questions.begin(), m_user.questions.end(), [](const auto& question) {
    return question.kind == standin::QuestionKind::kDialog;
  });
  ASSERT_NE(found, m_user.questions.end());
  EXPECT_EQ(found->caption, L"Options");
  HKEY key = nullptr;
  DWORD weight = 0;
  // RegQueryValueExW takes the buffer size in bytes, here 4 for the DWORD.
  DWORD size = sizeof weight;
  // The key itself must exist; only the BorderThinWeight value under it must be missing.
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Norvo\\TessarineMS", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  EXPECT_NE(
      RegQueryValueExW(key, L"BorderThinWeight", nullptr, nullptr, reinterpret_cast<BYTE*>(&weight), &size),
      ERROR_SUCCESS);
  RegCloseKey(key);
}

}  // namespace
}  // namespace tessarine::test
