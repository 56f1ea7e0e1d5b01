/*
 * Tests how a stored workbook path becomes one that can be opened. GetPathFolder gives the active
 * design file's folder with a trailing backslash. ResolveLinkedWorkbookPath looks for a bare name
 * beside the design file, then in the MS_RFDIR folders in order. It resolves a path that starts
 * with a full stop against that folder and returns any other path unchanged. Each test starts from
 * a reset session, fresh Jobs, RefA and RefB folders, and a design file in Jobs.
 */
#include "app/link/LinkPaths.h"
#include "support/FreshSimHome.h"

#include <DgnPlatform/ConfigurationManager.h>
#include <DgnPlatform/DgnFile.h>
#include <Mstn/ISessionMgr.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tessarine::test {
namespace {

namespace fs = std::filesystem;
using Bentley::DgnPlatform::ConfigurationManager;
using Bentley::MstnPlatform::ISessionMgr;

void SetDesignFile(const std::wstring& path) {
  ISessionMgr::GetActiveDgnFile()->SetFileName(path.c_str());
}

// A design file in <home>/Jobs with reference folders <home>/RefA and <home>/RefB.
class LinkPathsTest : public testing::Test {
 protected:
  void SetUp() override {
    ISessionMgr::ResetSession();
    m_root = SimHome() / "paths";
    // Clears files touched by earlier tests, which would otherwise change which folder wins the
    // search.
    fs::remove_all(m_root);
    for (const char* folder : {"Jobs", "RefA", "RefB"}) fs::create_directories(m_root / folder);
    SetDesignFile((m_root / "Jobs" / "Plan.dgn").wstring());
    // The list has an empty entry between ";;" and a trailing "/" on RefB. The bare-name test
    // still expects RefB to be searched.
    ConfigurationManager::DefineVariable(
        L"MS_RFDIR", ((m_root / "RefA").wstring() + L";;" + (m_root / "RefB").wstring() + L"/").c_str());
  }
  void Touch(const fs::path& path) { std::ofstream(path) << "x"; }
  // The path with either separator written as "/", so a resolved path compares with the file's.
  static std::wstring Slashed(std::wstring path) {
    for (wchar_t& c : path) c = c == L'\\' ? L'/' : c;
    return path;
  }
  fs::path m_root;
};

TEST_F(LinkPathsTest, TheDesignFilesFolderEndsWithABackslash) {
  // The joined path has no trailing separator, so the expected value adds one.
  EXPECT_EQ(GetPathFolder(), (m_root / "Jobs").wstring() + L"\\");
  SetDesignFile(L"C:\\Jobs\\Bridge\\Plan.dgn");
  EXPECT_EQ(GetPathFolder(), L"C:\\Jobs\\Bridge\\");
}

// Files are added from lowest to highest priority, so each new one must take over: Jobs, then
// RefA, then RefB. An unfound name comes back as given, even with MS_RFDIR undefined.
TEST_F(LinkPathsTest, ABareNameIsFoundBesideTheDesignFileFirstThenInTheReferenceFolders) {
  Touch(m_root / "RefB" / "Costs.xlsx");
  EXPECT_EQ(Slashed(ResolveLinkedWorkbookPath(L"Costs.xlsx")), (m_root / "RefB" / "Costs.xlsx").wstring());
  Touch(m_root / "RefA" / "Costs.xlsx");
  EXPECT_EQ(Slashed(ResolveLinkedWorkbookPath(L"Costs.xlsx")), (m_root / "RefA" / "Costs.xlsx").wstring());
  Touch(m_root / "Jobs" / "Costs.xlsx");
  EXPECT_EQ(Slashed(ResolveLinkedWorkbookPath(L"Costs.xlsx")), (m_root / "Jobs" / "Costs.xlsx").wstring());
  EXPECT_EQ(ResolveLinkedWorkbookPath(L"Nowhere.xlsx"), L"Nowhere.xlsx");
  ConfigurationManager::UndefineVariable(L"MS_RFDIR");
  EXPECT_EQ(ResolveLinkedWorkbookPath(L"Nowhere.xlsx"), L"Nowhere.xlsx");
}

TEST_F(LinkPathsTest, PathsBeginningWithAFullStopResolveAgainstTheDesignFileWhetherOrNotTheyExist) {
  SetDesignFile(L"C:\\Jobs\\Bridge\\Plan.dgn");
  const struct {
    const wchar_t* stored;
    const wchar_t* resolved;
  } cases[] = {
      {L"..\\Data\\Costs.xlsx", L"C:\\Jobs\\Data\\Costs.xlsx"},
      {L".\\Costs.xlsx", L"C:\\Jobs\\Bridge\\Costs.xlsx"},
      {L"..\\..\\Costs.xlsx", L"C:\\Costs.xlsx"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolveLinkedWorkbookPath(c.stored), c.resolved) << c.stored;
}

TEST_F(LinkPathsTest, OtherPathsComeBackUnchanged) {
  SetDesignFile(L"C:\\Jobs\\Bridge\\Plan.dgn");
  // "Data\\Costs.xlsx" is neither a bare name nor begins with a full stop, so it is left alone
  // like the absolute forms.
  for (const wchar_t* stored : {L"D:\\Data\\Costs.xlsx", L"D:Costs.xlsx", L"\\\\server\\share\\Costs.xlsx",
                                L"\\Data\\Costs.xlsx", L"Data\\Costs.xlsx", L"/srv/data/Costs.xlsx"})
    EXPECT_EQ(ResolveLinkedWorkbookPath(stored), stored);
}

TEST_F(LinkPathsTest, TheCommonAddInsFolderIsBelowTheCommonApplicationData) {
  std::wstring folder;
  ASSERT_EQ(GetCommonAddinsFolder(folder), 1);
  const std::wstring tail = L"Microsoft\\AddIns\\";
  ASSERT_GT(folder.size(), tail.size());
  EXPECT_EQ(folder.substr(folder.size() - tail.size()), tail);
  // The character before the tail must be a separator, so "Microsoft" is a whole folder name and
  // not the end of a longer one.
  const wchar_t separator = folder[folder.size() - tail.size() - 1];
  EXPECT_TRUE(separator == L'\\' || separator == L'/');
}

}  // namespace
}  // namespace tessarine::test
