// A workbook read from a file is saved back into its own package: the changed cells are written
// where they stand, keeping their styles, and every other part and byte stays as it was.
#include <excelsim/XlsxReader.h>
#include <excelsim/XlsxWriter.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "XlsxFixture.h"
#include "support/FreshSimHome.h"

namespace excelsim {
namespace {

namespace fs = std::filesystem;
using test::OneSheetPackage;
using test::Parts;
using test::WritePackage;

// The one save time stamped on every edited workbook; kSavedText is the same instant in the text
// that the core properties are expected to hold, and reopened workbooks must report kSaved back
// through LastSaved.
constexpr std::int64_t kSaved = 1700049600;  // 2023-11-15 12:00:00 UTC
constexpr const char* kSavedText = "2023-11-15T12:00:00Z";
// The leading space lets this be appended straight after an element name such as "<worksheet" or
// "<calcChain", giving that root the default spreadsheet namespace.
constexpr const char* kMainNamespace =
    R"( xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";

// One archive member as libzip reports it: the uncompressed bytes, plus the CRC and compressed
// size. Comparing all three shows that a part was carried over unchanged, not just that it decodes
// to the same text.
struct Entry {
  std::string name;
  std::string bytes;
  std::uint32_t crc = 0;
  std::uint64_t storedSize = 0;
};

// The entries of a zip archive in its order, read whole.
std::vector<Entry> Entries(const std::string& archive) {
  // On any failure this returns what it has gathered so far, after recording a test failure, so
  // callers compare against an empty or short list instead of crashing.
  std::vector<Entry> entries;
  zip_error_t error;
  zip_error_init(&error);
  // The buffer source does not copy or free the archive string (freep is 0), so `archive` must
  // outlive `zip`, which it does because both end inside this call.
  zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
  zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  zip_error_fini(&error);
  if (!zip) {
    // When opening fails the caller still owns the source and frees it. On success the archive
    // owns it and zip_discard releases it.
    if (source) zip_source_free(source);
    ADD_FAILURE() << "not a zip archive";
    return entries;
  }
  // Entries are read by index, so the vector keeps the archive's order; the first test relies on
  // that to check that parts keep their places.
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
    zip_stat_t stat;
    zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &stat);
    // bytes is sized to the uncompressed size up front so zip_fread can fill it in place.
    // storedSize takes comp_size, the compressed size.
    Entry entry{stat.name, std::string(stat.size, '\0'), stat.crc, stat.comp_size};
    zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
    // A short read is reported under the entry's name, but the entry is still added with whatever
    // bytes it holds.
    EXPECT_EQ(zip_fread(file, entry.bytes.data(), stat.size), static_cast<zip_int64_t>(stat.size))
        << stat.name;
    zip_fclose(file);
    entries.push_back(std::move(entry));
  }
  // The archive was opened read-only, so it is discarded rather than closed, and nothing is
  // written back.
  zip_discard(zip);
  return entries;
}

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads the whole file as raw bytes through the default end-of-stream iterator; an unopenable
  // path yields an empty string.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Returns the uncompressed bytes of the first entry with that name, or nullopt when there is none.
// The calculation-chain test uses that to check that a part was dropped.
std::optional<std::string> Part(const std::string& archive, const std::string& name) {
  for (Entry& entry : Entries(archive))
    if (entry.name == name) return std::move(entry.bytes);
  return std::nullopt;
}

// A failed load records its wide error text, copied character by character into a narrow string,
// and returns a null workbook so callers can ASSERT on it.
std::unique_ptr<Workbook> Load(const fs::path& path) {
  LoadResult result = LoadXlsx(path.wstring());
  EXPECT_TRUE(result.workbook) << std::string(result.error.begin(), result.error.end());
  return std::move(result.workbook);
}

// The workbook of the file changed by `edit` and saved back into the file's package, as of kSaved.
std::optional<std::string> SaveEdited(const fs::path& file, const std::function<void(Worksheet&)>& edit) {
  // The workbook is loaded afresh on each call, so the edit always applies to what the file holds
  // at that moment.
  auto book = Load(file);
  if (!book) return std::nullopt;
  edit(book->Sheet(0));
  // The time is set before saving so the core properties get kSaved, not the clock, and the tests
  // can compare exact text.
  book->SetLastSaved(kSaved);
  // Yields the saved package's bytes, or nullopt when SaveIntoPackage declines to write it back.
  return SaveIntoPackage(*book, file.wstring());
}

// A saved package written to a file of its own and read.
std::unique_ptr<Workbook> Reopened(const std::string& package, const std::string& name) {
  // One fixed name per test, reused across loop iterations; the trunc flag overwrites the earlier
  // case's file.
  const fs::path path = tessarine::test::SimHome() / name;
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before Load reads it.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << package;
  return Load(path);
}

// Replaces the first occurrence only. A missing `from` fails the test and leaves the text
// unchanged, so the comparison that follows shows the difference.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The door schedule with door D-202 widened and the note of D-204 rewritten: the sheet part changes
// in those two cells alone, and the package gains core properties that say when it was saved;
// every other part is the same, down to its compressed bytes, in the same order. Read again, the
// schedule keeps every cell's format (fonts, fills, borders, number formats), its merged areas, its
// column widths and its picture.
TEST(XlsxWriter, TheExampleKeepsEveryPartButTheChangedCells) {
  const fs::path file = tessarine::test::SimHome() / "Doors.xlsx";
  // The example is copied into the sim home so the save works on a copy, never on the file in the
  // source tree.
  fs::copy_file(fs::path(TESSARINE_SOURCE_DIR) / "examples" / "example.xlsx", file);
  // The bytes are taken before the edit, as the baseline for every per-part comparison below.
  const std::string original = FileBytes(file);
  const auto saved = SaveEdited(file, [](Worksheet& sheet) {
    // SetValue takes row then column, so (4, 2) is cell B4 and (6, 5) is E6, the two cells whose
    // XML is rewritten below.
    sheet.SetValue(4, 2, CellValue::Number(1.25));
    sheet.SetValue(6, 5, CellValue::Text(L"Kick plate, both faces"));
  });
  ASSERT_TRUE(saved);

  const std::vector<Entry> before = Entries(original), after = Entries(*saved);
  // Exactly one part is added, the core properties; no part of the original is removed.
  ASSERT_EQ(after.size(), before.size() + 1);
  // Parts are compared position by position, so a reordered or renamed part fails here even if its
  // content matches.
  for (std::size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(before[i].name);
    ASSERT_EQ(after[i].name, before[i].name);
    const std::string& name = before[i].name;
    // These three parts are meant to change and are checked by content below. Every other part
    // must match in bytes, CRC and compressed size, including the shared-string table, which still
    // holds E6's old string.
    if (name == "xl/worksheets/sheet1.xml" || name == "[Content_Types].xml" || name == "_rels/.rels")
      continue;
    EXPECT_EQ(after[i].bytes, before[i].bytes);
    EXPECT_EQ(after[i].crc, before[i].crc);
    EXPECT_EQ(after[i].storedSize, before[i].storedSize);
  }
  // Unlike Part, this returns an empty string for a missing entry, so a missing part shows as a
  // content mismatch.
  const auto part = [&](const std::vector<Entry>& entries, const std::string& name) {
    for (const Entry& entry : entries)
      if (entry.name == name) return entry.bytes;
    return std::string();
  };
  // The expected sheet is the original with two cells swapped. B4 keeps s="4" and gets 1.25 for
  // 1.2. E6 keeps s="8" but turns from shared string 16 into an inline string, so the
  // shared-string table need not change.
  EXPECT_EQ(
      part(after, "xl/worksheets/sheet1.xml"),
      Replaced(
          Replaced(part(before, "xl/worksheets/sheet1.xml"), R"(<c r="B4" s="4"><v>1.2</v></c>)",
                   R"(<c r="B4" s="4"><v>1.25</v></c>)"),
          R"(<c r="E6" s="8" t="s"><v>16</v></c>)",
          R"(<c r="E6" s="8" t="inlineStr"><is><t xml:space="preserve">Kick plate, both faces</t></is></c>)"));
  // The core-properties override is appended just before the closing tag, leaving every existing
  // entry as it was.
  EXPECT_EQ(
      part(after, "[Content_Types].xml"),
      Replaced(part(before, "[Content_Types].xml"), "</Types>",
               R"(<Override PartName="/docProps/core.xml" )"
               R"(ContentType="application/vnd.openxmlformats-package.core-properties+xml"/></Types>)"));
  // The root relationships gain rId2, pointing at the new core part, again appended at the end.
  EXPECT_EQ(
      part(after, "_rels/.rels"),
      Replaced(
          part(before, "_rels/.rels"), "</Relationships>",
          R"(<Relationship Id="rId2" )"
          R"(Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" )"
          R"(Target="docProps/core.xml"/></Relationships>)"));
  // The new core part comes after every original part.
  EXPECT_EQ(after.back().name, "docProps/core.xml");

  // The file on disk is loaded again and compared with the saved package, written to a separate
  // file and read back.
  const auto was = Load(file);
  const auto now = Reopened(*saved, "Doors-saved.xlsx");
  ASSERT_TRUE(was && now);
  EXPECT_EQ(now->LastSaved(), kSaved);
  const Worksheet& oldSheet = was->Sheet(0);
  const Worksheet& newSheet = now->Sheet(0);
  // B4 keeps style 4, whose number format turns 1.25 into "1.25 m", so the displayed text shows
  // that the style survived the rewrite.
  EXPECT_EQ(newSheet.Text(4, 2), L"1.25 m");
  EXPECT_EQ(newSheet.Text(6, 5), L"Kick plate, both faces");
  EXPECT_EQ(newSheet.FindCell(4, 2)->formatIndex, 4u);
  EXPECT_EQ(newSheet.FindCell(6, 5)->formatIndex, 8u);
  // Rows 1 to 11 and columns A to E are checked. Formats are compared for every cell, while text
  // and character runs are compared only for cells that were not edited.
  for (long row = 1; row <= 11; ++row)
    for (long column = 1; column <= 5; ++column) {
      SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
      EXPECT_EQ(newSheet.FormatOf(row, column), oldSheet.FormatOf(row, column));
      const bool edited = (row == 4 && column == 2) || (row == 6 && column == 5);
      if (!edited) {
        EXPECT_EQ(newSheet.Text(row, column), oldSheet.Text(row, column));
        EXPECT_EQ(newSheet.CharacterRuns(row, column), oldSheet.CharacterRuns(row, column));
      }
    }
  // Merged areas, column widths in pixels and picture bytes come from parts the save copies
  // through, so they must read back the same.
  EXPECT_EQ(newSheet.Merges(), oldSheet.Merges());
  for (long column = 1; column <= 5; ++column)
    EXPECT_EQ(newSheet.ColumnPixels(column), oldSheet.ColumnPixels(column));
  ASSERT_EQ(newSheet.Shapes().size(), oldSheet.Shapes().size());
  for (std::size_t i = 0; i < oldSheet.Shapes().size(); ++i)
    EXPECT_EQ(newSheet.Shapes()[i].imageBytes, oldSheet.Shapes()[i].imageBytes);
}

// sheetData is the inner XML the one-sheet package is built from, and edit is applied to the
// loaded workbook. expected is the full sheetData the saved sheet part must hold inside its
// worksheet root.
struct CellCase {
  const char* name;
  std::string sheetData;
  std::function<void(Worksheet&)> edit;
  std::string expected;  // the sheet data after the save
};

// Each change is written where the reader finds the cell, and nothing else of the sheet changes.
TEST(XlsxWriter, ChangedCellsAreWrittenWhereTheyStand) {
  // The lambda captures by value, so each edit keeps its own row, column and value after `number`
  // returns.
  const auto number = [](long row, long column, double value) {
    return [=](Worksheet& sheet) { sheet.SetValue(row, column, CellValue::Number(value)); };
  };
  // Row 1 has a styled A1, no B1 and a shared-string C1. That gives cases an existing styled cell,
  // a gap at B1 and an end of row after C1.
  const std::string row1 =
      R"(<row r="1" spans="1:3"><c r="A1" s="3"><v>5</v></c><c r="C1" t="s"><v>0</v></c></row>)";
  // Some cases hinge on the reader's rules. Cells without r attributes are found by position. A5
  // inside row 1 is ignored, so A1 is new and goes at the row's end. Comments and CDATA are
  // skipped as markup. In text, "\r" becomes _x000D_ and \x01 becomes _x0001_, and the underscore
  // of a literal "_x0041_" becomes _x005F_ so it is not read back as "A". The incomplete "_x00" is
  // left as it is.
  const std::vector<CellCase> cases = {
      {"a number keeps its style", "<sheetData>" + row1 + "</sheetData>", number(1, 1, 7.5),
       R"(<sheetData><row r="1" spans="1:3"><c r="A1" s="3"><v>7.5</v></c><c r="C1" t="s"><v>0</v></c></row></sheetData>)"},
      {"a text stands in its cell", "<sheetData>" + row1 + "</sheetData>",
       [](Worksheet& sheet) { sheet.SetValue(1, 1, CellValue::Text(L"a<b & \"c\"")); },
       R"(<sheetData><row r="1" spans="1:3"><c r="A1" s="3" t="inlineStr"><is><t xml:space="preserve">)"
       R"(a&lt;b &amp; &quot;c&quot;</t></is></c><c r="C1" t="s"><v>0</v></c></row></sheetData>)"},
      {"an emptied cell keeps its style", "<sheetData>" + row1 + "</sheetData>",
       [](Worksheet& sheet) { sheet.SetValue(1, 1, CellValue{}); },
       R"(<sheetData><row r="1" spans="1:3"><c r="A1" s="3"/><c r="C1" t="s"><v>0</v></c></row></sheetData>)"},
      {"truth values and errors", "<sheetData>" + row1 + "</sheetData>",
       [](Worksheet& sheet) {
         // A truth value is written as t="b" with 1.
         sheet.SetValue(1, 1, CellValue::Boolean(true));
         // An error is written as t="e" with its display text, replacing C1's shared-string type.
         sheet.SetValue(1, 3, CellValue::Error(CellError::Div0));
       },
       R"(<sheetData><row r="1" spans="1:3"><c r="A1" s="3" t="b"><v>1</v></c>)"
       R"(<c r="C1" t="e"><v>#DIV/0!</v></c></row></sheetData>)"},
      {"a new cell goes in column order", "<sheetData>" + row1 + "</sheetData>", number(1, 2, 2),
       R"(<sheetData><row r="1" spans="1:3"><c r="A1" s="3"><v>5</v></c><c r="B1"><v>2</v></c>)"
       R"(<c r="C1" t="s"><v>0</v></c></row></sheetData>)"},
      {"a new cell at the end of its row", "<sheetData>" + row1 + "</sheetData>", number(1, 4, 4),
       R"(<sheetData><row r="1" spans="1:3"><c r="A1" s="3"><v>5</v></c><c r="C1" t="s"><v>0</v></c>)"
       R"(<c r="D1"><v>4</v></c></row></sheetData>)"},
      {"a new cell in a row of no cells", R"(<sheetData><row r="2" ht="30" customHeight="1"/></sheetData>)",
       number(2, 2, 2),
       R"(<sheetData><row r="2" ht="30" customHeight="1"><c r="B2"><v>2</v></c></row></sheetData>)"},
      {"new rows in row order",
       R"(<sheetData><row r="1"><c r="A1"><v>1</v></c></row><row r="4"><c r="A4"><v>4</v></c></row></sheetData>)",
       [](Worksheet& sheet) {
         // The rows are set out of order (3, then 2, then 9), but each new row must land in row
         // order: 2 and 3 between 1 and 4, and 9 after 4.
         sheet.SetValue(3, 2, CellValue::Number(3));
         sheet.SetValue(2, 1, CellValue::Number(2));
         sheet.SetValue(9, 1, CellValue::Number(9));
       },
       R"(<sheetData><row r="1"><c r="A1"><v>1</v></c></row><row r="2"><c r="A2"><v>2</v></c></row>)"
       R"(<row r="3"><c r="B3"><v>3</v></c></row><row r="4"><c r="A4"><v>4</v></c></row>)"
       R"(<row r="9"><c r="A9"><v>9</v></c></row></sheetData>)"},
      {"a sheet of no cells", "<sheetData/>", number(1, 1, 1),
       R"(<sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData>)"},
      {"rows and cells found by their order",
       R"(<sheetData><row><c><v>1</v></c><c><v>2</v></c></row><row><c><v>3</v></c></row></sheetData>)",
       number(2, 1, 30),
       R"(<sheetData><row><c><v>1</v></c><c><v>2</v></c></row><row><c><v>30</v></c></row></sheetData>)"},
      {"a cell of another row is passed over, as the reader does",
       R"(<sheetData><row r="1"><c r="A5"><v>5</v></c></row></sheetData>)", number(1, 1, 1),
       R"(<sheetData><row r="1"><c r="A5"><v>5</v></c><c r="A1"><v>1</v></c></row></sheetData>)"},
      {"markup in comments and character data is no cell",
       R"(<sheetData><!-- <row r="1"><c r="A1"> --><row r="1"><c r="A1"><is><t><![CDATA[<c r="B1">]]></t></is></c></row></sheetData>)",
       number(1, 1, 1),
       R"(<sheetData><!-- <row r="1"><c r="A1"> --><row r="1"><c r="A1"><v>1</v></c></row></sheetData>)"},
      {"a prefixed namespace",
       R"(<x:sheetData xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:row r="1"><x:c r="A1"><x:v>1</x:v></x:c></x:row></x:sheetData>)",
       [](Worksheet& sheet) {
         // The edited cell and the new row 2 must reuse the sheet's x: prefix, or they would fall
         // outside the spreadsheet namespace.
         sheet.SetValue(1, 1, CellValue::Text(L"one"));
         sheet.SetValue(2, 1, CellValue::Number(2));
       },
       R"(<x:sheetData xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:row r="1">)"
       R"(<x:c r="A1" t="inlineStr"><x:is><x:t xml:space="preserve">one</x:t></x:is></x:c></x:row>)"
       R"(<x:row r="2"><x:c r="A2"><x:v>2</x:v></x:c></x:row></x:sheetData>)"},
      {"a formula computed again keeps its element",
       R"(<sheetData><row r="1"><c r="B1" s="2"><f aca="false">A1*2</f><v>4</v></c></row></sheetData>)",
       [](Worksheet& sheet) { sheet.SetFormula(1, 2, L"A1*2", CellValue::Number(6)); },
       R"(<sheetData><row r="1"><c r="B1" s="2"><f aca="false">A1*2</f><v>6</v></c></row></sheetData>)"},
      {"a shared formula computed again keeps its range",
       R"(<sheetData><row r="1"><c r="B1"><f t="shared" ref="B1:B2" si="0">A1*2</f><v>4</v></c></row>)"
       R"(<row r="2"><c r="B2"><f t="shared" si="0"/><v>6</v></c></row></sheetData>)",
       [](Worksheet& sheet) { sheet.SetFormula(1, 2, L"A1*2", CellValue::Number(8)); },
       R"(<sheetData><row r="1"><c r="B1"><f t="shared" ref="B1:B2" si="0">A1*2</f><v>8</v></c></row>)"
       R"(<row r="2"><c r="B2"><f t="shared" si="0"/><v>6</v></c></row></sheetData>)"},
      {"a value typed over a formula replaces it",
       R"(<sheetData><row r="1"><c r="B1" s="2"><f>A1*2</f><v>4</v></c></row></sheetData>)", number(1, 2, 5),
       R"(<sheetData><row r="1"><c r="B1" s="2"><v>5</v></c></row></sheetData>)"},
      {"a text XML cannot hold as it is", "<sheetData/>",
       [](Worksheet& sheet) { sheet.SetValue(1, 1, CellValue::Text(L"a\r\nb\x01 _x0041_ _x00")); },
       R"(<sheetData><row r="1"><c r="A1" t="inlineStr"><is><t xml:space="preserve">)"
       "a_x000D_\nb_x0001_ _x005F_x0041_ _x00</t></is></c></row></sheetData>"},
  };
  // Each case rebuilds cells.xlsx from its own sheet data, so no case sees another's save.
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = WritePackage("cells.xlsx", OneSheetPackage(c.sheetData));
    // A second copy of the workbook gets the same edit. It stands for what the save should hold
    // when read back, independent of the copy SaveEdited loads and saves.
    auto model = Load(file);
    ASSERT_TRUE(model);
    c.edit(model->Sheet(0));
    const auto saved = SaveEdited(file, c.edit);
    ASSERT_TRUE(saved);
    // The expected part assumes the package's sheet is just the sheetData inside a worksheet root
    // carrying the default namespace.
    EXPECT_EQ(Part(*saved, "xl/worksheets/sheet1.xml"),
              std::string("<worksheet") + kMainNamespace + ">" + c.expected + "</worksheet>");
    // Read again, the sheet holds what the workbook held.
    const auto reopened = Reopened(*saved, "cells-saved.xlsx");
    ASSERT_TRUE(reopened);
    // Every cell of the edited model must read back with the same value and formula. Extra cells
    // in the reopened sheet are not checked here.
    for (const auto& [position, cell] : model->Sheet(0).Cells()) {
      const Cell* read = reopened->Sheet(0).FindCell(position.first, position.second);
      ASSERT_TRUE(read) << position.first << "," << position.second;
      EXPECT_EQ(read->value, cell.value) << position.first << "," << position.second;
      EXPECT_EQ(read->formula, cell.formula) << position.first << "," << position.second;
    }
  }
}

// A formula taken away leaves the workbook's calculation chain out, with its relationship and its
// content type, as Excel rebuilds it; a formula's value computed again keeps it.
TEST(XlsxWriter, TheCalculationChainGoesWithAFormulaTakenAway) {
  Parts parts = OneSheetPackage(
      R"(<sheetData><row r="1"><c r="A1"><v>2</v></c><c r="B1"><f>A1*2</f><v>4</v></c></row></sheetData>)");
  // The chain is linked from the workbook's relationships under rId9 and declared in the content
  // types, so removing it takes changes in three parts.
  const std::string chainRelationship =
      R"(<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain" Target="calcChain.xml"/>)";
  parts["xl/_rels/workbook.xml.rels"] = Replaced(parts["xl/_rels/workbook.xml.rels"], "</Relationships>",
                                                 chainRelationship + "</Relationships>");
  parts["xl/calcChain.xml"] =
      std::string("<calcChain") + kMainNamespace + R"(><c r="B1" i="1"/></calcChain>)";
  // The content types are replaced by a minimal set: the xml default and the chain override.
  const std::string types =
      R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
      R"(<Default Extension="xml" ContentType="application/xml"/>)"
      R"(<Override PartName="/xl/calcChain.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml"/>)"
      R"(</Types>)";
  parts["[Content_Types].xml"] = types;
  const fs::path file = WritePackage("chain.xlsx", parts);

  // Setting B1's formula again with a new value keeps the formula, so the chain part and its
  // relationship must stay byte for byte.
  const auto recomputed =
      SaveEdited(file, [](Worksheet& sheet) { sheet.SetFormula(1, 2, L"A1*2", CellValue::Number(6)); });
  ASSERT_TRUE(recomputed);
  EXPECT_EQ(Part(*recomputed, "xl/calcChain.xml"), parts["xl/calcChain.xml"]);
  EXPECT_EQ(Part(*recomputed, "xl/_rels/workbook.xml.rels"), parts["xl/_rels/workbook.xml.rels"]);

  // A plain value typed over B1 leaves no formula in the sheet. The chain part, its relationship
  // and its override must all go, while the core override is still added.
  const auto typedOver =
      SaveEdited(file, [](Worksheet& sheet) { sheet.SetValue(1, 2, CellValue::Number(5)); });
  ASSERT_TRUE(typedOver);
  EXPECT_FALSE(Part(*typedOver, "xl/calcChain.xml"));
  EXPECT_EQ(Part(*typedOver, "xl/_rels/workbook.xml.rels"),
            Replaced(parts["xl/_rels/workbook.xml.rels"], chainRelationship, ""));
  EXPECT_EQ(
      Part(*typedOver, "[Content_Types].xml"),
      Replaced(
          Replaced(
              types,
              R"(<Override PartName="/xl/calcChain.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml"/>)",
              ""),
          "</Types>",
          R"(<Override PartName="/docProps/core.xml" ContentType="application/vnd.openxmlformats-package.core-properties+xml"/></Types>)"));
}

// The core properties say when the workbook was saved: their modified date alone changes, or is
// added to them.
TEST(XlsxWriter, TheCorePropertiesTakeTheTimeOfTheSave) {
  // The opening declares the cp, dc, dcterms and xsi prefixes on the root and holds a creator
  // element, which every case expects to be kept unchanged.
  const std::string open =
      R"(<?xml version="1.0"?><cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" )"
      R"(xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" )"
      R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><dc:creator>Ann</dc:creator>)";
  const std::string close = "</cp:coreProperties>";
  struct Case {
    const char* name;
    std::string core, expected;
  } cases[] = {
      {"a date",
       open + R"(<dcterms:modified xsi:type="dcterms:W3CDTF">2015-04-07T18:27:48Z</dcterms:modified>)" +
           close,
       open + R"(<dcterms:modified xsi:type="dcterms:W3CDTF">)" + kSavedText + "</dcterms:modified>" + close},
      {"an empty date", open + R"(<dcterms:modified xsi:type="dcterms:W3CDTF"/>)" + close,
       open + R"(<dcterms:modified xsi:type="dcterms:W3CDTF">)" + kSavedText + "</dcterms:modified>" + close},
      {"no date", open + close,
       open +
           R"(<dcterms:modified xmlns:dcterms="http://purl.org/dc/terms/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:type="dcterms:W3CDTF">)" +
           kSavedText + "</dcterms:modified>" + close},
  };
  // The three cases cover each form the modified date can take: text replaced, an empty element
  // filled in, and a missing element appended with its own namespace declarations.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parts parts = OneSheetPackage(R"(<sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData>)");
    // The package already links the core part, so the save must reuse it and leave the root
    // relationships as they are.
    parts["_rels/.rels"] = Replaced(
        parts["_rels/.rels"], "</Relationships>",
        R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target="docProps/core.xml"/></Relationships>)");
    parts["docProps/core.xml"] = c.core;
    const fs::path file = WritePackage("core.xlsx", parts);
    const auto saved = SaveEdited(file, [](Worksheet& sheet) { sheet.SetValue(1, 1, CellValue::Number(2)); });
    ASSERT_TRUE(saved);
    EXPECT_EQ(Part(*saved, "docProps/core.xml"), c.expected);
    EXPECT_EQ(Part(*saved, "_rels/.rels"), parts["_rels/.rels"]);
    const auto reopened = Reopened(*saved, "core-saved.xlsx");
    ASSERT_TRUE(reopened);
    // Reading the saved core part back must give the same instant, checking both directions of the
    // date's text form.
    EXPECT_EQ(reopened->LastSaved(), kSaved);
  }
}

// A package that cannot be written back whole is not saved: a part that does not read to its end
// (damaged on the disk, and of no use to the reader), a sheet in an encoding the cells cannot be
// written into, a file that now holds another workbook, or a change that would take its formula
// from the first cell of a shared formula, which its other cells read theirs from.
TEST(XlsxWriter, APackageThatCannotBeWrittenBackWholeIsNotSaved) {
  const std::string cells = R"(<sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData>)";
  const auto typeA1 = [](Worksheet& sheet) { sheet.SetValue(1, 1, CellValue::Number(2)); };
  {
    SCOPED_TRACE("a damaged part");
    Parts parts = OneSheetPackage(cells);
    // A small app.xml is added so its checksum can be damaged. It is not a part the edit touches,
    // which shows that any unreadable part stops the save.
    parts["docProps/app.xml"] = "<Properties><Application>Excel</Application></Properties>";
    const fs::path file = WritePackage("damaged.xlsx", parts);
    ASSERT_TRUE(test::DamageCheckSum(file, "docProps/app.xml"));
    EXPECT_FALSE(SaveEdited(file, typeA1));
  }
  {
    SCOPED_TRACE("a sheet in UTF-16");
    Parts parts = OneSheetPackage("");
    const std::string sheet = std::string("<worksheet") + kMainNamespace + ">" + cells + "</worksheet>";
    // A little-endian byte-order mark followed by each ASCII character and a zero byte, which is
    // the UTF-16LE form of the same sheet.
    std::string utf16 = "\xFF\xFE";
    for (char c : sheet) utf16 += {c, '\0'};
    parts["xl/worksheets/sheet1.xml"] = utf16;
    const fs::path file = WritePackage("utf16.xlsx", parts);
    EXPECT_FALSE(SaveEdited(file, typeA1));
  }
  {
    SCOPED_TRACE("another workbook");
    const fs::path file = WritePackage("replaced.xlsx", OneSheetPackage(cells));
    // The workbook is loaded first, then the file is overwritten with a workbook whose sheet is
    // named Other. SaveIntoPackage is called directly because SaveEdited would reload the new
    // file.
    auto book = Load(file);
    ASSERT_TRUE(book);
    Parts other = OneSheetPackage(cells);
    other["xl/workbook.xml"] = Replaced(other["xl/workbook.xml"], R"(name="Data")", R"(name="Other")");
    WritePackage("replaced.xlsx", other);
    typeA1(book->Sheet(0));
    EXPECT_FALSE(SaveIntoPackage(*book, file.wstring()));
  }
  {
    SCOPED_TRACE("the first cell of a shared formula");
    const fs::path file = WritePackage(
        "shared.xlsx",
        OneSheetPackage(
            R"(<sheetData><row r="1"><c r="B1"><f t="shared" ref="B1:B2" si="0">A1*2</f><v>4</v></c></row>)"
            R"(<row r="2"><c r="B2"><f t="shared" si="0"/><v>6</v></c></row></sheetData>)"));
    // B1 holds the shared formula's text and range, so typing over it is refused, because B2 takes
    // its formula from B1.
    EXPECT_FALSE(SaveEdited(file, [](Worksheet& sheet) { sheet.SetValue(1, 2, CellValue::Number(5)); }));
    // Its other cells may take a value of their own.
    EXPECT_TRUE(SaveEdited(file, [](Worksheet& sheet) { sheet.SetValue(2, 2, CellValue::Number(5)); }));
  }
}

}  // namespace
}  // namespace excelsim
