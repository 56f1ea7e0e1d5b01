/*
 * Tests a file's level cache and the active parameters. A new file holds only "Default", which is
 * active. Created levels get new ids and are found by name without case, and empty or taken names
 * are refused. Stored definitions keep their ids, and the next created level follows the highest
 * one. Level names are cut to the caller's buffer. Active parameters read back what was set, and a
 * session reset brings them back to 0.
 */
#include <string>
#include <vector>

#include "MstnTestSession.h"

namespace {

// Lists the file's level names in cache order.
std::vector<std::wstring> LevelNames() {
  std::vector<std::wstring> names;
  for (LevelHandle level : File().GetLevelCache()) names.push_back(level.GetName());
  return names;
}

}  // namespace

using LevelsTest = MstnTest;

TEST_F(LevelsTest, NewFileHasOnlyTheDefaultLevelWhichIsActive) {
  EXPECT_EQ(LevelNames(), std::vector<std::wstring>{L"Default"});
  UInt32 active = 0;
  ASSERT_EQ(SUCCESS, ActiveParams::GetValue(active, ACTIVEPARAM_LEVEL));
  EXPECT_EQ(LEVEL_DEFAULT_LEVEL_ID, active);
  EXPECT_EQ(5, ACTIVEPARAM_LEVEL);
}

TEST_F(LevelsTest, CreatedLevelsGetNewIdsAndAreFoundByNameWithoutRegardToCase) {
  FileLevelCache& levels = File().GetLevelCacheR();
  LevelHandle borders = levels.CreateLevel(L"Borders", LEVEL_NULL_CODE);
  // Both the null code and -1 give a valid level.
  LevelHandle texts = levels.CreateLevel(L"Texts", -1);
  ASSERT_TRUE(borders.IsValid());
  ASSERT_TRUE(texts.IsValid());
  EXPECT_NE(borders.GetLevelId(), texts.GetLevelId());
  EXPECT_NE(LEVEL_DEFAULT_LEVEL_ID, borders.GetLevelId());
  EXPECT_EQ(borders.GetLevelId(), levels.GetLevelByName(L"bORDERS").GetLevelId());
  EXPECT_EQ(L"Texts", std::wstring(levels.GetLevel(texts.GetLevelId()).GetName()));
  EXPECT_FALSE(levels.GetLevelByName(L"Missing").IsValid());
  EXPECT_EQ(LevelNames(), (std::vector<std::wstring>{L"Default", L"Borders", L"Texts"}));
}

TEST_F(LevelsTest, CreationRefusesEmptyAndTakenNamesAndCanBeMadeToFail) {
  FileLevelCache& levels = File().GetLevelCacheR();
  // Empty, null and taken names are refused, and "default" clashes with "Default" only in case.
  EXPECT_FALSE(levels.CreateLevel(L"").IsValid());
  EXPECT_FALSE(levels.CreateLevel(nullptr).IsValid());
  EXPECT_FALSE(levels.CreateLevel(L"default").IsValid());
  // While SetCreationFails is on, every creation fails, until it is switched off again.
  levels.SetCreationFails(true);
  EXPECT_FALSE(levels.CreateLevel(L"Fills").IsValid());
  levels.SetCreationFails(false);
  EXPECT_TRUE(levels.CreateLevel(L"Fills").IsValid());
  // Two levels: Default and Fills, since every earlier attempt failed.
  EXPECT_EQ(2u, levels.GetLevelCount());
}

TEST_F(LevelsTest, AddAndUpdateKeepIdsAndNamesUnique) {
  FileLevelCache& levels = File().GetLevelCacheR();
  // Id 200 is stored. A second 200, or the name "STORED" in another case, is refused, and the next
  // created level gets 201.
  EXPECT_TRUE(levels.AddLevel(LevelDefinition{200, L"Stored", 7, 3, 2, 1}));
  EXPECT_FALSE(levels.AddLevel(LevelDefinition{200, L"Other"}));
  EXPECT_FALSE(levels.AddLevel(LevelDefinition{201, L"STORED"}));
  EXPECT_EQ(201u, levels.CreateLevel(L"Next").GetLevelId());
  // An update cannot rename a level to a name already taken. The default level can be updated, and
  // its colour becomes 5.
  EXPECT_FALSE(levels.UpdateLevel(LevelDefinition{200, L"Next"}));
  EXPECT_TRUE(levels.UpdateLevel(LevelDefinition{LEVEL_DEFAULT_LEVEL_ID, L"Default", -1, 5}));
  EXPECT_EQ(5u, levels.GetLevel(LEVEL_DEFAULT_LEVEL_ID).GetDefinition()->color);
}

TEST_F(LevelsTest, LevelNameIsCutToTheBuffer) {
  File().GetLevelCacheR().CreateLevel(L"Thick borders");
  LevelId id = File().GetLevelCache().GetLevelByName(L"Thick borders").GetLevelId();
  // Six characters hold five plus the terminator, so "Thick borders" comes back as "Thick".
  wchar_t name[6] = L"xxxxx";
  ASSERT_EQ(SUCCESS, mdlLevel_getName(name, 6, nullptr, id));
  EXPECT_EQ(std::wstring(L"Thick"), name);
  wchar_t whole[64];
  ASSERT_EQ(SUCCESS, mdlLevel_getName(whole, 64, ISessionMgr::GetActiveDgnModelRefP(), id));
  EXPECT_EQ(std::wstring(L"Thick borders"), whole);
  // An unknown id and a zero-size buffer both fail.
  EXPECT_NE(SUCCESS, mdlLevel_getName(whole, 64, nullptr, 9999));
  EXPECT_NE(SUCCESS, mdlLevel_getName(whole, 0, nullptr, id));
}

TEST_F(LevelsTest, ActiveParametersAreKeptByTheActiveFile) {
  struct Case {
    ActiveParam param;
    UInt32 value;
  };
  // Each parameter that is set reads back unchanged.
  for (Case c : {Case{ACTIVEPARAM_COLOR, 3}, Case{ACTIVEPARAM_LINESTYLE, 4}, Case{ACTIVEPARAM_LINEWEIGHT, 2},
                 Case{ACTIVEPARAM_LEVEL, 70}, Case{ACTIVEPARAM_FONT, 12}}) {
    ASSERT_EQ(SUCCESS, ActiveParams::SetValue(c.value, c.param));
    UInt32 read = 0;
    ASSERT_EQ(SUCCESS, ActiveParams::GetValue(read, c.param));
    EXPECT_EQ(c.value, read) << c.param;
  }
  UInt32 unused = 0;
  // An unknown parameter fails.
  EXPECT_NE(SUCCESS, ActiveParams::GetValue(unused, static_cast<ActiveParam>(99)));
  ISessionMgr::ResetSession();
  // Starts at 9 so that the read is seen to write 0 after the reset.
  UInt32 color = 9;
  ActiveParams::GetValue(color, ACTIVEPARAM_COLOR);
  EXPECT_EQ(0u, color);
}
