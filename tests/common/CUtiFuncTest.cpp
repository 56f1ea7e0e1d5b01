/*
 * Tests CUtiFunc helpers against a simulated home folder and a test registry root. It covers the
 * Documents folder path and its fallback, and the combo-box helpers that save and load level names
 * and weights in a registry section. The ComboHelpersTest fixture points CRegistry at its root and
 * clears the section. It then builds a popup parent holding a sorted drop-down combo whose only
 * list entry is "ByLevel", so each test starts from the same registry and window state.
 */
#include "common/CUtiFunc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/FreshSimHome.h"

namespace {

TEST(CUtiFuncTest, DocumentsFolderEndsInABackslash) {
  const std::wstring folder = CUtiFunc::GetDocumentsFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), L'\\');
  // Drops the trailing backslash before comparing, because std::filesystem::equivalent compares
  // the objects the paths name and needs both paths to exist.
  const std::filesystem::path path(folder.substr(0, folder.size() - 1));
  EXPECT_TRUE(std::filesystem::equivalent(path, tessarine::test::SimHome() / "Documents"));
}

TEST(CUtiFuncTest, DocumentsFolderIsTheCurrentFolderWhenTheShellCannotGiveIt) {
  // A file where the folder belongs keeps the shell from making the folder.
  const std::filesystem::path documents = tessarine::test::SimHome() / "Documents";
  // remove_all clears a real folder first so that the ofstream can create a plain file at that
  // path; removing the file afterwards leaves Documents absent rather than blocked for later
  // tests.
  std::filesystem::remove_all(documents);
  std::ofstream(documents) << "not a folder";
  EXPECT_EQ(CUtiFunc::GetDocumentsFolder(), L".\\");
  std::filesystem::remove(documents);
}

}  // namespace

#include <afxwin.h>

#include <vector>

#include "common/CRegistry.h"
#include "standin/UserDriver.h"
#include "support/MessageBoxRecorder.h"

namespace {

constexpr wchar_t kSection[] = L"TessarineMS\\ComboTest";

class ComboHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CRegistry::SetRoot(HKEY_CURRENT_USER, L"Norvo");
    CRegistry::WriteString(kSection, nullptr, nullptr);  // a fresh section for each test
    ASSERT_TRUE(m_parent.Create(nullptr, L"Page", WS_POPUP, RECT{0, 0, 300, 200}, nullptr, 0));
    // With CBS_SORT and "ByLevel" as the only list entry, GetCurSel gives 0 when the text matches
    // that entry and CB_ERR for any other text; the weight display test relies on this.
    ASSERT_TRUE(m_combo.Create(WS_CHILD | CBS_DROPDOWN | CBS_SORT, RECT{0, 0, 100, 20}, &m_parent, 248));
    m_combo.AddString(L"ByLevel");
  }
  std::wstring Text() const {
    std::wstring text;
    m_combo.GetWindowText(text);
    return text;
  }

  CWnd m_parent;
  CComboBox m_combo;
};

TEST_F(ComboHelpersTest, LevelNamesAreTrimmedAndForbiddenCharactersRefused) {
  tessarine::test::MessageBoxRecorder recorder;
  m_combo.SetWindowText(L"  Borders 1 \t");
  // Spaces and tabs at both ends are trimmed before the name is stored, but the inner space stays.
  EXPECT_TRUE(CUtiFunc::SaveLevelCombo(m_combo, kSection, L"BorderLevel"));
  EXPECT_EQ(CRegistry::ReadString(kSection, L"BorderLevel", L"missing"), L"Borders 1");

  // Each of the eleven forbidden characters must refuse the save and show one message box, hence
  // the count of 11 below; a refused save leaves the stored "Borders 1" untouched.
  for (const wchar_t* bad :
       {L"a<b", L"a>b", L"a/b", L"a\"b", L"a:b", L"a?b", L"a*b", L"a|b", L"a,b", L"a=b", L"a`b"}) {
    m_combo.SetWindowText(bad);
    EXPECT_FALSE(CUtiFunc::SaveLevelCombo(m_combo, kSection, L"BorderLevel")) << bad;
  }
  EXPECT_EQ(CRegistry::ReadString(kSection, L"BorderLevel", L"missing"), L"Borders 1");
  ASSERT_EQ(recorder.Texts().size(), 11u);
  EXPECT_EQ(recorder.Texts()[0],
            L"Invalid characters in layer name.\n\nThe following characters are not valid in layer names:\n"
            L"<>/\":?*|,=`");
  // A backslash is not in the forbidden list, so CheckLayerName accepts it and returns the text
  // unchanged.
  m_combo.SetWindowText(L"back\\slash");
  std::wstring name;
  EXPECT_TRUE(CUtiFunc::CheckLayerName(m_combo, name));
  EXPECT_EQ(name, L"back\\slash");
}

TEST_F(ComboHelpersTest, ALevelNameMarkedActiveIsShownEmpty) {
  // A stored name beginning with '*' is shown as empty text, not with the mark stripped; a missing
  // value shows the default passed in.
  CRegistry::WriteString(kSection, L"TextLevel", L"*Default");
  CUtiFunc::LoadLevelCombo(m_combo, kSection, L"TextLevel", L"");
  EXPECT_EQ(Text(), L"");
  CUtiFunc::LoadLevelCombo(m_combo, kSection, L"Missing", L"Text");
  EXPECT_EQ(Text(), L"Text");
}

TEST_F(ComboHelpersTest, WeightsReadFromTheirTexts) {
  const struct {
    const wchar_t* text;
    int weight;
  } cases[] = {{L"ByLevel", -1}, {L"bYlEvEl", -1}, {L"-3", -1}, {L"12pt", 12},
               {L"7", 7},        {L"pt", 0},       {L"", 0}};
  // "ByLevel" in any letter case and negative numbers read as -1, leading digits give the weight
  // ("12pt" is 12), and text with no leading digit gives 0. SaveWeightCombo stores the same value
  // GetComboWeight returns.
  for (const auto& c : cases) {
    m_combo.SetWindowText(c.text);
    EXPECT_EQ(CUtiFunc::GetComboWeight(m_combo), c.weight) << c.text;
    CUtiFunc::SaveWeightCombo(m_combo, kSection, L"BorderThinWeight");
    EXPECT_EQ(CRegistry::ReadInt(kSection, L"BorderThinWeight", 99), c.weight) << c.text;
  }
}

TEST_F(ComboHelpersTest, WeightsAreShownAsByLevelOrTheirNumber) {
  CUtiFunc::LoadWeightCombo(m_combo, kSection, L"BorderMediumWeight", 2);
  EXPECT_EQ(Text(), L"2");
  // "2" matches no list entry, so the text is set without selecting an item.
  EXPECT_EQ(m_combo.GetCurSel(), CB_ERR);
  CUtiFunc::LoadWeightComboByText(m_combo, kSection, L"DefaultTextWeight", L"ByLevel");
  EXPECT_EQ(Text(), L"ByLevel");
  EXPECT_EQ(m_combo.GetCurSel(), 0);
  // A negative default is shown as "ByLevel"; once 3 is stored, the stored value wins over the
  // default text.
  CUtiFunc::LoadWeightComboByText(m_combo, kSection, L"BoldLineWeight", L"-5");
  EXPECT_EQ(Text(), L"ByLevel");
  CRegistry::WriteInt(kSection, L"BoldLineWeight", 3);
  CUtiFunc::LoadWeightComboByText(m_combo, kSection, L"BoldLineWeight", L"ByLevel");
  EXPECT_EQ(Text(), L"3");
}

}  // namespace
