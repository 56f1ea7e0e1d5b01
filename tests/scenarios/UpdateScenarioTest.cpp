// The update and edit of placed tables through the real tessarine-sim: a changed workbook redrawn
// in place, an import that breaks off keeping the old drawing byte for byte, the update when a
// design file is opened again with the automatic update on, and edits cancelled, refused or left
// for another command.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <optional>
#include <vector>

#include "DgnPlatform/CellHeaderHandler.h"
#include "DgnPlatform/DgnFileJson.h"
#include "DgnPlatform/TextBlock.h"
#include "Mstn/ISessionMgr.h"
#include "scenarios/ScenarioRun.h"
#include "support/FreshSimHome.h"

namespace {

using namespace Bentley::DgnPlatform;
using tessarine::test::FileBytes;
using tessarine::test::Holds;
using tessarine::test::LinkField;
using tessarine::test::LinkFieldOf;
using tessarine::test::RunScenarioFile;
using tessarine::test::ScenarioOutcome;
using tessarine::test::TableAttribute;
using tessarine::test::TextsOf;

// The drawing a scenario saved under placed/ before it updated the one table it holds.
struct PlacedDrawing {
  std::unique_ptr<DgnFile> file;
  const MSElementDescr* table = nullptr;  // null when the file or its one table is not there
  std::string error;
};

PlacedDrawing LoadPlaced(const ScenarioOutcome& run) {
  PlacedDrawing placed;
  Bentley::WString error;
  placed.file = DgnFileJson::Load(run.home / "placed" / "drawing.dgn.json", error);
  if (!placed.file) {
    placed.error = "the placed drawing cannot be read";
    return placed;
  }
  const auto elements = placed.file->GetDefaultModel()->GetElements();
  if (elements.size() != 1) {
    placed.error = "the placed drawing holds " + std::to_string(elements.size()) + " elements";
    return placed;
  }
  placed.table = elements.front()->GetElementDescrCP();
  return placed;
}

// The logical name of a raster: the table's element id and the process's raster counter, in
// upper-case hexadecimal, joined by "_".
std::wstring RasterName(ElementId table, unsigned counter) {
  wchar_t name[40];
  std::swprintf(name, 40, L"%llX_%X", static_cast<unsigned long long>(table), counter);
  return name;
}

std::vector<std::wstring> RasterNames(const ScenarioOutcome& run) {
  std::vector<std::wstring> names;
  for (const auto& raster : run.drawing->GetDefaultModel()->GetRasters()) names.push_back(raster.logicalName);
  std::sort(names.begin(), names.end());
  return names;
}

std::size_t TranscriptCount(const ScenarioOutcome& run, const std::string& fragment) {
  return static_cast<std::size_t>(
      std::count_if(run.transcript.begin(), run.transcript.end(),
                    [&](const auto& line) { return line.find(fragment) != std::string::npos; }));
}

// The index of the first transcript line holding the fragment; the transcript's size when none does.
std::size_t LineOf(const ScenarioOutcome& run, const std::string& fragment) {
  const auto found = std::find_if(run.transcript.begin(), run.transcript.end(),
                                  [&](const auto& line) { return line.find(fragment) != std::string::npos; });
  return static_cast<std::size_t>(found - run.transcript.begin());
}

// Little-endian bytes at an offset.
void PutLe(std::vector<Bentley::byte>& bytes, std::size_t at, std::uint64_t value, int width) {
  for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<Bentley::byte>(value >> (8 * i));
}
void PutText(std::vector<Bentley::byte>& bytes, std::size_t at, const std::u16string& text) {
  for (char16_t unit : text) {
    PutLe(bytes, at, unit, 2);
    at += 2;
  }
}

// Stored block 1 with the defaults every new table has, built from the block's published layout.
std::vector<Bentley::byte> DefaultBlock1() {
  std::vector<Bentley::byte> block(24752, 0);
  PutLe(block, 0, 3, 4);  // version
  for (std::size_t flag : {4, 6, 7}) block[flag] = 1;
  for (std::size_t scale : {8, 16, 24, 32}) PutLe(block, scale, std::bit_cast<std::uint64_t>(1.0), 8);
  PutLe(block, 40, std::bit_cast<std::uint64_t>(0.9), 8);
  for (std::size_t one : {48, 52, 56, 104, 108}) PutLe(block, one, 1, 4);
  PutLe(block, 68, 2, 4);
  PutLe(block, 72, 4, 4);
  PutLe(block, 76, 0xFFFFFFFF, 4);
  PutLe(block, 80, 0xFFFFFFFF, 4);
  PutLe(block, 112, 255, 4);
  return block;
}

// A drawing holding one table cell linked to the workbook, Sheet1, $A$1:$B$2, whose stored block 1
// is the one given, in a model with the units of resolution given (else those of a new drawing);
// saved at the path, which TESSARINE_OPENED_DESIGN names for the scenario.
void SaveLinkedDrawing(const std::u16string& workbook, const std::vector<Bentley::byte>& block1,
                       const std::filesystem::path& path, std::optional<double> uorPerMaster = std::nullopt) {
  Bentley::MstnPlatform::ISessionMgr::ResetSession();
  if (uorPerMaster)
    Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelP()->GetModelInfoR().SetUorPerMaster(*uorPerMaster);
  EditElementHandle cell;
  NormalCellHeaderHandler::CreateCellElement(cell, L"Cell_Tessarine", Bentley::DPoint3d{},
                                             Bentley::RotMatrix{}, false,
                                             *Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelRefP());
  NormalCellHeaderHandler::AddChildComplete(cell);
  std::vector<Bentley::byte> link(tessarine::test::kLinkRecordSize, 0);
  PutText(link, 0, workbook);
  PutText(link, 522, u"Sheet1");
  PutText(link, 1044, u"$A$1:$B$2");
  const std::vector<Bentley::byte> block2(19608, 0);
  const XAttributeHandlerId handler(3900, 0);
  cell.ScheduleWriteXAttribute(handler, 0, link.size(), link.data());
  cell.ScheduleWriteXAttribute(handler, 1, block1.size(), block1.data());
  cell.ScheduleWriteXAttribute(handler, 3, block2.size(), block2.data());
  ASSERT_EQ(cell.AddToModel(), Bentley::SUCCESS);
  Bentley::WString why;
  ASSERT_EQ(DgnFileJson::Save(*Bentley::MstnPlatform::ISessionMgr::GetActiveDgnFile(), path, why),
            Bentley::SUCCESS);
  setenv("TESSARINE_OPENED_DESIGN", path.c_str(), 1);
}

TEST(UpdateScenarioTest, UpdateAllKeepsATableWhoseStoredOptionsNoTableCanHaveAndSaysSo) {
  struct Case {
    const char* name;
    void (*spoil)(std::vector<Bentley::byte>&);
  };
  const Case cases[] = {
      {"nan-scale", [](auto& block) { PutLe(block, 8, std::bit_cast<std::uint64_t>(std::nan("")), 8); }},
      {"wide-columns",
       [](auto& block) {
         PutLe(block, 56, 2, 4);  // the column widths of the options replace Excel's
         PutText(block, 16550, u"1e9");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Bentley::byte> block1 = DefaultBlock1();
    c.spoil(block1);
    SaveLinkedDrawing(u"C:\\Data\\Book.xlsx", block1,
                      tessarine::test::SimHome() / (std::string("corrupt-") + c.name + ".dgn.json"));
    const ScenarioOutcome run =
        RunScenarioFile("update-corrupt-options.scenario", std::string("update-corrupt-") + c.name);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto tables = run.Tables();
    ASSERT_EQ(tables.size(), 1u);
    const XAttribute* stored = TableAttribute(*tables[0], 1);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->data, block1);
    EXPECT_EQ(TranscriptCount(run, "The properties of the table corrupted."), 1u) << run.output;
  }
}

TEST(UpdateScenarioTest, ADrawingWhoseUnitsCannotDrawIsRefusedWhenOpened) {
  for (double uorPerMaster : {0.0, -10000.0}) {
    SCOPED_TRACE(uorPerMaster);
    const std::filesystem::path path = tessarine::test::SimHome() / "units.dgn.json";
    SaveLinkedDrawing(u"C:\\Data\\Book.xlsx", DefaultBlock1(), path, uorPerMaster);
    const auto before = FileBytes(path);
    const ScenarioOutcome run = RunScenarioFile("design-open-bad-units.scenario", "design-open-bad-units");
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("models[0].units.uorPerMaster: not a positive finite number"),
              std::string::npos)
        << run.output;
    EXPECT_FALSE(run.TranscriptHolds("Done!"));
    EXPECT_EQ(FileBytes(path), before);
  }
}

TEST(UpdateScenarioTest, UpdateAllTellsOfAWorkbookWhosePathIsNowAFolder) {
  const std::filesystem::path folder = tessarine::test::SimHome() / "Now a folder.xlsx";
  std::filesystem::create_directories(folder);
  SaveLinkedDrawing(folder.u16string(), DefaultBlock1(), tessarine::test::SimHome() / "folder-link.dgn.json");
  const ScenarioOutcome run = RunScenarioFile("update-all-folder.scenario", "update-all-folder");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(TranscriptCount(run, "Unable to update. " + folder.string() + " is a folder, not a workbook."),
            1u)
      << run.output;
  EXPECT_EQ(TranscriptCount(run, "Excel starts"), 0u);
}

TEST(UpdateScenarioTest, UpdateAllRedrawsTheChangedCellAtTheOldPlace) {
  const ScenarioOutcome run = RunScenarioFile("update-all.scenario", "update-all");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  const std::vector<std::wstring> texts = TextsOf(*tables[0]);
  EXPECT_TRUE(Holds(texts, L"after"));
  EXPECT_TRUE(Holds(texts, L"kept"));
  EXPECT_FALSE(Holds(texts, L"before"));
  const double uor = run.drawing->GetDefaultModel()->GetModelInfo().GetUorPerMaster();
  EXPECT_DOUBLE_EQ(tables[0]->cellTransform->form3d[0][3], 30 * uor);
  EXPECT_DOUBLE_EQ(tables[0]->cellTransform->form3d[1][3], 40 * uor);
  EXPECT_DOUBLE_EQ(tables[0]->cellTransform->form3d[0][0], 1.0);
  // The new cell keeps its link: the same workbook, sheet and range.
  const XAttribute* link = TableAttribute(*tables[0], 0);
  ASSERT_NE(link, nullptr);
  EXPECT_NE(LinkFieldOf(link->data, LinkField::kWorkbook).find(L"Book1.xlsx"), std::wstring::npos);
  EXPECT_EQ(LinkFieldOf(link->data, LinkField::kWorksheet), L"Sheet1");
  EXPECT_EQ(LinkFieldOf(link->data, LinkField::kRange), L"$A$1:$B$1");
  EXPECT_EQ(TranscriptCount(run, "MicroStation message: Done!"), 1u) << run.output;
}

// A table drawn with its picture only holds no element of its own: its picture, attached once the
// cell is placed, is what the update redraws. The new cell takes the old one's place and its
// picture replaces the old raster.
TEST(UpdateScenarioTest, UpdateAllRedrawsATableOfAPictureOnly) {
  const ScenarioOutcome run =
      RunScenarioFile("update-all-pictures-only.scenario", "update-all-pictures-only");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(run.TranscriptHolds("could not be drawn")) << run.output;
  EXPECT_EQ(TranscriptCount(run, "MicroStation message: Done!"), 1u) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_TRUE(tables[0]->children.empty());
  // The placed table had raster 0; its replacement has the next one, under its own id.
  EXPECT_EQ(RasterNames(run), std::vector<std::wstring>{RasterName(tables[0]->elementId, 1)});
}

TEST(UpdateScenarioTest, UpdateAllTellsOfAMissingWorkbookAndUpdatesTheOtherTable) {
  const ScenarioOutcome run = RunScenarioFile("update-all-missing-workbook.scenario", "update-all-missing");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 2u);
  // The table of the missing workbook stays where it was; the updated one is added after it.
  EXPECT_TRUE(Holds(TextsOf(*tables[0]), L"gone"));
  EXPECT_TRUE(Holds(TextsOf(*tables[1]), L"THIN"));
  const double uor = run.drawing->GetDefaultModel()->GetModelInfo().GetUorPerMaster();
  EXPECT_DOUBLE_EQ(tables[0]->cellTransform->form3d[0][3], 100 * uor);
  EXPECT_DOUBLE_EQ(tables[1]->cellTransform->form3d[0][3], 0.0);
  EXPECT_TRUE(run.TranscriptHolds("Unable to update. Cannot find "));
  EXPECT_EQ(TranscriptCount(run, "MicroStation message: Done!"), 1u);
  EXPECT_FALSE(run.TranscriptHolds("no answer planned")) << run.output;
}

TEST(UpdateScenarioTest, AnUpdateFromADamagedWorkbookKeepsTheTable) {
  const ScenarioOutcome run = RunScenarioFile("update-damaged-workbook.scenario", "update-damaged");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_TRUE(Holds(TextsOf(*tables[0]), L"before"));
  const double uor = run.drawing->GetDefaultModel()->GetModelInfo().GetUorPerMaster();
  EXPECT_DOUBLE_EQ(tables[0]->cellTransform->form3d[0][3], 30 * uor);
  EXPECT_FALSE(run.TranscriptHolds("no answer planned")) << run.output;
}

TEST(UpdateScenarioTest, UpdateAllWithoutLinkedTablesStartsNoExcelAndShowsNothing) {
  const ScenarioOutcome run =
      RunScenarioFile("update-all-nothing-linked.scenario", "update-all-nothing-linked");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_TRUE(Holds(TextsOf(*tables[0]), L"unlinked"));
  // Excel started only for placing the table; the update showed nothing after its key-in.
  EXPECT_EQ(TranscriptCount(run, "Excel: Excel starts"), 1u) << run.output;
  ASSERT_FALSE(run.transcript.empty());
  EXPECT_EQ(run.transcript.back(), "MicroStation: the user keys in TESSARINE UPDATE ALL") << run.output;
}

TEST(UpdateScenarioTest, ThePickedTableIsUpdatedOnAccept) {
  const ScenarioOutcome run = RunScenarioFile("update-picked.scenario", "update-picked");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_TRUE(Holds(TextsOf(*tables[0]), L"after"));
  EXPECT_FALSE(Holds(TextsOf(*tables[0]), L"before"));
  EXPECT_TRUE(run.TranscriptHolds("MicroStation message: Select 1 tables."));
  EXPECT_EQ(TranscriptCount(run, "MicroStation message: Done!"), 1u);
}

TEST(UpdateScenarioTest, TablesPickedWithCtrlAreAllUpdatedOnAccept) {
  const ScenarioOutcome run = RunScenarioFile("update-picked-ctrl.scenario", "update-picked-ctrl");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 2u);
  // Both were replaced, in the order they were picked.
  EXPECT_TRUE(Holds(TextsOf(*tables[0]), L"THIN"));
  EXPECT_TRUE(Holds(TextsOf(*tables[1]), L"after"));
  EXPECT_EQ(TranscriptCount(run, "MicroStation message: Done!"), 2u);
  EXPECT_EQ(run.RegistryDword("Software\\Norvo\\TessarineMS", "AutoUpdateAll"), 0);
  EXPECT_FALSE(run.TranscriptHolds("no answer planned")) << run.output;
}

TEST(UpdateScenarioTest, AnEditedTableIsRedrawnAtItsOldPlace) {
  const ScenarioOutcome run = RunScenarioFile("edit-table.scenario", "edit-table");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_TRUE(Holds(TextsOf(*tables[0]), L"edited"));
  EXPECT_TRUE(Holds(TextsOf(*tables[0]), L"kept"));
  const double uor = run.drawing->GetDefaultModel()->GetModelInfo().GetUorPerMaster();
  EXPECT_DOUBLE_EQ(tables[0]->cellTransform->form3d[0][3], 30 * uor);
  EXPECT_DOUBLE_EQ(tables[0]->cellTransform->form3d[1][3], 40 * uor);
  EXPECT_FALSE(run.TranscriptHolds("no answer planned")) << run.output;
}

// A child of a table drawn as another is: of the same kind, symbology, outline, fill and pattern,
// and with runs of text that look the same (font, size, style, colour).
void ExpectDrawnAlike(const MSElementDescr& drawn, const MSElementDescr& expected) {
  EXPECT_EQ(drawn.type, expected.type);
  EXPECT_EQ(drawn.symbology, expected.symbology);
  EXPECT_EQ(drawn.fillColor, expected.fillColor);
  EXPECT_EQ(static_cast<bool>(drawn.pattern), static_cast<bool>(expected.pattern));
  ASSERT_EQ(drawn.points.size(), expected.points.size());
  for (std::size_t i = 0; i < drawn.points.size(); ++i) {
    EXPECT_DOUBLE_EQ(drawn.points[i].x, expected.points[i].x);
    EXPECT_DOUBLE_EQ(drawn.points[i].y, expected.points[i].y);
  }
  ASSERT_EQ(static_cast<bool>(drawn.textBlock), static_cast<bool>(expected.textBlock));
  if (!drawn.textBlock) return;
  const auto& paragraphs = drawn.textBlock->GetParagraphs();
  const auto& expectedParagraphs = expected.textBlock->GetParagraphs();
  ASSERT_EQ(paragraphs.size(), expectedParagraphs.size());
  for (std::size_t p = 0; p < paragraphs.size(); ++p) {
    ASSERT_EQ(paragraphs[p].nodes.size(), expectedParagraphs[p].nodes.size());
    for (std::size_t n = 0; n < paragraphs[p].nodes.size(); ++n)
      EXPECT_TRUE(paragraphs[p].nodes[n].properties == expectedParagraphs[p].nodes[n].properties)
          << drawn.textBlock->ToString();
  }
}

// The door schedule edited in Excel and saved there, then updated: Excel wrote the edited width and
// the total that adds it into the workbook's own file and kept the rest, so the table is drawn as it
// was placed, with its fonts, fills, merged areas and number formats, but for those two texts.
TEST(UpdateScenarioTest, ATableUpdatedFromAWorkbookSavedInExcelKeepsItsFormats) {
  const ScenarioOutcome run = RunScenarioFile("edit-save-update.scenario", "edit-save-update");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const PlacedDrawing placed = LoadPlaced(run);
  ASSERT_NE(placed.table, nullptr) << placed.error;
  const MSElementDescr& old = *placed.table;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  std::vector<std::wstring> texts = TextsOf(old);
  ASSERT_TRUE(Holds(texts, L"1.20 m"));
  ASSERT_TRUE(Holds(texts, L"3.90 m"));
  std::replace(texts.begin(), texts.end(), std::wstring(L"1.20 m"), std::wstring(L"1.25 m"));
  std::replace(texts.begin(), texts.end(), std::wstring(L"3.90 m"), std::wstring(L"3.95 m"));
  EXPECT_EQ(TextsOf(*tables[0]), texts);
  ASSERT_EQ(tables[0]->children.size(), old.children.size());
  for (std::size_t i = 0; i < old.children.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectDrawnAlike(*tables[0]->children[i], *old.children[i]);
  }
}

// The cell scale of the options is part of a placed table's scale; an edit and an update take it
// out before drawing multiplies it in again, so neither changes the table's size.
TEST(UpdateScenarioTest, EditAndUpdateKeepTheSizeOfATablePlacedWithACellScale) {
  const ScenarioOutcome run = RunScenarioFile("edit-scaled-table.scenario", "edit-scaled-table");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  Bentley::WString error;
  const auto edited = DgnFileJson::Load(run.home / "edited.dgn.json", error);
  ASSERT_NE(edited, nullptr);
  for (const DgnFile* drawing : {edited.get(), run.drawing.get()}) {
    std::vector<MSElementDescrCP> tables;
    for (const ElementRefP element : drawing->GetDefaultModel()->GetElements())
      if (element->GetElementType() == CELL_HEADER_ELM) tables.push_back(element->GetElementDescrCP());
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_DOUBLE_EQ(tables[0]->cellTransform->form3d[0][0], 2.0);
    EXPECT_DOUBLE_EQ(tables[0]->cellTransform->form3d[1][1], 2.0);
  }
  ASSERT_EQ(run.Tables().size(), 1u);
  EXPECT_TRUE(Holds(TextsOf(*run.Tables()[0]), L"edited"));
}

TEST(UpdateScenarioTest, AnEditCancelledInExcelKeepsTheTableAndTheNextEditIsAccepted) {
  const ScenarioOutcome run = RunScenarioFile("edit-cancelled.scenario", "edit-cancelled");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_TRUE(Holds(TextsOf(*tables[0]), L"before"));
  // Only the pick made while the second edit ran was refused.
  EXPECT_EQ(TranscriptCount(run, "Waiting for editing tessarine ..."), 1u) << run.output;
}

TEST(UpdateScenarioTest, EditingATableWhoseWorkbookIsGoneTellsSoEachTimeAndStartsNothing) {
  const ScenarioOutcome run = RunScenarioFile("edit-missing-workbook.scenario", "edit-missing-workbook");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_TRUE(Holds(TextsOf(*tables[0]), L"gone"));
  EXPECT_EQ(TranscriptCount(run, "[warning] Norvo Tessarine: Unable to update. Cannot find "), 2u)
      << run.output;
  // Excel started only for placing the table.
  EXPECT_EQ(TranscriptCount(run, "Excel: Excel starts"), 1u) << run.output;
}

// The edit tool, replaced by another command while its session runs, is no longer the one the
// session ends when Excel closes (ending a tool that is gone brings MicroStation down); its session
// ends all the same, when Excel closes or when the edited table has been redrawn.
TEST(UpdateScenarioTest, AnEditLeftForAnotherCommandEndsItsSessionAndTheNextEditRuns) {
  const ScenarioOutcome run = RunScenarioFile("edit-tool-replaced.scenario", "edit-tool-replaced");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(TextsOf(*tables[0]), std::vector<std::wstring>{L"after"});
}

// The range of a whole sheet, stored on the table, is read again by the update as far as the
// sheet's used range: the same cells, borders and texts are drawn again.
TEST(UpdateScenarioTest, AnUpdateOfAWholeSheetRedrawsTheTableAsPlaced) {
  const ScenarioOutcome run = RunScenarioFile("update-whole-sheet.scenario", "update-whole-sheet");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const PlacedDrawing placed = LoadPlaced(run);
  ASSERT_NE(placed.table, nullptr) << placed.error;
  const MSElementDescr& old = *placed.table;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0]->children.size(), old.children.size());
  EXPECT_EQ(TextsOf(*tables[0]), TextsOf(old));
  EXPECT_TRUE(Holds(TextsOf(*tables[0]), L"DASHED"));
}

TEST(UpdateScenarioTest, AnImportThatBreaksOffKeepsTheOldTableAndItsRasters) {
  const ScenarioOutcome run = RunScenarioFile("update-import-fails.scenario", "update-import-fails");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The drawing, saved by the user just before the update, is the same byte for byte, and so are
  // the pictures its rasters show.
  const std::filesystem::path placed = run.home / "placed";
  EXPECT_EQ(FileBytes(run.home / "out" / "drawing.dgn.json"), FileBytes(placed / "drawing.dgn.json"));
  const std::filesystem::path pictures = run.home / "Documents" / "Tessarine Pictures";
  const std::string prefix = "drawing-objects_";
  for (const std::string picture : {"Graphic 5.png", "pic 4.jpg"}) {
    SCOPED_TRACE(picture);
    const std::string kept = FileBytes(placed / picture);
    EXPECT_FALSE(kept.empty());
    EXPECT_EQ(FileBytes(pictures / (prefix + picture)), kept);
  }
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  // The first table of the run, with the first two rasters of the process.
  EXPECT_EQ(RasterNames(run), (std::vector<std::wstring>{RasterName(tables[0]->elementId, 0),
                                                         RasterName(tables[0]->elementId, 1)}));
  EXPECT_TRUE(Holds(TextsOf(*tables[0]), L"Text box test"));
  EXPECT_TRUE(run.TranscriptHolds("MicroStation error: Cannot import "));
  EXPECT_TRUE(run.TranscriptHolds("drawing-objects.xlsx[Sheet1]. Unknown Error."));
  // "Done!" follows the per-table failure, once.
  EXPECT_EQ(TranscriptCount(run, "MicroStation message: Done!"), 1u);
  EXPECT_LT(LineOf(run, "MicroStation error: Cannot import "), LineOf(run, "MicroStation message: Done!"));
}

TEST(UpdateScenarioTest, OpeningTheDesignFileWithAutoUpdateOnRedrawsTheTableWithNewRasters) {
  const ScenarioOutcome run = RunScenarioFile("update-on-open.scenario", "update-on-open");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto tables = run.Tables();
  ASSERT_EQ(tables.size(), 1u);
  // The old table had rasters 0 and 1; the new one has the next two, under its own id.
  EXPECT_EQ(RasterNames(run), (std::vector<std::wstring>{RasterName(tables[0]->elementId, 2),
                                                         RasterName(tables[0]->elementId, 3)}));
  EXPECT_TRUE(run.TranscriptHolds("Auto-Update is enabled."));
  EXPECT_EQ(TranscriptCount(run, "Preparing for table update..."), 1u);
  const double uor = run.drawing->GetDefaultModel()->GetModelInfo().GetUorPerMaster();
  EXPECT_DOUBLE_EQ(tables[0]->cellTransform->form3d[0][3], 30 * uor);
}

}  // namespace
