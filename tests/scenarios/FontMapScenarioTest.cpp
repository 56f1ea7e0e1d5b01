// The user's roads through the font maps and the information commands, run by tessarine-sim: a
// font picked in the font map dialog is the font drawn; the editor keeps its rows in the registry
// and in files; the About box, help, web and support commands reach the shell.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "DgnPlatform/TextBlock.h"
#include "scenarios/ScenarioRun.h"
#include "support/FilesBeside.h"
#include "support/FreshSimHome.h"

namespace {

using namespace Bentley::DgnPlatform;
using tessarine::test::FileBytes;
using tessarine::test::RunScenarioFile;
using tessarine::test::ScenarioOutcome;

// The font names of the runs of the texts equal to `text` in the element and its children.
void FontsOf(MSElementDescr const& element, const std::wstring& text, DgnFontNumMap const& numbers,
             std::vector<std::wstring>& fonts) {
  if (element.textBlock && element.textBlock->ToString() == text) {
    for (const auto& paragraph : element.textBlock->GetParagraphs())
      for (const auto& node : paragraph.nodes) {
        DgnFontCP font = numbers.FindFontByNumber(node.properties.GetFontNumber());
        fonts.push_back(font != nullptr ? font->GetName() : L"?");
      }
  }
  for (const auto& child : element.children) FontsOf(*child, text, numbers, fonts);
}

TEST(FontMapScenarioTest, FontPickedInTheDialogIsTheFontOfTheDrawnText) {
  const ScenarioOutcome run = RunScenarioFile("fontmap-create.scenario", "fontmap-create");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  std::vector<std::wstring> heading;
  std::vector<std::wstring> body;
  FontsOf(*tables[0], L"Mark", run.drawing->GetDgnFontMap(), heading);
  FontsOf(*tables[0], L"D-201", run.drawing->GetDgnFontMap(), body);
  EXPECT_EQ(heading, std::vector<std::wstring>{L"Times New Roman"});
  ASSERT_EQ(body.size(), 1u);
  EXPECT_NE(body[0], L"Times New Roman");
  EXPECT_TRUE(run.TranscriptHolds("Dialog: Font Map")) << run.output;
  EXPECT_FALSE(run.TranscriptHolds("no answer planned")) << run.output;
  // The pick is kept for the next table.
  std::ifstream registry(run.home / "registry.json");
  std::stringstream text;
  text << registry.rdbuf();
  EXPECT_NE(text.str().find("Arial*Bold"), std::string::npos);
}

// Each text piece of the element and its children with the name of the font it is drawn in.
void PiecesOf(MSElementDescr const& element, DgnFontNumMap const& numbers,
              std::vector<std::pair<std::wstring, std::wstring>>& pieces) {
  if (element.textBlock)
    for (const auto& paragraph : element.textBlock->GetParagraphs())
      for (const auto& node : paragraph.nodes) {
        DgnFontCP font = numbers.FindFontByNumber(node.properties.GetFontNumber());
        pieces.emplace_back(node.text, font != nullptr ? font->GetName() : L"?");
      }
  for (const auto& child : element.children) PiecesOf(*child, numbers, pieces);
}

// A1 is in bold Calibri, A2 in italic Calibri, and A3 holds runs of plain, bold, plain and italic
// Calibri. The user maps bold Calibri to Times New Roman; whatever is not mapped takes the design
// file's active font, STANDARD.
TEST(FontMapScenarioTest, TheRunsOfACellAreDrawnInTheFontsPickedForThem) {
  const ScenarioOutcome run = RunScenarioFile("fontmap-rich-text.scenario", "fontmap-rich-text");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  std::vector<std::pair<std::wstring, std::wstring>> pieces;
  PiecesOf(*tables[0], run.drawing->GetDgnFontMap(), pieces);
  const std::vector<std::pair<std::wstring, std::wstring>> expected = {
      {L"Foo", L"Times New Roman"},  {L"Bar", L"STANDARD"},         {L"This is", L"STANDARD"},
      {L"bold", L"Times New Roman"}, {L"and this is", L"STANDARD"}, {L"italic", L"STANDARD"}};
  EXPECT_EQ(pieces, expected);
  EXPECT_FALSE(run.TranscriptHolds("no answer planned")) << run.output;
}

TEST(FontMapScenarioTest, EditorAddsReplacesRemovesSavesAndLoads) {
  const ScenarioOutcome run = RunScenarioFile("fontmap-editor.scenario", "fontmap-editor");
  // The editor places no table.
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_TRUE(run.TranscriptHolds("The font map already contains a same font.")) << run.output;
  EXPECT_TRUE(run.TranscriptHolds("Are you sure you want to remove this font?")) << run.output;
  EXPECT_TRUE(run.TranscriptHolds("office.afm is loaded.")) << run.output;
  EXPECT_TRUE(std::filesystem::exists(run.home / "office.afm"));
  EXPECT_FALSE(run.TranscriptHolds("no answer planned")) << run.output;
  EXPECT_FALSE(run.TranscriptHolds("failed")) << run.output;
}

// A list saved under a name that cannot be replaced shows the file error, and what stands there
// stays.
TEST(FontMapScenarioTest, ASaveThatCannotReplaceTheFileShowsTheFileError) {
  const ScenarioOutcome run = RunScenarioFile("fontmap-save-fails.scenario", "fontmap-save-fails");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  const std::string denied = "Access to " + (run.home / "office.afm").string() + " was denied.";
  EXPECT_TRUE(run.TranscriptHolds("MessageBox: Norvo Tessarine: " + denied)) << run.output;
  EXPECT_TRUE(std::filesystem::is_directory(run.home / "office.afm"));
  EXPECT_TRUE(std::filesystem::exists(run.home / "office.afm" / "kept.xlsx"));
  EXPECT_TRUE(tessarine::test::FilesBeside(run.home / "office.afm").empty());
  EXPECT_FALSE(run.TranscriptHolds("no answer planned")) << run.output;
}

// What stands beside the list under a name a save once used is neither written into nor taken
// for the list.
TEST(FontMapScenarioTest, ASaveLeavesAFileBesideTheListAsItIs) {
  const ScenarioOutcome run = RunScenarioFile("fontmap-save-beside-a-file.scenario", "fontmap-save-beside");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_TRUE(run.TranscriptHolds("office.afm is loaded.")) << run.output;
  // Compared whole, not shown: the workbook's bytes would fill the failure.
  EXPECT_TRUE(FileBytes(run.home / "office.afm.new") ==
              FileBytes(std::filesystem::path(TESSARINE_SOURCE_DIR) / "examples" / "example.xlsx"));
  EXPECT_EQ(tessarine::test::FilesBeside(run.home / "office.afm"),
            std::vector<std::string>{"office.afm.new"});
  EXPECT_FALSE(run.TranscriptHolds("no answer planned")) << run.output;
  EXPECT_FALSE(run.TranscriptHolds("failed")) << run.output;
}

// A list saved under a name that is a link to the user's own file goes into that file, which the
// list then loads from, and the link stays.
TEST(FontMapScenarioTest, AListSavedThroughALinkGoesWhereTheLinkLeads) {
  const ScenarioOutcome run = RunScenarioFile("fontmap-save-through-a-link.scenario", "fontmap-save-link");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_TRUE(run.TranscriptHolds((run.home / "kept" / "office.afm").string() + " is loaded.")) << run.output;
  EXPECT_TRUE(std::filesystem::is_symlink(run.home / "maps" / "office.afm"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(run.home / "maps"),
                          std::filesystem::directory_iterator()),
            1);
  EXPECT_TRUE(tessarine::test::FilesBeside(run.home / "kept" / "office.afm").empty());
  EXPECT_FALSE(run.TranscriptHolds("no answer planned")) << run.output;
  EXPECT_FALSE(run.TranscriptHolds("failed")) << run.output;
}

TEST(FontMapScenarioTest, AboutHelpWebAndSupportReachTheUserAndTheShell) {
  const ScenarioOutcome run = RunScenarioFile("about-and-help.scenario", "about-and-help");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_TRUE(run.TranscriptHolds("Dialog: About Tessarine for MicroStation CONNECT 10.17.2")) << run.output;
  EXPECT_TRUE(run.TranscriptHolds("Tessarine.chm")) << run.output;
  EXPECT_TRUE(run.TranscriptHolds("Shell: open https://www.norvo.com/redirect?page=demo&product=ts"));
  EXPECT_TRUE(run.TranscriptHolds("Operation System: Professional%20%20%28Build%209200%29%0A %0a%0d"));
  // Excel was started only to read its version, and quit again before the e-mail opened.
  EXPECT_TRUE(run.TranscriptHolds("Excel Version: 16.0 %0a%0d"));
  EXPECT_TRUE(run.TranscriptHolds("Excel: Excel quits"));
  EXPECT_FALSE(run.TranscriptHolds("failed")) << run.output;
}

// The step that fails is the dialog step itself, not the key-in that opened its dialog.
TEST(FontMapScenarioTest, AnActionOnAControlTheDialogLacksStopsTheScenario) {
  const ScenarioOutcome run = RunScenarioFile("dialog-missing-button.scenario", "dialog-missing-button");
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_NE(run.output.find("tessarine-sim: step at line 2 (dialog \"Font Map\" click \"Print\") failed: the "
                            "dialog has no button \"Print\"\n"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("line 4"), std::string::npos) << run.output;
}

}  // namespace
