/*
 * Each test starts a fresh session in create state, with an added Text level and a colour table
 * that is black except at 0 and 255. It then checks the two text lines built for levels and
 * colours, and the UTF-16LE text PublishDrawingInfo writes into a named file mapping. It also
 * checks the values ReadDrawingInfo reads back from that mapping. TearDown closes the mapping, so
 * no test sees another's. Other cases cover an update session, a second publish, and a mapping
 * whose name is already taken.
 */
#include "app/link/DrawingInfoMapping.h"
#include "app/session/FunctionState.h"
#include "common/DrawingInfo.h"

#include <DgnPlatform/DgnFile.h>
#include <Mstn/ActiveParams.h>
#include <Mstn/ISessionMgr.h>
#include <gtest/gtest.h>
#include <standin/Transcript.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

using Bentley::DgnPlatform::DgnColorTable;
using Bentley::MstnPlatform::ActiveParams;
using Bentley::MstnPlatform::ISessionMgr;

// A drawing with the levels Default and Text (Text active) and a colour table that is black but
// for white at 0 and (1, 2, 3) at 255.
class DrawingInfoMappingTest : public testing::Test {
 protected:
  void SetUp() override {
    ISessionMgr::ResetSession();
    SetFunctionState(kFuncCreate);
    auto* file = ISessionMgr::GetActiveDgnFile();
    m_textLevel = file->GetLevelCacheR().CreateLevel(L"Text").GetLevelId();
    DgnColorTable colors{};
    colors[0] = {255, 255, 255};
    colors[255] = {1, 2, 3};
    file->SetOwnColorTable(colors);
    standin::TranscriptClear();
  }
  void TearDown() override { CloseDrawingInfoMapping(); }

  // The mapping is opened by name, read-only, and exactly size bytes are copied. The result is
  // empty if no mapping has that name or the view cannot be made, as when size exceeds the
  // mapping.
  static std::vector<BYTE> MappedBytes(size_t size) {
    HANDLE mapping = OpenFileMappingW(FILE_MAP_READ, FALSE, kDrawingInfoMappingName);
    if (mapping == nullptr) return {};
    const auto* view = static_cast<const BYTE*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, size));
    std::vector<BYTE> bytes;
    if (view != nullptr) bytes.assign(view, view + size);
    UnmapViewOfFile(view);
    CloseHandle(mapping);
    return bytes;
  }

  Bentley::UInt32 m_textLevel = 0;
};

TEST_F(DrawingInfoMappingTest, LevelLineMarksTheActiveLevel) {
  std::wstring line;
  BuildLevelList(line);
  // The asterisk marks the active level: Default before Text becomes active, Text after.
  EXPECT_EQ(line, L"2B9F6D13-A7C0-4e58-8D24-71F3C6A09E5D|*Default|Text|\n");
  ActiveParams::SetValue(m_textLevel, Bentley::MstnPlatform::ACTIVEPARAM_LEVEL);
  BuildLevelList(line);
  EXPECT_EQ(line, L"2B9F6D13-A7C0-4e58-8D24-71F3C6A09E5D|Default|*Text|\n");
}

TEST_F(DrawingInfoMappingTest, ColourLineHoldsAll256ColoursAsRedGreenBlueNumbers) {
  std::wstring line;
  BuildColorTable(line);
  // A colour is red + 256 × green + 65536 × blue. White at 0 gives 16777215, and (1, 2, 3) at 255
  // gives 1 + 512 + 196608 = 197121.
  std::wstring expected = L"6D0A3E82-F4B1-4c97-A35E-9B28D17C40F6|16777215|";
  for (int i = 1; i < 255; ++i) expected += L"0|";
  expected += L"197121|\n";
  EXPECT_EQ(line, expected);
}

TEST_F(DrawingInfoMappingTest, PublishedBytesAreTheTextInUtf16LeWithOneNul) {
  PublishDrawingInfo();
  std::vector<BYTE> expected;
  // Each ASCII character followed by a zero byte is its UTF-16LE code unit. The two zero bytes
  // pushed at the end are the single wide NUL.
  auto add = [&expected](const char* ascii) {
    for (const char* c = ascii; *c != '\0'; ++c) {
      expected.push_back(static_cast<BYTE>(*c));
      expected.push_back(0);
    }
  };
  add("2B9F6D13-A7C0-4e58-8D24-71F3C6A09E5D|*Default|Text|\n");
  add("6D0A3E82-F4B1-4c97-A35E-9B28D17C40F6|16777215|");
  for (int i = 1; i < 255; ++i) add("0|");
  add("197121|\n");
  expected.push_back(0);
  expected.push_back(0);

  ASSERT_NE(GetDrawingInfoMapping(), nullptr);
  EXPECT_EQ(MappedBytes(expected.size()), expected);
  // The mapping is exactly that long: one byte more cannot be mapped.
  EXPECT_TRUE(MappedBytes(expected.size() + 1).empty());
}

TEST_F(DrawingInfoMappingTest, TheAddInReadsWhatWasPublished) {
  PublishDrawingInfo();
  DrawingInfo info;
  ASSERT_TRUE(ReadDrawingInfo(info));
  EXPECT_EQ(info.levels, (std::vector<std::wstring>{L"Default", L"Text"}));
  // Index 0 is Default, the level marked active in the published line.
  EXPECT_EQ(info.activeLevel, 0);
  ASSERT_EQ(info.colors.size(), 256u);
  EXPECT_EQ(info.colors[0], 0xFFFFFFu);
  // Read back, red is the low byte, so (1, 2, 3) becomes 0x030201.
  EXPECT_EQ(info.colors[255], 0x030201u);
}

TEST_F(DrawingInfoMappingTest, AnUpdateSessionPublishesNothing) {
  SetFunctionState(kFuncUpdate);
  PublishDrawingInfo();
  EXPECT_EQ(GetDrawingInfoMapping(), nullptr);
  DrawingInfo info;
  EXPECT_FALSE(ReadDrawingInfo(info));
}

TEST_F(DrawingInfoMappingTest, ASecondSessionReplacesTheFirstAndEndingItRemovesTheMapping) {
  PublishDrawingInfo();
  CloseDrawingInfoMapping();
  DrawingInfo info;
  EXPECT_FALSE(ReadDrawingInfo(info));

  ISessionMgr::GetActiveDgnFile()->GetLevelCacheR().CreateLevel(L"Notes");
  PublishDrawingInfo();
  // Publishing twice within one session still leaves one readable mapping. It shows the Notes
  // level added after the first publish.
  PublishDrawingInfo();  // a second start within one session writes a fresh mapping
  ASSERT_TRUE(ReadDrawingInfo(info));
  EXPECT_EQ(info.levels, (std::vector<std::wstring>{L"Default", L"Text", L"Notes"}));
  CloseDrawingInfoMapping();
  EXPECT_FALSE(ReadDrawingInfo(info));
  // A normal publish and close write nothing to the transcript.
  EXPECT_TRUE(standin::TranscriptLines().empty());
}

TEST_F(DrawingInfoMappingTest, AMappingThatCannotBeMadeIsReportedAndTheSessionGoesOn) {
  // Another owner already holds a read-only mapping of that name and size: the write view fails.
  std::wstring levels;
  std::wstring colors;
  BuildLevelList(levels);
  BuildColorTable(colors);
  // The size matches the published mapping: the characters of both lines plus one NUL, at two
  // bytes each.
  const DWORD size = static_cast<DWORD>((levels.size() + colors.size() + 1) * 2);
  HANDLE other =
      CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READONLY, 0, size, kDrawingInfoMappingName);
  ASSERT_NE(other, nullptr);
  PublishDrawingInfo();
  const std::vector<std::wstring> lines = standin::TranscriptLines();
  // The transcript is read before the other mapping is closed. The two lines are the failure
  // report and the OK message box, after which the session goes on.
  CloseHandle(other);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find(L"Failed to create file-mapping object: acadfunc: "), std::wstring::npos);
  EXPECT_EQ(lines[1], L"MicroStation message box: [OK]");
}

}  // namespace
