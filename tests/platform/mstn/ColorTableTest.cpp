/*
 * Tests mapping element colour indices to RGB values: the default table read from a data file, a
 * design file's own table taking precedence, the rules of the CSV parser, and the error reported
 * when the data file is missing. The expected default colours are read with a small sscanf loop
 * rather than with DgnColorMap::ParseCsv, so a fault in the parser cannot confirm itself. The
 * missing-file test changes TESSARINE_DATA_DIR and restores it before making its checks.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "MstnTestSession.h"
#include "support/FreshSimHome.h"

namespace {

// The data file, read here line by line independently of the stand-in's parser.
std::vector<RgbColorDef> ColoursFromDataFile() {
  // The path is built from the TESSARINE_SOURCE_DIR compile definition, so the test reads the same
  // file that is in the source tree.
  std::ifstream file(std::filesystem::path(TESSARINE_SOURCE_DIR) / "data" / "dgn-default-colors.csv");
  // 256 value-initialised entries. Lines that do not scan as four integers, such as the header,
  // are skipped, and at() throws on an index outside 0 to 255.
  std::vector<RgbColorDef> colours(256);
  std::string line;
  while (std::getline(file, line)) {
    int index, red, green, blue;
    if (std::sscanf(line.c_str(), "%d,%d,%d,%d", &index, &red, &green, &blue) == 4)
      colours.at(index) = RgbColorDef{byte(red), byte(green), byte(blue)};
  }
  return colours;
}

// Writes a comment line, the header, then entry i as i,i,0,255-i; for example, entry 200 is
// 200,0,55, which the parser test checks.
std::string TableText(int entries) {
  std::ostringstream text;
  text << "# comment\nindex,red,green,blue\n";
  for (int i = 0; i < entries; ++i) text << i << "," << i << ",0," << 255 - i << "\n";
  return text.str();
}

}  // namespace

using ColorTableTest = MstnTest;

TEST_F(ColorTableTest, DesignFileWithoutItsOwnTableUsesTheDataFile) {
  std::vector<RgbColorDef> expected = ColoursFromDataFile();
  for (UInt32 index = 0; index < 256; ++index) {
    RgbColorDef rgb;
    ASSERT_EQ(SUCCESS, mdlColor_elementColorToRGB(&rgb, index, mdlModelRef_getActive()));
    EXPECT_EQ(expected[index], rgb) << index;
  }
  RgbColorDef rgb;
  // 256 lies past the 256-entry table and COLOR_BYLEVEL is not a table index, so both lookups
  // fail.
  EXPECT_NE(SUCCESS, mdlColor_elementColorToRGB(&rgb, 256, nullptr));
  EXPECT_NE(SUCCESS, mdlColor_elementColorToRGB(&rgb, COLOR_BYLEVEL, nullptr));
}

TEST_F(ColorTableTest, OwnTableWins) {
  DgnColorTable own{};
  own[1] = RgbColorDef{1, 2, 3};
  File().SetOwnColorTable(own);
  RgbColorDef rgb;
  ASSERT_EQ(SUCCESS, mdlColor_elementColorToRGB(&rgb, 1, nullptr));
  EXPECT_EQ((RgbColorDef{1, 2, 3}), rgb);
}

TEST_F(ColorTableTest, ParserAcceptsExactlyOneEntryPerIndex) {
  WString error;
  auto table = DgnColorMap::ParseCsv(TableText(256), &error);
  ASSERT_TRUE(table.has_value()) << std::string(error.begin(), error.end());
  EXPECT_EQ((RgbColorDef{200, 0, 55}), (*table)[200]);

  struct Case {
    std::string text;
    const wchar_t* reason;
  };
  const Case cases[] = {
      {TableText(255), L"255 entries"},
      {TableText(256) + "5,1,1,1\n", L"repeated"},
      {"red,green\n", L"header"},
      {"index,red,green,blue\n0,256,0,0\n", L"line 2"},
      {"index,red,green,blue\n0,1,2\n", L"line 2"},
      {"index,red,green,blue\n0,1,2,3,4\n", L"line 2"},
      {"index,red,green,blue\n0,-1,2,3\n", L"line 2"},
  };
  for (Case const& c : cases) {
    WString why;
    EXPECT_FALSE(DgnColorMap::ParseCsv(c.text, &why).has_value()) << c.text;
    EXPECT_NE(WString::npos, why.find(c.reason)) << std::string(why.begin(), why.end());
  }
}

TEST_F(ColorTableTest, MissingDataFileIsAClearErrorOnTheErrorField) {
  // Saved so that the environment is left as the test found it.
  std::string previous = std::getenv("TESSARINE_DATA_DIR") ? std::getenv("TESSARINE_DATA_DIR") : "";
  // A folder of this test's own: the stand-in says each reason once per process.
  const std::string missing = (tessarine::test::SimHome() / "nonexistent").string();
  setenv("TESSARINE_DATA_DIR", missing.c_str(), 1);
  RgbColorDef rgb;
  StatusInt status = mdlColor_elementColorToRGB(&rgb, 3, nullptr);
  // A second lookup against the same missing folder; the transcript below must still hold only one
  // line.
  mdlColor_elementColorToRGB(&rgb, 4, nullptr);
  WString error;
  DgnColorTable const* table = DgnColorMap::GetDefaultTable(&error);
  // Restored before the checks, since the ASSERT further down returns early on failure and would
  // otherwise leave the variable pointing at the missing folder.
  if (previous.empty())
    unsetenv("TESSARINE_DATA_DIR");
  else
    setenv("TESSARINE_DATA_DIR", previous.c_str(), 1);

  EXPECT_NE(SUCCESS, status);
  EXPECT_EQ(nullptr, table);
  // The error names the full path that was tried, inside the folder set above.
  EXPECT_NE(WString::npos,
            error.find(std::wstring(missing.begin(), missing.end()) + L"/dgn-default-colors.csv"));
  std::vector<std::wstring> lines = standin::TranscriptLines();
  ASSERT_EQ(1u, lines.size());
  // The single transcript line is the error text with a "MicroStation error: " prefix.
  EXPECT_EQ(L"MicroStation error: " + error, lines[0]);
}
