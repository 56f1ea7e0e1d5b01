// The user's road through the real tessarine-sim: create a table from workbooks of different
// kinds, several areas, split columns, reset at each state, Excel closed by the user,
// Excel missing, a 3D model. Each run has a simulator home of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>

#include <DgnPlatform/TextBlock.h>

#include "scenarios/ScenarioRun.h"
#include "support/DecodedPng.h"
#include "support/FreshSimHome.h"
#include "support/TestWorkbooks.h"

namespace {

using namespace Bentley;
using namespace Bentley::DgnPlatform;
using tessarine::test::FileBytes;
using tessarine::test::Holds;
using tessarine::test::kLinkRecordSize;
using tessarine::test::LinkField;
using tessarine::test::LinkFieldOf;
using tessarine::test::RunPlace;
using tessarine::test::RunScenarioFile;
using tessarine::test::ScenarioOutcome;
using tessarine::test::TableAttribute;
using tessarine::test::TextsOf;

// The two stored option blocks.
constexpr std::size_t kBlock1Size = 24752;
constexpr std::size_t kBlock2Size = 19608;

std::string Corpus(const std::string& name) {
  return (tessarine::test::SharedDir() / "testdata" / "xlsx" / name).string();
}

// A workbook kept beside the tests, quoted for the command line.
std::string QuotedBook(const std::string& name) {
  return "'" + tessarine::test::TestWorkbook(name).string() + "'";
}

std::wstring StoredRange(MSElementDescr const& cell) {
  const XAttribute* link = TableAttribute(cell, 0);
  return link != nullptr ? LinkFieldOf(link->data, LinkField::kRange) : L"<no link>";
}

double DoubleAt(const std::vector<byte>& bytes, std::size_t offset) {
  double value = 0;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

void ExpectLinkedTable(MSElementDescr const& cell, const std::string& workbook, const std::wstring& sheet,
                       const std::wstring& range) {
  const XAttribute* link = TableAttribute(cell, 0);
  ASSERT_NE(link, nullptr);
  ASSERT_EQ(link->data.size(), kLinkRecordSize);
  const std::wstring path = LinkFieldOf(link->data, LinkField::kWorkbook);
  EXPECT_NE(path.find(std::wstring(workbook.begin(), workbook.end())), std::wstring::npos);
  EXPECT_EQ(LinkFieldOf(link->data, LinkField::kWorksheet), sheet);
  EXPECT_EQ(LinkFieldOf(link->data, LinkField::kRange), range);
  ASSERT_NE(TableAttribute(cell, 1), nullptr);
  EXPECT_EQ(TableAttribute(cell, 1)->data.size(), kBlock1Size);
  ASSERT_NE(TableAttribute(cell, 3), nullptr);
  EXPECT_EQ(TableAttribute(cell, 3)->data.size(), kBlock2Size);
}

TEST(ScenarioTest, CreatePlacesAMergedBlockWithItsTextAndLink) {
  const ScenarioOutcome run = RunScenarioFile("create-merged-block.scenario", "merged-block");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(TextsOf(*tables[0]), std::vector<std::wstring>{L"Foo"});
  ExpectLinkedTable(*tables[0], "merged-block.xlsx", L"Sheet1", L"$B$2:$D$6");
  EXPECT_TRUE(run.TranscriptHolds("Starting Excel..."));
  EXPECT_FALSE(run.TranscriptHolds("no answer planned")) << run.output;
}

TEST(ScenarioTest, FinishInExcelPlacesTheUsedRangeOfTheActiveSheet) {
  const ScenarioOutcome run = RunScenarioFile("create-finish.scenario", "finish");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  // The active sheet's cells only, and all of them.
  EXPECT_EQ(TextsOf(*tables[0]), (std::vector<std::wstring>{L"first cell", L"middle cell", L"last cell"}));
  EXPECT_TRUE(run.TranscriptHolds("Excel: the user presses \"Finish\""));
  EXPECT_FALSE(run.TranscriptHolds("no answer planned")) << run.output;
}

TEST(ScenarioTest, CreateAttachesTheWorkbooksPictureAsARasterOfTheTable) {
  const ScenarioOutcome run = RunScenarioFile("create-picture.scenario", "picture");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  const auto& rasters = run.drawing->GetDefaultModel()->GetRasters();
  ASSERT_EQ(rasters.size(), 1u);
  // The first raster of the process: the cell's element id and counter 0, in upper-case hex.
  wchar_t expected[40];
  std::swprintf(expected, 40, L"%llX_0", static_cast<unsigned long long>(tables[0]->elementId));
  EXPECT_EQ(rasters[0].logicalName, expected);
  EXPECT_FALSE(rasters[0].fileMoniker.empty());
}

// Excel copies an EMF or WMF picture as a PNG of its drawing; a picture it cannot draw is left out
// of the table, and the user is told which.
TEST(ScenarioTest, CreateAttachesMetafilePicturesAndNamesTheOneLeftOut) {
  const ScenarioOutcome run = RunScenarioFile("create-metafile-pictures.scenario", "metafile-pictures");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_EQ(run.Tables().size(), 1u);
  EXPECT_EQ(run.drawing->GetDefaultModel()->GetRasters().size(), 2u);
  const std::filesystem::path pictures = run.home / "Documents" / "Tessarine Pictures";
  for (const char* file : {"metafile-pictures_pic 1.png", "metafile-pictures_pic 2.png"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(FileBytes(pictures / file).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  }
  EXPECT_TRUE(
      run.TranscriptHolds("MessageBox: TessarineMSCE: The picture \"Picture 3\" was left out: no JFIF, PNG "
                          "or GIF image of it could be "
                          "saved."))
      << run.output;
  EXPECT_FALSE(run.TranscriptHolds("\"Picture 1\" was left out")) << run.output;
  EXPECT_FALSE(run.TranscriptHolds("\"Picture 2\" was left out")) << run.output;
  EXPECT_FALSE(run.TranscriptHolds("no answer planned")) << run.output;
}

// A metafile whose drawing crashes its converter costs that picture alone: the simulator lives on,
// the other pictures are placed whole, and the user is told which were left out.
TEST(ScenarioTest, PlaceLeavesOutThePicturesThatCrashTheirConverter) {
  const ScenarioOutcome run =
      RunPlace(QuotedBook("crashing-metafiles.xlsx") + " 'Sheet1!A1:H12'", "crashing-metafiles");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_EQ(run.Tables().size(), 1u);
  EXPECT_EQ(run.drawing->GetDefaultModel()->GetRasters().size(), 2u);
  const std::filesystem::path pictures = run.home / "Documents" / "Tessarine Pictures";
  for (const char* file : {"crashing-metafiles_pic 1.png", "crashing-metafiles_pic 3.png"}) {
    SCOPED_TRACE(file);
    const tessarine::test::DecodedPng picture(FileBytes(pictures / file));
    ASSERT_TRUE(picture.Valid());
    // The left half red, the right half see-through.
    EXPECT_EQ(picture.Pixel(picture.Width() / 4, picture.Height() / 2), 0xFFFF0000u);
    EXPECT_EQ(picture.Pixel(picture.Width() * 3 / 4, picture.Height() / 2), 0u);
  }
  for (const char* name : {"Picture 2", "Picture 4"}) {
    EXPECT_TRUE(run.TranscriptHolds(std::string("MessageBox: TessarineMSCE: The picture \"") + name +
                                    "\" was left out: no JFIF, PNG or GIF image of it could be saved."))
        << run.output;
  }
  EXPECT_FALSE(run.TranscriptHolds("\"Picture 1\" was left out")) << run.output;
  EXPECT_FALSE(run.TranscriptHolds("\"Picture 3\" was left out")) << run.output;
}

TEST(ScenarioTest, PlaceAttachesPicturesOfEveryFormatExcelDraws) {
  TESSARINE_NEEDS_SHARED_DIR();
  const ScenarioOutcome run = RunPlace(
      "'" + Corpus("pictures_jpeg_png_wmf_emf_pict__WithDrawing.xlsx") + "' 'Sheet1!A1:L20'", "every-format");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // A JPEG, a PNG, two EMFs (one of them a PICT Excel turned into an EMF) and a WMF.
  EXPECT_EQ(run.drawing->GetDefaultModel()->GetRasters().size(), 5u);
  EXPECT_FALSE(run.TranscriptHolds("was left out")) << run.output;
}

TEST(ScenarioTest, CreateDrawsTheDrawingObjectsInsideTheRange) {
  const ScenarioOutcome run = RunScenarioFile("create-drawing-objects.scenario", "drawing-objects");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  const std::vector<std::wstring> texts = TextsOf(*tables[0]);
  EXPECT_TRUE(Holds(texts, L"Description"));    // a cell
  EXPECT_TRUE(Holds(texts, L"Text box test"));  // the text box
  EXPECT_EQ(run.drawing->GetDefaultModel()->GetRasters().size(), 2u);
  // The pictures' files, named after the workbook and the shapes ("Picture" shortened).
  EXPECT_TRUE(run.TranscriptHolds("drawing-objects_pic 4.jpg.")) << run.output;
  EXPECT_TRUE(run.TranscriptHolds("drawing-objects_Graphic 5.png.")) << run.output;
}

// Two arrows of weights no workbook Excel wrote holds, 8e295 and 1.3e304 points, are placed with
// their tables whole, each arrowhead as large as Excel's heaviest line, 1,584 points, gives it: a
// medium triangle 7.5 + 2 x 1,584 master units long and wide.
TEST(ScenarioTest, ArrowsOfCraftedWeightsArePlacedWithArrowheadsOfExcelsHeaviestLine) {
  const ScenarioOutcome run =
      RunPlace(QuotedBook("crafted-line-weights.xlsx") + " 'Sheet1!A1:F8'", "crafted-weights");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(TextsOf(*tables[0]), (std::vector<std::wstring>{L"Crafted", L"weights"}));
  const double uorPerMaster = run.drawing->GetDefaultModel()->GetModelInfo().GetUorPerMaster();
  const double heaviestArrowhead = (7.5 + 2 * 1584) * uorPerMaster;
  std::size_t arrowheads = 0, lines = 0;
  for (const auto& child : tables[0]->children) {
    if (child->type == LINE_ELM) ++lines;
    if (child->type != SHAPE_ELM) continue;
    ++arrowheads;
    // A triangle: the tip, the two corners of its base, the tip again.
    ASSERT_EQ(child->points.size(), 4u);
    const DPoint3d& tip = child->points[0];
    const DPoint3d& left = child->points[1];
    const DPoint3d& right = child->points[2];
    EXPECT_NEAR(std::hypot(left.x - right.x, left.y - right.y), heaviestArrowhead, 1e-3);
    EXPECT_NEAR(std::hypot(tip.x - (left.x + right.x) / 2, tip.y - (left.y + right.y) / 2), heaviestArrowhead,
                1e-3);
  }
  EXPECT_EQ(arrowheads, 2u);
  EXPECT_EQ(lines, 2u);
}

TEST(ScenarioTest, RasterNamesKeepCountingFromOneSessionToTheNext) {
  const ScenarioOutcome run = RunScenarioFile("pictures-twice.scenario", "pictures-twice");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 2u);
  const auto& rasters = run.drawing->GetDefaultModel()->GetRasters();
  ASSERT_EQ(rasters.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    wchar_t expected[40];
    std::swprintf(expected, 40, L"%llX_%zu", static_cast<unsigned long long>(tables[i]->elementId), i);
    EXPECT_EQ(rasters[i].logicalName, expected);
  }
}

TEST(ScenarioTest, APictureSavedOverALinkReplacesTheLinkNotWhatItLeadsTo) {
  const ScenarioOutcome run = RunScenarioFile("picture-over-a-link.scenario", "picture-over-a-link");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(FileBytes(run.home / "Documents" / "Kept.xlsx"),
            FileBytes(tessarine::test::TestWorkbook("undated.xlsx")));
  const std::filesystem::path picture = run.home / "Documents" / "Tessarine Pictures" / "picture_pic 1.png";
  EXPECT_FALSE(std::filesystem::is_symlink(picture));
  EXPECT_EQ(FileBytes(picture).rfind("\x89PNG\r\n\x1a\n", 0), 0u);
  const auto& rasters = run.drawing->GetDefaultModel()->GetRasters();
  ASSERT_EQ(rasters.size(), 1u);
  // Attached by its path from the design file's folder.
  EXPECT_EQ(std::wstring(rasters[0].fileMoniker.c_str()),
            L".\\Documents\\Tessarine Pictures\\picture_pic 1.png");
}

TEST(ScenarioTest, CreateDrawsEveryLabelOfTheBorderStylesAndQuitsExcel) {
  const ScenarioOutcome run = RunScenarioFile("create-border-styles.scenario", "border-styles");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  const std::vector<std::wstring> texts = TextsOf(*tables[0]);
  for (const wchar_t* label :
       {L"NONE", L"THIN", L"MEDIUM", L"DASHED", L"DOTTED", L"THICK", L"DOUBLE", L"HAIR", L"MEDIUM_DASHED",
        L"DASH_DOT", L"MEDIUM_DASH_DOT", L"DASH_DOT_DOT", L"MEDIUM_DASH_DOT_DOT", L"SLANTED_DASH_DOT"})
    EXPECT_TRUE(Holds(texts, label)) << std::string(label, label + std::wcslen(label));
  // Borders are drawn as line children besides the texts.
  const auto lines = std::count_if(
      tables[0]->children.begin(), tables[0]->children.end(),
      [](const auto& child) { return child->type == LINE_ELM || child->type == LINE_STRING_ELM; });
  EXPECT_GT(lines, 13);
  ExpectLinkedTable(*tables[0], "border-styles.xlsx", L"Sheet1", L"$A$1:$N$14");
}

TEST(ScenarioTest, SeveralAreasArePlacedFirstThenLastThenMiddle) {
  const ScenarioOutcome run = RunScenarioFile("several-areas.scenario", "several-areas");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 3u);
  EXPECT_EQ(StoredRange(*tables[0]), L"$A$1:$B$2");
  EXPECT_EQ(StoredRange(*tables[1]), L"$E$5:$F$6");
  EXPECT_EQ(StoredRange(*tables[2]), L"$C$3:$D$4");
  EXPECT_TRUE(Holds(TextsOf(*tables[0]), L"THIN"));
  EXPECT_TRUE(Holds(TextsOf(*tables[1]), L"THICK"));
  EXPECT_TRUE(Holds(TextsOf(*tables[2]), L"DASHED"));
  // Each table lies where its data point was.
  const double uor = run.drawing->GetDefaultModel()->GetModelInfo().GetUorPerMaster();
  EXPECT_DOUBLE_EQ(tables[0]->cellTransform->form3d[0][3], 0.0);
  EXPECT_DOUBLE_EQ(tables[1]->cellTransform->form3d[0][3], 100 * uor);
  EXPECT_DOUBLE_EQ(tables[2]->cellTransform->form3d[0][3], 200 * uor);
}

TEST(ScenarioTest, SeveralAreasWithSplittingSwitchedOnPlaceTheFirstTableDrawn) {
  const ScenarioOutcome run = RunScenarioFile("several-areas-split.scenario", "several-areas-split");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_TRUE(Holds(TextsOf(*tables[0]), L"THIN"));
  EXPECT_TRUE(Holds(TextsOf(*tables[1]), L"DASHED"));
}

TEST(ScenarioTest, SplitColumnsStoresBothCornersAndPlacesTheTableAtTheFirst) {
  const ScenarioOutcome run = RunScenarioFile("split-columns.scenario", "split-columns");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  const XAttribute* block2 = TableAttribute(*tables[0], 3);
  ASSERT_NE(block2, nullptr);
  ASSERT_EQ(block2->data.size(), kBlock2Size);
  const double uor = run.drawing->GetDefaultModel()->GetModelInfo().GetUorPerMaster();
  EXPECT_EQ(block2->data[0], 1);
  EXPECT_DOUBLE_EQ(DoubleAt(block2->data, 8), 0.0);
  EXPECT_DOUBLE_EQ(DoubleAt(block2->data, 32), 300 * uor);
  EXPECT_DOUBLE_EQ(DoubleAt(block2->data, 40), -100 * uor);
  EXPECT_DOUBLE_EQ(tables[0]->cellTransform->form3d[0][3], 0.0);
  EXPECT_TRUE(run.TranscriptHolds("Identify the top left corner of the first column:"));
  const std::vector<std::wstring> texts = TextsOf(*tables[0]);
  EXPECT_TRUE(Holds(texts, L"NONE"));
  EXPECT_TRUE(Holds(texts, L"SLANTED_DASH_DOT"));
}

TEST(ScenarioTest, ResetAtEachStateEndsTheSessionWithNothingPlaced) {
  for (const char* scenario : {"reset-waiting-for-excel.scenario", "reset-before-placing.scenario",
                               "reset-between-corners.scenario"}) {
    SCOPED_TRACE(scenario);
    const ScenarioOutcome run = RunScenarioFile(scenario, std::string("reset-") + scenario);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(run.Tables().empty());
    EXPECT_NE(run.output.find("no table was placed"), std::string::npos) << run.output;
    EXPECT_EQ(run.RegistryDword("Software\\Microsoft\\Office\\Excel\\Addins\\TessarineMSCE.XTSAddinMS",
                                "LoadBehavior"),
              0);
  }
}

TEST(ScenarioTest, ResetAfterTheFirstOfSeveralTablesKeepsThePlacedOne) {
  const ScenarioOutcome run = RunScenarioFile("reset-between-tables.scenario", "reset-between-tables");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(StoredRange(*tables[0]), L"$A$1:$B$2");
}

TEST(ScenarioTest, ExcelClosedByTheUserLeavesNothingBehind) {
  const ScenarioOutcome run = RunScenarioFile("excel-closed-by-user.scenario", "excel-closed");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_TRUE(run.Tables().empty());
  // Excel's question was answered as the scenario says, not by its default.
  EXPECT_TRUE(run.TranscriptHolds("MessageBox: [No]"));
  EXPECT_FALSE(run.TranscriptHolds("no answer planned"));
  EXPECT_EQ(run.RegistryDword("Software\\Microsoft\\Office\\Excel\\Addins\\TessarineMSCE.XTSAddinMS",
                              "LoadBehavior"),
            0);
}

TEST(ScenarioTest, WithoutExcelTheUserIsToldWhyAndNothingIsPlaced) {
  const ScenarioOutcome run = RunScenarioFile("excel-not-installed.scenario", "excel-missing");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_TRUE(run.Tables().empty());
  EXPECT_TRUE(run.TranscriptHolds("Tessarine failed to start Excel."));
}

TEST(ScenarioTest, WithoutTheAddinRegisteredTheToolEndsAtOnce) {
  const ScenarioOutcome run = RunScenarioFile("addin-not-registered.scenario", "addin-missing");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_TRUE(run.TranscriptHolds("Norvo Tessarine: Failed to initialize environment."));
  EXPECT_FALSE(run.TranscriptHolds("Starting Excel..."));
}

TEST(ScenarioTest, A3dModelIsRefused) {
  const ScenarioOutcome run = RunScenarioFile("model-3d.scenario", "model-3d");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_TRUE(run.Tables().empty());
  EXPECT_TRUE(run.TranscriptHolds("This command is only for 2D model."));
  EXPECT_FALSE(run.TranscriptHolds("Starting Excel..."));
}

TEST(ScenarioTest, AFailingStepStopsTheRunAndIsNamed) {
  const ScenarioOutcome run = RunScenarioFile("broken-step.scenario", "broken-step");
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_NE(run.output.find("step at line 3 (pick 3) failed: the model has no table 3"), std::string::npos)
      << run.output;
  EXPECT_FALSE(run.TranscriptHolds("the user enters a data point")) << run.output;
  // What the user saw up to there is still written.
  EXPECT_TRUE(std::filesystem::exists(run.home / "out" / "transcript.txt"));
}

// After Excel's connection broke in the middle of an import, or after the output of a create
// failed, the user's next import is the one placed, whole, and once: in a create broken part-way
// or before its first row, in an edit, and in a create whose workbook could not be closed.
TEST(ScenarioTest, AnImportTriedAgainPlacesOnlyTheWholeOne) {
  const ScenarioOutcome run = RunScenarioFile("import-retry.scenario", "import-retry");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(std::count(run.transcript.begin(), run.transcript.end(),
                       "MessageBox: TessarineMSCE: Norvo Tessarine Error: The object invoked has "
                       "disconnected from its clients., 3311, -1, 0, 0"),
            3);
  EXPECT_TRUE(run.TranscriptHolds("MessageBox: [Cancel]"));
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 3u);
  EXPECT_EQ(TextsOf(*tables[2]), std::vector<std::wstring>{L"unsaved"});
  // The second create's table, then the first create's as the edit redrew it.
  std::vector<std::wstring> second = TextsOf(*tables[0]);
  std::sort(second.begin(), second.end());
  EXPECT_EQ(second, (std::vector<std::wstring>{L"a1", L"b1"}));
  std::vector<std::wstring> edited = TextsOf(*tables[1]);
  std::sort(edited.begin(), edited.end());
  EXPECT_EQ(edited, (std::vector<std::wstring>{L"a2", L"a3", L"a4", L"b1", L"b2", L"b3", L"b4", L"c1", L"c2",
                                               L"c3", L"c4", L"edited"}));
  EXPECT_EQ(StoredRange(*tables[1]), L"$A$1:$C$4");
}

TEST(ScenarioTest, AnImportBrokenBetweenAreasPlacesNothingOfItsAreas) {
  const ScenarioOutcome run = RunScenarioFile("several-areas-broken.scenario", "several-areas-broken");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(run.TranscriptHolds("The range $D:$D is too large to import"));
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 2u);
  for (const auto* table : tables) {
    EXPECT_EQ(TextsOf(*table), std::vector<std::wstring>{L"f6"});
    EXPECT_EQ(StoredRange(*table), L"$F$6");
  }
}

// A two-area import breaks after its first area arrived whole, and the user imports another range:
// nothing of the broken import is placed, only that range. Memory runs out before the second area
// begins; Excel's connection breaks once the second area began and a cell of it arrived.
TEST(ScenarioTest, AnImportBrokenAfterAWholeAreaPlacesNothingOfItsAreas) {
  const struct {
    const char* scenario;
    const char* errorShown;  // in the transcript; empty when nothing is shown
  } cases[] = {
      {"several-areas-out-of-memory", ""},
      {"several-areas-broken-in-second",
       "Norvo Tessarine Error: The object invoked has disconnected from its clients., 3330, -1, 0, 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    const ScenarioOutcome run = RunScenarioFile(std::string(c.scenario) + ".scenario", c.scenario);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string shown = c.errorShown;
    if (shown.empty())
      EXPECT_FALSE(run.TranscriptHolds("Norvo Tessarine Error"));
    else
      EXPECT_TRUE(run.TranscriptHolds(shown));
    const auto tables = run.Tables();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(TextsOf(*tables[0]), std::vector<std::wstring>{L"f6"});
    EXPECT_EQ(StoredRange(*tables[0]), L"$F$6");
  }
}

TEST(ScenarioTest, ATableReachingBeyondTheDrawingIsRefusedWhole) {
  const ScenarioOutcome run =
      RunScenarioFile("create-table-beyond-drawing.scenario", "create-table-beyond-drawing");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(
      std::count(run.transcript.begin(), run.transcript.end(),
                 "MicroStation message: The table was refused (its place or size lies beyond the drawing) "
                 "and is not drawn."),
      2);
  EXPECT_TRUE(run.TranscriptHolds("The table could not be drawn, so nothing is placed."));
  EXPECT_FALSE(run.TranscriptHolds("Failed to add the table")) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(TextsOf(*tables[0]), std::vector<std::wstring>{L"a1"});
}

// The design plane reaches 2^53 units of resolution either way of the origin: 900719925474.0992
// master units at the new model's 10000 units of resolution a master unit. A point beyond it, or no
// number at all, is refused, named by the argument it was given as; a point on it near the edge
// leaves no room for the table beside it, which is refused whole, while the same point at the other
// edge has room.
TEST(ScenarioTest, APlacementBeyondTheDesignPlaneIsRefused) {
  const struct {
    const char* at;
    int exitCode;
    const char* said;
    std::size_t tables;
  } cases[] = {
      {"1e300,0", 3, "tessarine-sim: --at 1e300,0 failed: the point 1e300,0 is not on the design plane", 0},
      {"nan,0", 2, "tessarine-sim: --at must be X,Y with finite numbers, not \"nan,0\"", 0},
      {"0,-900719925474.1", 3,
       "tessarine-sim: --at 0,-900719925474.1 failed: the point 0,-900719925474.1 is not on the design plane",
       0},
      {"900719925474,0", 1, "The table was refused (its place or size lies beyond the drawing)", 0},
      {"0,-900719925474", 1, "The table was refused (its place or size lies beyond the drawing)", 0},
      {"-900719925474,900719925474", 0, "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    const ScenarioOutcome run =
        RunPlace(QuotedBook("border-styles.xlsx") + " 'Sheet1!A1:C3' --at " + c.at, "design-plane");
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE((run.output + "\n" + FileBytes(run.home / "out" / "transcript.txt")).find(c.said),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.Tables().size(), c.tables);
    // No message quotes a scenario line: the user gave arguments.
    EXPECT_EQ(run.output.find("line "), std::string::npos) << run.output;
  }
}

// A valid workbook that needs more memory than Excel has is refused with what Excel says then,
// not as a damaged file, and nothing is placed.
TEST(ScenarioTest, PlaceOfAWorkbookBeyondTheResourcesSaysSo) {
  const ScenarioOutcome run = RunPlace(QuotedBook("merged-many-times.xlsx") + " 'Sheet1!A1:C3'", "resources");
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_TRUE(
      run.TranscriptHolds("MessageBox: Microsoft Excel: Excel cannot complete this task with available "
                          "resources. Choose less data or close other applications."))
      << run.output;
  EXPECT_FALSE(run.TranscriptHolds("Excel cannot open the file")) << run.output;
  EXPECT_TRUE(run.Tables().empty());
}

TEST(ScenarioTest, PlaceDrawsAnyWorkbookRangeAtTheGivenPoint) {
  const ScenarioOutcome run =
      RunPlace(QuotedBook("border-styles.xlsx") + " 'Sheet1!A1:C3' --at 5,7", "place");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  const double uor = run.drawing->GetDefaultModel()->GetModelInfo().GetUorPerMaster();
  EXPECT_DOUBLE_EQ(tables[0]->cellTransform->form3d[0][3], 5 * uor);
  EXPECT_DOUBLE_EQ(tables[0]->cellTransform->form3d[1][3], 7 * uor);
  EXPECT_EQ(StoredRange(*tables[0]), L"$A$1:$C$3");
  for (const char* file : {"drawing.dgn.json", "drawing.svg", "transcript.txt"})
    EXPECT_NE(run.output.find((run.home / "out" / file).string()), std::string::npos) << run.output;
}

// Corpus ranges placed as they stand, each drawn as its sheet shows it.
TEST(ScenarioTest, PlacedRangesDrawWhatTheSheetShows) {
  TESSARINE_NEEDS_SHARED_DIR();
  struct Case {
    const char* home;
    const char* workbook;
    const char* range;
    std::function<void(const MSElementDescr& table)> check;
  };
  const Case cases[] = {
      // Column C and rows 3 and 4 are hidden, and no cell has a border or a fill: the table is its
      // three texts, with nothing left where the hidden cells would be.
      {"place-hidden", "hidden_rows_cols_custom_sizes__WidthsAndHeights.xlsx", "Sheet1!A1:D5",
       [](const MSElementDescr& table) {
         EXPECT_EQ(TextsOf(table).size(), 3u);
         for (const auto& child : table.children)
           EXPECT_TRUE(child->type == TEXT_ELM || child->type == TEXT_NODE_ELM)
               << "element type " << child->type;
       }},
      // A currency in a cell of general alignment stands at the right of its cell.
      {"place-currency", "numfmt_yen_currency__utf8_09.xlsx", "Sheet1!A1:B1",
       [](const MSElementDescr& table) {
         const MSElementDescr* text = nullptr;
         for (const auto& child : table.children)
           if (child->textBlock) text = child.get();
         ASSERT_NE(text, nullptr);
         EXPECT_EQ(text->textBlock->ToString(), L"\u00A51.00");
         const int justification =
             static_cast<int>(text->textBlock->GetParagraphs()[0].properties.GetJustification());
         EXPECT_TRUE(justification >= 12 && justification <= 14) << justification;  // right, any row
       }},
      // A footnote in a superscript cell whose text is a run of its own: only the marker is raised.
      {"place-footnote", "report_7_sheets_charts_superscript__45544.xlsx", "'Hires by Function'!A30",
       [](const MSElementDescr& table) {
         std::vector<std::pair<std::wstring, bool>> pieces;
         for (const auto& child : table.children)
           if (child->textBlock)
             for (const auto& paragraph : child->textBlock->GetParagraphs())
               for (const auto& node : paragraph.nodes)
                 if (node.kind == TextNodeKind::Text)
                   pieces.emplace_back(node.text.substr(0, 3), node.properties.IsSuperScript());
         ASSERT_GE(pieces.size(), 2u);
         EXPECT_EQ(pieces[0], std::make_pair(std::wstring(L"(2)"), true));
         for (std::size_t i = 1; i < pieces.size(); ++i) EXPECT_FALSE(pieces[i].second) << pieces[i].first;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.home);
    const ScenarioOutcome run =
        RunPlace("'" + Corpus(c.workbook) + "' \"" + std::string(c.range) + "\"", c.home);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto tables = run.Tables();
    ASSERT_EQ(tables.size(), 1u);
    c.check(*tables[0]);
  }
}

// Whole columns, or twenty columns down to the sheet's last row, are drawn as the range that
// ends with the used range is, and at once: nothing past the used range is drawn.
TEST(ScenarioTest, PlacingWholeColumnsDrawsWhatTheUsedRangeDraws) {
  const std::string workbook = QuotedBook("border-styles.xlsx") + " ";
  const ScenarioOutcome used = RunPlace(workbook + "'Sheet1!A1:T14'", "place-used");
  ASSERT_EQ(used.exitCode, 0) << used.output;
  const std::string drawn = FileBytes(used.home / "out" / "drawing.svg");
  for (const char* range : {"'Sheet1!A1:T1048576'", "'Sheet1!A:T'"}) {
    SCOPED_TRACE(range);
    const ScenarioOutcome run = RunPlace(workbook + range, "place-columns");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(FileBytes(run.home / "out" / "drawing.svg"), drawn);
    ASSERT_EQ(run.Tables().size(), 1u);
    EXPECT_EQ(StoredRange(*run.Tables()[0]), L"$A:$T");
  }
}

TEST(ScenarioTest, PlaceTakesAWorkbookWhoseFolderAndNameAreOutsideAscii) {
  const auto folder = tessarine::test::SimHome() / "place-accents-book" / "F\u00f6lder";
  std::filesystem::create_directories(folder);
  const auto workbook = folder / "B\u00fcck \U0001F600.xlsx";
  std::filesystem::copy_file(std::string(TESSARINE_SOURCE_DIR) + "/examples/example.xlsx", workbook);
  const ScenarioOutcome run = RunPlace("'" + workbook.string() + "' 'Doors!A1:B2'", "place-accents");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  const XAttribute* link = TableAttribute(*tables[0], 0);
  ASSERT_NE(link, nullptr);
  const std::wstring stored = LinkFieldOf(link->data, LinkField::kWorkbook);
  EXPECT_NE(stored.find(L"F\u00f6lder"), std::wstring::npos);
  // The record holds UTF-16 units: the emoji is its surrogate pair.
  EXPECT_NE(stored.find(std::wstring(L"B\u00fcck ") + wchar_t{0xD83D} + wchar_t{0xDE00} + L".xlsx"),
            std::wstring::npos);
}

TEST(ScenarioTest, PlaceRefusesWrongArgumentsAndMissingWorkbooks) {
  struct Case {
    std::string arguments;
    int exitCode;
    std::string message;
  };
  for (const Case& c : {Case{"'only-a-workbook.xlsx'", 2, "usage: tessarine-sim place"},
                        Case{QuotedBook("border-styles.xlsx") + " \"'Sheet1!A1\"", 2, "quote is not closed"},
                        // What Excel told the user, not only that it failed.
                        Case{"'/nowhere/missing.xlsx' 'Sheet1!A1:B2'", 3,
                             "tessarine-sim: WORKBOOK /nowhere/missing.xlsx failed: Excel says: Sorry, we "
                             "couldn't find /nowhere/missing.xlsx. Is it possible it was moved, renamed or "
                             "deleted?\n"},
                        // A range Excel takes no cells at is named, not left to the transcript.
                        Case{QuotedBook("border-styles.xlsx") + " 'Sheet1!A0:B2'", 2,
                             "\"A0:B2\" is not a valid range address"},
                        Case{QuotedBook("border-styles.xlsx") + " 'Sheet1!XFE1:XFE2'", 2,
                             "\"XFE1:XFE2\" is not a valid range address"},
                        Case{QuotedBook("border-styles.xlsx") + " 'Sheet1!A1:B2:C3'", 2,
                             "\"A1:B2:C3\" is not a valid range address"}}) {
    SCOPED_TRACE(c.arguments);
    const ScenarioOutcome run = RunPlace(c.arguments, "place-wrong");
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
}

}  // namespace

namespace {

// Options chosen in the sheet opened from Excel's ribbon during a create are the ones the table
// is drawn with.
TEST(ScenarioTest, OptionsChosenInTheSheetDuringACreateDrawTheTable) {
  const ScenarioOutcome run = RunScenarioFile("options-before-create.scenario", "options-before-create");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(run.TranscriptHolds("no answer planned")) << run.output;
  EXPECT_FALSE(run.TranscriptHolds("no dialog came")) << run.output;
  EXPECT_FALSE(run.TranscriptHolds("has no control")) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  const LevelHandle grid = run.drawing->GetLevelCache().GetLevelByName(L"Grid");
  ASSERT_TRUE(grid.IsValid());
  // Thin borders go on their own level, in colour 3 of the drawing, with the weight typed.
  std::size_t thin = 0;
  std::size_t otherOnGrid = 0;
  for (const auto& child : tables[0]->children) {
    if (child->type != LINE_ELM && child->type != LINE_STRING_ELM) continue;
    if (child->symbology.level != grid.GetLevelId()) continue;
    if (child->symbology.color == 3 && child->symbology.weight == 5)
      ++thin;
    else if (child->symbology.color != 3)
      ++otherOnGrid;
  }
  EXPECT_GT(thin, 3u);
  EXPECT_EQ(otherOnGrid, 0u);
  // The first two columns are 30 and 45 master units wide: lines start or end at those edges.
  const double uorPerMaster = 10000.0;
  bool edgeA = false;
  bool edgeB = false;
  for (const auto& child : tables[0]->children) {
    for (const DPoint3d& point : child->points) {
      edgeA = edgeA || std::abs(point.x - 30 * uorPerMaster) < 1;
      edgeB = edgeB || std::abs(point.x - 75 * uorPerMaster) < 1;
    }
  }
  EXPECT_TRUE(edgeA);
  EXPECT_TRUE(edgeB);
  EXPECT_EQ(run.RegistryDword("Software\\Norvo\\TessarineMS", "BorderThinWeight"), 5);
}

}  // namespace

namespace {

std::int32_t Int32At(const std::vector<byte>& bytes, std::size_t offset) {
  std::int32_t value = 0;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

// A weight typed beyond what an element holds and a colour that names no entry of the colour
// table are drawn, in the table placed and in its update, as the heaviest weight and by level,
// and nothing is refused on the way.
TEST(ScenarioTest, WeightsAndColoursBeyondTheTablesArePlacedAndUpdated) {
  const ScenarioOutcome run =
      RunScenarioFile("options-beyond-the-tables.scenario", "options-beyond-the-tables");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(run.TranscriptHolds("no answer planned")) << run.output;
  EXPECT_FALSE(run.TranscriptHolds("cannot be used")) << run.output;
  EXPECT_FALSE(run.TranscriptHolds("corrupted")) << run.output;
  EXPECT_TRUE(run.TranscriptHolds("Done!")) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  constexpr UInt32 kByLevel = 0xFFFFFFFF;
  std::size_t thinBorders = 0, regularTexts = 0, heavier = 0;
  for (const auto& child : tables[0]->children) {
    const bool heaviest = child->symbology.weight == 31 && child->symbology.color == kByLevel;
    if (child->type == LINE_ELM && heaviest) ++thinBorders;
    if ((child->type == TEXT_ELM || child->type == TEXT_NODE_ELM) && heaviest) ++regularTexts;
    if (child->symbology.weight > 31 && child->symbology.weight != kByLevel) ++heavier;
  }
  EXPECT_GT(thinBorders, 3u);
  EXPECT_GT(regularTexts, 3u);
  EXPECT_EQ(heavier, 0u);
  // The table keeps the options as they were set, for the next edit or update.
  const XAttribute* block1 = TableAttribute(*tables[0], 1);
  ASSERT_NE(block1, nullptr);
  ASSERT_EQ(block1->data.size(), kBlock1Size);
  EXPECT_EQ(Int32At(block1->data, 64), 40);   // thin border weight
  EXPECT_EQ(Int32At(block1->data, 76), 40);   // regular text weight
  EXPECT_EQ(Int32At(block1->data, 84), 300);  // thin border colour
  EXPECT_EQ(Int32At(block1->data, 96), 300);  // regular text colour
}

// A rotation typed in the options sheet (6e307 degrees), then one kept in the registry (1e308
// degrees): each table is placed, turned by what its angle leaves of a whole turn.
TEST(ScenarioTest, AnyFiniteRotationTypedTurnsTheTable) {
  const ScenarioOutcome run = RunScenarioFile("create-rotation-typed.scenario", "create-rotation-typed");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(run.TranscriptHolds("refused")) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 2u);
  // 6e307 and 1e308 are 272 and 296 degrees past a whole number of turns.
  const double degrees[] = {272, 296};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(degrees[i]);
    const double radians = degrees[i] * 3.1415926535897922 / 180.0;
    EXPECT_NEAR(tables[i]->cellTransform->form3d[0][0], std::cos(radians), 1e-9);
    EXPECT_NEAR(tables[i]->cellTransform->form3d[1][0], std::sin(radians), 1e-9);
  }
}

// A control of a property page is found by what it shows, as the user finds it on the page.
TEST(ScenarioTest, AScaleChosenByNameOnAnOptionsPageDrawsTheTable) {
  const ScenarioOutcome run = RunScenarioFile("options-scale-by-name.scenario", "options-scale-by-name");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.RegistryDword("Software\\Norvo\\TessarineMS", "CellScaleOpt"), 1);
  // 1:100 is the twelfth scale of the list.
  EXPECT_EQ(run.RegistryDword("Software\\Norvo\\TessarineMS", "CellScaleIndex"), 11);
  EXPECT_EQ(run.Tables().size(), 1u);
}

// An option file saved from the sheet and loaded back into it gives its options to the next table.
TEST(ScenarioTest, AnOptionFileSavedAndLoadedBackDrawsTheTable) {
  const ScenarioOutcome run = RunScenarioFile("options-file-round-trip.scenario", "options-file-round-trip");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(run.TranscriptHolds("no answer planned")) << run.output;
  EXPECT_TRUE(std::filesystem::exists(run.home / "thin-seven.opt"));
  EXPECT_EQ(run.RegistryDword("Software\\Norvo\\TessarineMS", "BorderThinWeight"), 7);
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  const auto heavy = std::count_if(tables[0]->children.begin(), tables[0]->children.end(),
                                   [](const auto& child) { return child->symbology.weight == 7; });
  EXPECT_GT(heavy, 3);
}

}  // namespace

namespace {

// The option template NORVO_TS_OPT names, switched on, captions the sheet and draws the next table.
TEST(ScenarioTest, TheOptionTemplateSwitchedOnDrawsTheTable) {
  const ScenarioOutcome run = RunScenarioFile("options-template.scenario", "options-template");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(run.TranscriptHolds("no answer planned")) << run.output;
  EXPECT_TRUE(run.TranscriptHolds("Dialog: Options - template.opt"));
  EXPECT_EQ(run.RegistryDword("Software\\Norvo\\TessarineMS\\AutoOptions", "BorderThinWeight"), 9);
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  const auto thin = std::count_if(tables[0]->children.begin(), tables[0]->children.end(),
                                  [](const auto& child) { return child->symbology.weight == 9; });
  EXPECT_GT(thin, 3);
}

}  // namespace
