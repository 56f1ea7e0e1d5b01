/*
 * Tests SaveFontMapFile and LoadFontMapFile against real files in the test home folder. AfmFile
 * builds the expected file: a wide header string, a version int, a wide width factor from version
 * 2 on, then the same map body the archive tests use. The fixture clears the transcript after the
 * base setup, so Shown sees only messages from the current test. The tests cover the file layout,
 * a round trip, header case, version checks, truncation, renumbering of fonts against the active
 * design file, where errors are reported, a save that fails partway, and bad paths.
 */
#include "ByteVector.h"
#include "FontMapEntry.h"
#include "SessionFixture.h"
#include "app/model/fonts/FontMapFile.h"
#include "support/FileSizeLimit.h"
#include "support/FilesBeside.h"
#include "support/FreshSimHome.h"

#include <standin/Transcript.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

using tessarine::test::Entry;
using tessarine::test::MstnSession;

void Append(std::vector<std::uint8_t>& bytes, std::initializer_list<int> values) {
  // Only the low byte of each value is kept, so callers pass values from 0 to 255.
  for (int v : values) bytes.push_back(static_cast<std::uint8_t>(v));
}

// A string in the archive's wide form with a one-byte length.
void AppendWide(std::vector<std::uint8_t>& bytes, const std::string& ascii) {
  // The length goes in a single byte, so this helper handles strings of at most 255 characters.
  Append(bytes, {0xFF, 0xFE, 0xFF, static_cast<int>(ascii.size())});
  // Each ASCII char followed by a zero byte is its UTF-16LE form, which is right only for 7-bit
  // characters.
  for (char c : ascii) Append(bytes, {c, 0});
}

// A font map file of the given header and version holding one entry (Arial Bold -> Tahoma, number
// 77, TrueType); the width factor is written from version 2 on.
std::vector<std::uint8_t> AfmFile(const std::string& header, int version, const std::string& widthFactor) {
  std::vector<std::uint8_t> bytes;
  AppendWide(bytes, header);
  Append(bytes, {version, 0, 0, 0});
  if (version >= 2) AppendWide(bytes, widthFactor);
  // The map body's own version 1, then an entry count of 1.
  Append(bytes, {1, 0, 0, 0, 1, 0, 0, 0});
  AppendWide(bytes, "Arial");
  AppendWide(bytes, "Bold");
  AppendWide(bytes, "Tahoma");
  Append(bytes, {77, 0, 0, 0, 2, 0, 0, 0});
  return bytes;
}

class FontMapFile : public MstnSession {
 protected:
  // The transcript is cleared after the base setup, so messages from that setup never reach Shown.
  void SetUp() override {
    MstnSession::SetUp();
    standin::TranscriptClear();
  }
  static std::wstring PathOf(const char* name) { return (tessarine::test::SimHome() / name).wstring(); }
  // The stream closes when Write returns, so the file is complete before the caller loads it; an
  // existing file of that name is overwritten.
  static std::wstring Write(const char* name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(tessarine::test::SimHome() / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return PathOf(name);
  }
  static std::vector<std::uint8_t> Read(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Whether the transcript shows text in the given place ("MicroStation message", "MessageBox", ...).
  static bool Shown(const std::wstring& where, const std::wstring& text) {
    for (const auto& line : standin::TranscriptLines()) {
      if (line.starts_with(where + L":") && line.find(text) != std::wstring::npos) return true;
    }
    return false;
  }
  static bool Shown(const std::wstring& text) {
    for (const auto& line : standin::TranscriptLines()) {
      if (line.find(text) != std::wstring::npos) return true;
    }
    return false;
  }
  static HWND MakeOwner() {
    // The window class is registered once per process through a static local, and every later call
    // reuses the cached result.
    static const bool registered = [] {
      WNDCLASSW windowClass{};
      windowClass.lpfnWndProc = DefWindowProcW;
      windowClass.lpszClassName = L"FontMapOwner";
      return RegisterClassW(&windowClass) != 0;
    }();
    EXPECT_TRUE(registered);
    // Style 0 without WS_VISIBLE gives a hidden top-level window that serves only as a message box
    // owner.
    return CreateWindowExW(0, L"FontMapOwner", L"Owner", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  }
  // The sentinel values 0.7 and "Keep" reveal any change that a failed load makes.
  static ExcelFontMapArray Unchanged() {
    ExcelFontMapArray map;
    map.m_widthFactor = L"0.7";
    map.m_entries = {Entry(L"Keep", L"Regular", L"Keep", 1, 2)};
    return map;
  }
};

TEST_F(FontMapFile, SavedFileMatchesTheLayout) {
  ExcelFontMapArray map;
  map.m_widthFactor = L"0.85";
  map.m_entries = {Entry(L"Arial", L"Bold", L"Tahoma", 77, 2)};
  const std::wstring path = PathOf("saved.afm");
  // The save functions return 1 on success and 0 on failure.
  ASSERT_EQ(SaveFontMapFile(map, path), 1);
  EXPECT_EQ(Read(path), AfmFile("Tessarine MS Font Map", 2, "0.85"));
}

TEST_F(FontMapFile, SavedMapLoadsBackWithItsWidthFactor) {
  ExcelFontMapArray map;
  map.m_widthFactor = L"0.8";
  // The numbers come from NumberOf, since a load replaces file numbers with the ones the active
  // design file gives for installed fonts.
  map.m_entries = {Entry(L"Arial", L"Bold", L"Tahoma", NumberOf(L"Tahoma", 2), 2),
                   Entry(L"Gulim", L"Regular", L"romans", NumberOf(L"romans", 3), 3)};
  const std::wstring path = PathOf("roundtrip.afm");
  ASSERT_EQ(SaveFontMapFile(map, path), 1);
  ExcelFontMapArray read;
  ASSERT_EQ(LoadFontMapFile(read, path, nullptr), 1);
  EXPECT_EQ(read.m_widthFactor, L"0.8");
  ASSERT_EQ(read.m_entries.size(), 2u);
  EXPECT_EQ(read.m_entries[1].m_msFontName, L"romans");
  EXPECT_EQ(read.m_entries[1].m_msFontNumber, map.m_entries[1].m_msFontNumber);
  EXPECT_EQ(read.m_entries[1].m_fontKind, 3);
  EXPECT_TRUE(Shown(L"MicroStation message", path + L" is loaded."));
}

TEST_F(FontMapFile, VersionsAndHeadersAreReadAsWritten) {
  struct Case {
    const char* header;
    int version;
    int result;
    const wchar_t* widthFactor;
  };
  // The header match ignores case; version 3 or a foreign header fails and leaves the map
  // untouched; version 1 succeeds but carries no width factor, so 0.7 stays.
  const Case cases[] = {
      {"Tessarine MS Font Map", 2, 1, L"0.75"},
      {"Tessarine MS Font Map", 1, 1, L"0.7"},  // no width factor in version 1
      {"tessarine ms font map", 2, 1, L"0.75"},
      {"Tessarine MS Font Map", 3, 0, L"0.7"},
      {"Another Map", 2, 0, L"0.7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.header << " v" << c.version);
    const std::wstring path = Write("versions.afm", AfmFile(c.header, c.version, "0.75"));
    ExcelFontMapArray map = Unchanged();
    EXPECT_EQ(LoadFontMapFile(map, path, nullptr), c.result);
    EXPECT_EQ(map.m_widthFactor, c.widthFactor);
    ASSERT_EQ(map.m_entries.size(), 1u);
    EXPECT_EQ(map.m_entries[0].m_excelFont, c.result == 1 ? L"Arial" : L"Keep");
    // The invalid-file box must appear exactly for the failing cases.
    EXPECT_EQ(Shown(L"MicroStation message box", L"Invalid font map file: " + path), c.result == 0);
  }
}

TEST_F(FontMapFile, TruncatedFileIsInvalidAndLosesNothing) {
  const auto full = AfmFile("Tessarine MS Font Map", 2, "0.75");
  // The 21-character header takes 46 bytes, so cut 10 falls inside the header, 48 inside the
  // version, size - 4 drops the whole kind int, and size - 1 leaves part of it.
  for (std::size_t cut : {std::size_t{10}, std::size_t{48}, full.size() - 4, full.size() - 1}) {
    SCOPED_TRACE(cut);
    // The transcript is cleared on each pass, so one cut's message cannot satisfy the check for
    // the next.
    standin::TranscriptClear();
    const std::wstring path =
        Write("truncated.afm", {full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut)});
    ExcelFontMapArray map = Unchanged();
    EXPECT_EQ(LoadFontMapFile(map, path, nullptr), 0);
    EXPECT_EQ(map.m_widthFactor, L"0.7");
    ASSERT_EQ(map.m_entries.size(), 1u);
    EXPECT_EQ(map.m_entries[0].m_excelFont, L"Keep");
    // With no owner window, the invalid-file message goes to the message area.
    EXPECT_TRUE(Shown(L"MicroStation message", L"Invalid font map file: " + path));
  }
}

TEST_F(FontMapFile, FontNumbersAreTakenFromTheActiveDesignFile) {
  // The file says Tahoma is number 77; in this design file it is not.
  const std::wstring path = Write("numbers.afm", AfmFile("Tessarine MS Font Map", 2, "0.9"));
  ExcelFontMapArray map;
  ASSERT_EQ(LoadFontMapFile(map, path, nullptr), 1);
  ASSERT_EQ(map.m_entries.size(), 1u);
  EXPECT_EQ(map.m_entries[0].m_msFontNumber, NumberOf(L"Tahoma", kFontKindTrueType));
  EXPECT_NE(map.m_entries[0].m_msFontNumber, 77);

  // A font this system lacks keeps the number the file gives.
  ExcelFontMapArray unknown;
  unknown.m_entries = {Entry(L"Arial", L"Regular", L"Not Installed", 5, 2)};
  // A save and load round trip through a file, so the number 5 reaches LoadFontMapFile from disk.
  ASSERT_EQ(SaveFontMapFile(unknown, PathOf("unknown.afm")), 1);
  ExcelFontMapArray read;
  ASSERT_EQ(LoadFontMapFile(read, PathOf("unknown.afm"), nullptr), 1);
  EXPECT_EQ(read.m_entries[0].m_msFontNumber, 5);
}

TEST_F(FontMapFile, WithAnOwnerTheUserIsToldInItsMessageBox) {
  HWND owner = MakeOwner();
  ASSERT_NE(owner, nullptr);
  const auto full = AfmFile("Tessarine MS Font Map", 2, "0.75");
  // Dropping 3 bytes leaves the final kind int incomplete.
  const std::wstring truncated = Write("owned-truncated.afm", {full.begin(), full.end() - 3});
  const std::wstring badHeader = Write("owned-header.afm", AfmFile("Other", 2, "0.75"));
  for (const auto& path : {truncated, badHeader}) {
    standin::TranscriptClear();
    ExcelFontMapArray map = Unchanged();
    EXPECT_EQ(LoadFontMapFile(map, path, owner), 0);
    // With an owner, the error goes to a message box with a title prefix, and nothing about it
    // goes to the message area.
    EXPECT_TRUE(Shown(L"MessageBox", L"Norvo Tessarine: Invalid font map file: " + path));
    EXPECT_FALSE(Shown(L"MicroStation message", L"Invalid"));
  }
  DestroyWindow(owner);
}

TEST_F(FontMapFile, ASaveThatFailsHalfwayKeepsTheEarlierFile) {
  const std::vector<std::uint8_t> earlier = AfmFile("Tessarine MS Font Map", 2, "0.85");
  const std::wstring path = Write("earlier.afm", earlier);
  EXPECT_TRUE(
      tessarine::test::FailsUnderFileSizeLimit(16, [&] { return SaveFontMapFile(Unchanged(), path) == 0; }));
  // The file on disk must be byte-for-byte the earlier one, and no extra file may be left next to
  // it.
  EXPECT_EQ(Read(path), earlier);
  EXPECT_TRUE(tessarine::test::FilesBeside(path).empty());
}

TEST_F(FontMapFile, MissingFileAndEmptyPathFail) {
  ExcelFontMapArray map = Unchanged();
  // A file that cannot be opened is reported in a message box even with a null owner, and the map
  // keeps its entries.
  EXPECT_EQ(LoadFontMapFile(map, PathOf("absent.afm"), nullptr), 0);
  EXPECT_EQ(map.m_entries[0].m_excelFont, L"Keep");
  EXPECT_TRUE(Shown(L"MessageBox", L"absent.afm"));
  // An empty path and a path in a folder that does not exist both make the save return 0.
  EXPECT_EQ(SaveFontMapFile(map, L""), 0);
  EXPECT_EQ(SaveFontMapFile(map, PathOf("no-such-folder/map.afm")), 0);
}

}  // namespace
