// What the reader builds from a workbook is bounded, not only the bytes of its parts: texts are cut
// where Excel cuts them, and a workbook whose reading would hold more memory than the reader's
// budget, all that the reading thread allocates counted, is refused with Excel's message and
// leaves nothing held.
#include <excelsim/XlsxReader.h>
#include <gtest/gtest.h>
#include <standin/AllocationTally.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "XlsxFixture.h"

namespace excelsim {
namespace {

using test::OneSheetPackage;
using test::WritePackage;

std::string Repeat(const std::string& piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

std::string Cells(const std::string& cell, size_t count) {
  return "<sheetData><row r=\"1\">" + Repeat(cell, count) + "</row></sheetData>";
}

TEST(XlsxReadBounds, ACellKeepsAtMostExcelsCharacters) {
  const std::wstring full(32767, L'a');
  const std::string longText(40000, 'a');
  const struct {
    const char* name;
    std::string cell, strings;
    std::wstring expected;
    long secondRunLength;  // -1: the text has no runs
  } cases[] = {
      {"shared", R"(<c r="A1" t="s"><v>0</v></c>)", "<si><t>" + longText + "</t></si>", full, -1},
      {"inline", R"(<c r="A1" t="inlineStr"><is><t>)" + longText + "</t></is></c>", "", full, -1},
      {"formula result", R"(<c r="A1" t="str"><v>)" + longText + "</v></c>", "", full, -1},
      {"escaped", R"(<c r="A1" t="s"><v>0</v></c>)", "<si><t>" + Repeat("_x0061_", 40000) + "</t></si>", full,
       -1},
      // A character outside the basic plane counts two: the pair is not split.
      {"pair at the end", R"(<c r="A1" t="s"><v>0</v></c>)",
       "<si><t>" + std::string(32766, 'a') + "\xF0\x9F\x98\x80</t></si>", std::wstring(32766, L'a'), -1},
      {"exactly", R"(<c r="A1" t="s"><v>0</v></c>)", "<si><t>" + std::string(32767, 'a') + "</t></si>", full,
       -1},
      // Runs: the one crossing the limit is cut, those beyond it go.
      {"runs", R"(<c r="A1" t="s"><v>0</v></c>)",
       "<si>" + Repeat("<r><rPr><b/></rPr><t>" + std::string(20000, 'a') + "</t></r>", 3) + "</si>", full,
       32767 - 20000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadResult result =
        LoadXlsx(WritePackage("long.xlsx", OneSheetPackage(Cells(c.cell, 1), c.strings)).wstring());
    ASSERT_TRUE(result.workbook);
    const Cell* cell = result.workbook->Sheet(0).FindCell(1, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->value, CellValue::Text(c.expected));
    if (c.secondRunLength < 0) continue;
    ASSERT_EQ(cell->runs.size(), 2u);
    EXPECT_EQ(cell->runs[1].start, 20000);
    EXPECT_EQ(cell->runs[1].length, c.secondRunLength);
  }
}

// A one-sheet package whose sheet has one part of its own: its relationship's type ("comments",
// "drawing"), and its name below xl/.
test::Parts OneSheetWithPart(const std::string& sheetData, const std::string& type, const std::string& part,
                             const std::string& content) {
  test::Parts parts = OneSheetPackage(sheetData);
  parts["xl/worksheets/_rels/sheet1.xml.rels"] =
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
      R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/)" +
      type + R"(" Target="../)" + part + R"("/></Relationships>)";
  parts["xl/" + part] = content;
  return parts;
}

// A one-sheet package with a drawing whose one object is the given one.
test::Parts OneDrawingObject(const std::string& object) {
  return OneSheetWithPart(R"(<sheetData/><drawing r:id="rId1"/>)", "drawing", "drawings/drawing1.xml",
                          R"(<xdr:wsDr xmlns:xdr="d" xmlns:a="a"><xdr:absoluteAnchor><xdr:pos x="0" y="0"/>)"
                          R"(<xdr:ext cx="127000" cy="127000"/>)" +
                              object + "<xdr:clientData/></xdr:absoluteAnchor></xdr:wsDr>");
}

// A text box whose paragraph has its own bullet and run typefaces, and `runs` runs in them.
std::string TextBox(const std::string& typeface, size_t runs) {
  return R"(<xdr:sp><xdr:nvSpPr><xdr:cNvPr id="2" name="Box"/></xdr:nvSpPr><xdr:spPr/><xdr:txBody><a:p><a:pPr>)"
         R"(<a:buFont typeface=")" +
         typeface + R"("/><a:defRPr><a:latin typeface=")" + typeface + R"("/></a:defRPr></a:pPr>)" +
         Repeat("<a:r><a:t>x</a:t></a:r>", runs) + "</a:p></xdr:txBody></xdr:sp>";
}

// A group of `members` shapes.
std::string Group(size_t members) {
  return R"(<xdr:grpSp><xdr:nvGrpSpPr><xdr:cNvPr id="1" name="Group"/></xdr:nvGrpSpPr><xdr:grpSpPr/>)" +
         Repeat("<xdr:sp/>", members) + "</xdr:grpSp>";
}

// A sheet part that declares Latin-1 past its first 200 bytes, with `count` elements of a character
// that Latin-1 gives one byte and UTF-8 two.
std::string Latin1Sheet(size_t count) {
  return R"(<?xml version="1.0")" + std::string(300, ' ') + R"(encoding="ISO-8859-1"?>)" +
         R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
         R"(<row r="1"><c r="A1" t="inlineStr"><is><t>caf)"
         "\xE9"
         R"(</t></is></c></row></sheetData><extLst>)" +
         Repeat("<ext uri=\"\xE9\xE9\xE9\xE9\xE9\xE9\"/>", count) + "</extLst></worksheet>";
}

// What a test holds of its own beside what the reader holds: the path, the result and its message.
constexpr std::size_t kMargin = 64u << 10;

// The reading is refused with Excel's message, holding no more than the budget at any time and
// nothing after it. A first reading makes what the reader keeps for good, its tables of names.
void ExpectRefusedWithin(const std::wstring& path, std::size_t budget) {
  LoadXlsx(path, budget);
  standin::AllocationTally tally;
  {
    LoadResult refused = LoadXlsx(path, budget);
    EXPECT_FALSE(refused.workbook);
    EXPECT_EQ(refused.error,
              L"Excel cannot complete this task with available resources. Choose less data or close other "
              L"applications.");
    EXPECT_TRUE(refused.beyondBudget);
  }
  EXPECT_LE(tally.Peak(), budget + kMargin);
  EXPECT_EQ(tally.Held(), 0u);
}

// Each workbook is small as a file and opens within a generous budget; within a small one it is
// refused, and refused whole.
TEST(XlsxReadBounds, AWorkbookThatOutgrowsTheBudgetIsRefused) {
  constexpr std::size_t kSmallBudget = 16u << 20;
  const struct {
    const char* name;
    test::Parts parts;
  } cases[] = {
      // 300 cells showing one shared string of 32,767 characters: each holds its own copy.
      {"one long string in many cells", OneSheetPackage(Cells(R"(<c t="s"><v>0</v></c>)", 300),
                                                        "<si><t>" + std::string(32767, 'x') + "</t></si>")},
      // Shared strings of a few bytes each, many times more as parsed nodes than as bytes.
      {"many short strings", OneSheetPackage("<sheetData/>", Repeat("<si><t>x</t></si>", 100000))},
      {"many cells", OneSheetPackage(Cells("<c><v>1</v></c>", 100000))},
      // 300 notes by one author whose name is 30,000 characters long.
      {"one long author on many notes",
       [] {
         std::string notes;
         for (int row = 1; row <= 300; ++row)
           notes += R"(<comment ref="A)" + std::to_string(row) +
                    R"(" authorId="0"><text><t>n</t></text></comment>)";
         return OneSheetWithPart("<sheetData/>", "comments", "comments1.xml",
                                 R"(<comments xmlns="m"><authors><author>)" + std::string(30000, 'a') +
                                     "</author></authors><commentList>" + notes +
                                     "</commentList></comments>");
       }()},
      // A conditional format over 600,000 ranges of three characters each.
      {"ranges of a conditional format",
       OneSheetPackage(R"(<sheetData/><conditionalFormatting sqref=")" + Repeat("A1 ", 600000) +
                       R"("><cfRule type="expression" priority="1"><formula>TRUE</formula></cfRule>)"
                       "</conditionalFormatting>")},
      // One reference of four million characters: each character widened takes four bytes.
      {"one long reference of a conditional format",
       OneSheetPackage(R"(<sheetData/><conditionalFormatting sqref=")" + std::string(4u << 20, 'A') +
                       R"("><cfRule type="expression" priority="1"><formula>TRUE</formula></cfRule>)"
                       "</conditionalFormatting>")},
      {"one long merge reference", OneSheetPackage(R"(<sheetData/><mergeCells><mergeCell ref=")" +
                                                   std::string(4u << 20, 'A') + R"("/></mergeCells>)")},
      // 2,000 merges of nearly the whole sheet, each indexed by hundreds of blocks.
      {"one area merged many times",
       OneSheetPackage("<sheetData/><mergeCells>" + Repeat(R"(<mergeCell ref="B2:XFC1048575"/>)", 2000) +
                       "</mergeCells>")},
      // 150 authors of 30,000 characters each, named by no note.
      {"many long authors",
       OneSheetWithPart("<sheetData/>", "comments", "comments1.xml",
                        R"(<comments xmlns="m"><authors>)" +
                            Repeat("<author>" + std::string(30000, 'a') + "</author>", 150) +
                            "</authors><commentList/></comments>")},
      // A drawn box whose text is 100 runs of 30,000 characters.
      {"one box of long text",
       OneDrawingObject(
           R"(<xdr:sp><xdr:nvSpPr><xdr:cNvPr id="2" name="Box"/></xdr:nvSpPr><xdr:spPr/><xdr:txBody><a:p>)" +
           Repeat("<a:r><a:t>" + std::string(30000, 't') + "</a:t></a:r>", 100) +
           "</a:p></xdr:txBody></xdr:sp>")},
      // A group of 100,000 members, each a shape of its own.
      {"a group of many members", OneDrawingObject(Group(100000))},
      {"many sheets",
       [] {
         test::Parts parts = OneSheetPackage("<sheetData/>");
         const std::string one = R"(<sheet name="Data" sheetId="1" r:id="rId1"/>)";
         std::string& workbook = parts["xl/workbook.xml"];
         workbook.replace(workbook.find(one), one.size(), Repeat(one, 30000));
         return parts;
       }()},
      // A part of 7 MB that the parser first converts to UTF-8, at twice its size.
      {"a large part in Latin-1",
       [] {
         test::Parts parts = OneSheetPackage("");
         parts["xl/worksheets/sheet1.xml"] = Latin1Sheet(400000);
         return parts;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = WritePackage("inflating.xlsx", c.parts).wstring();
    EXPECT_TRUE(LoadXlsx(path).workbook);
    ExpectRefusedWithin(path, kSmallBudget);
  }
}

// A part whose size is past what the reader takes is refused as more than there is memory for,
// not as a damaged file.
TEST(XlsxReadBounds, APartPastTheReadersCapIsRefusedForResources) {
  const auto path = WritePackage("forged.xlsx", OneSheetPackage("<sheetData/>"), true);
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The central directory's entry of the sheet: its uncompressed size, 24 bytes into it, says 3 GB.
  const std::string name = "xl/worksheets/sheet1.xml";
  size_t at = bytes.find(name);
  while (at != std::string::npos && (at < 46 || bytes.compare(at - 46, 4, "PK\x01\x02") != 0))
    at = bytes.find(name, at + 1);
  ASSERT_NE(at, std::string::npos);
  const char size[4] = {0, 0, 0, static_cast<char>(0xC0)};
  bytes.replace(at - 46 + 24, 4, size, 4);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  ExpectRefusedWithin(path.wstring(), kWorkbookReadBudget);
}

// A package of the given sheets, named Sheet1, Sheet2, ...
test::Parts SheetsPackage(const std::vector<std::string>& sheets) {
  test::Parts parts = OneSheetPackage(sheets.front());
  std::string list, rels;
  for (size_t i = 0; i < sheets.size(); ++i) {
    const std::string n = std::to_string(i + 1), id = "rIdSheet" + n;
    list += R"(<sheet name="Sheet)" + n + R"(" sheetId=")" + n + R"(" r:id=")" + id + R"("/>)";
    rels +=
        R"(<Relationship Id=")" + id +
        R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet)" +
        n + R"(.xml"/>)";
    parts["xl/worksheets/sheet" + n + ".xml"] =
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" + sheets[i] +
        "</worksheet>";
  }
  std::string& workbook = parts["xl/workbook.xml"];
  const size_t begin = workbook.find("<sheets>") + 8;
  workbook.replace(begin, workbook.find("</sheets>") - begin, list);
  std::string& workbookRels = parts["xl/_rels/workbook.xml.rels"];
  workbookRels.insert(workbookRels.find("</Relationships>"), rels);
  return parts;
}

// Scaled down from Excel's workbooks of a gigabyte: each holds, at its largest, about half the
// budget, and opens. What is freed (a part's bytes, its parsed tree) gives back what it held.
TEST(XlsxReadBounds, AWorkbookThatHoldsLessThanTheBudgetOpens) {
  constexpr std::size_t kBudget = 16u << 20;
  std::string distinctStrings, distinctCells;
  for (int i = 0; i < 80; ++i) {
    distinctStrings += "<si><t>" + std::to_string(1000 + i) + std::string(32763, 'x') + "</t></si>";
    distinctCells +=
        R"(<row r=")" + std::to_string(i + 1) + R"("><c t="s"><v>)" + std::to_string(i) + "</v></c></row>";
  }
  const std::string hundredNumbers = "<row>" + Repeat("<c><v>1</v></c>", 100) + "</row>";
  // A sheet whose parsed tree is large and builds nothing.
  const std::string largeTree = "<sheetData/><extLst>" + Repeat("<ext/>", 100000) + "</extLst>";
  const struct {
    const char* name;
    test::Parts parts;
    size_t sheets;
  } cases[] = {
      {"23,000 numbers", OneSheetPackage("<sheetData>" + Repeat(hundredNumbers, 230) + "</sheetData>"), 1},
      {"80 shared strings of 32,767 characters",
       OneSheetPackage("<sheetData>" + distinctCells + "</sheetData>", distinctStrings), 1},
      {"three large sheets read one after another", SheetsPackage({largeTree, largeTree, largeTree}), 3},
      // Each format and rule has its own copy of a number format, cut to Excel's 255 characters.
      {"300 formats of a long number format",
       OneSheetPackage("<sheetData/>", "",
                       R"(<numFmts><numFmt numFmtId="164" formatCode=")" + std::string(30000, '0') +
                           R"("/></numFmts><cellXfs>)" + Repeat(R"(<xf numFmtId="164"/>)", 300) +
                           "</cellXfs>"),
       1},
      {"300 rules of a long number format",
       OneSheetPackage(
           R"(<sheetData/><conditionalFormatting sqref="A1">)" +
               Repeat(R"(<cfRule type="expression" dxfId="0" priority="1"><formula>TRUE</formula></cfRule>)",
                      300) +
               "</conditionalFormatting>",
           "",
           R"(<dxfs><dxf><numFmt numFmtId="200" formatCode=")" + std::string(30000, '0') +
               R"("/></dxf></dxfs>)"),
       1},
      {"a conditional format over 20,000 ranges",
       OneSheetPackage(R"(<sheetData/><conditionalFormatting sqref=")" + Repeat("A1 ", 20000) +
                       R"("><cfRule type="expression" priority="1"><formula>TRUE</formula></cfRule>)"
                       "</conditionalFormatting>"),
       1},
      {"200 merges of nearly the whole sheet",
       OneSheetPackage("<sheetData/><mergeCells>" + Repeat(R"(<mergeCell ref="B2:XFC1048575"/>)", 200) +
                       "</mergeCells>"),
       1},
      // 30,000 column entries of one column each: a sheet has no more than 16,384 columns to set.
      {"30,000 column entries",
       [] {
         std::string cols;
         for (int i = 0; i < 30000; ++i)
           cols += R"(<col min=")" + std::to_string(i % 16384 + 1) + R"(" max=")" +
                   std::to_string(i % 16384 + 1) + R"(" width="9"/>)";
         return OneSheetPackage("<cols>" + cols + "</cols><sheetData/>");
       }(),
       1},
      {"a group of 10,000 members", OneDrawingObject(Group(10000)), 1},
      {"a part in Latin-1",
       [] {
         test::Parts parts = OneSheetPackage("");
         parts["xl/worksheets/sheet1.xml"] = Latin1Sheet(100000);
         return parts;
       }(),
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = WritePackage("half.xlsx", c.parts).wstring();
    standin::AllocationTally tally;
    LoadResult result = LoadXlsx(path, kBudget);
    EXPECT_TRUE(result.workbook) << std::string(result.error.begin(), result.error.end());
    EXPECT_LE(tally.Peak(), kBudget + kMargin);
    if (result.workbook) {
      EXPECT_EQ(result.workbook->SheetCount(), c.sheets);
    }
  }
}

// Texts longer than Excel keeps are cut as they are read, before they are widened: each of these
// holds four million characters, four times as many bytes widened as the budget it opens within.
TEST(XlsxReadBounds, TextsAreCutWhereExcelCutsThem) {
  constexpr std::size_t kBudget = 12u << 20;
  const std::string name(4u << 20, 'n');
  // Excel's limits: a face name of Windows' 32 characters with the closing null, sheet names,
  // number formats and defined names of 255 characters, formulas of 8,192.
  const std::wstring faceName(31, L'n'), sheetName(31, L'n'), code(255, L'n'), definedName(255, L'n'),
      formula(8192, L'n');
  using Read = std::function<std::wstring(const Workbook&)>;
  const struct {
    const char* name;
    test::Parts parts;
    Read read;
    std::wstring expected;
  } cases[] = {
      {"a font's name",
       OneSheetPackage(
           "<sheetData/>", "",
           R"(<fonts><font><name val=")" + name + R"("/></font></fonts><cellXfs><xf/></cellXfs>)"),
       [](const Workbook& book) { return book.Format(0).font.name; }, faceName},
      {"a run's font name",
       OneSheetPackage(Cells(R"(<c r="A1" t="s"><v>0</v></c>)", 1),
                       R"(<si><r><rPr><rFont val=")" + name + R"("/></rPr><t>x</t></r></si>)"),
       [](const Workbook& book) { return book.Sheet(0).FindCell(1, 1)->runs.at(0).font.name; }, faceName},
      {"a sheet's name",
       [&] {
         test::Parts parts = OneSheetPackage("<sheetData/>");
         std::string& workbook = parts["xl/workbook.xml"];
         workbook.replace(workbook.find("\"Data\""), 6, "\"" + name + "\"");
         return parts;
       }(),
       [](const Workbook& book) { return book.Sheet(0).Name(); }, sheetName},
      {"a number format's code",
       OneSheetPackage("<sheetData/>", "",
                       R"(<numFmts><numFmt numFmtId="164" formatCode=")" + name +
                           R"("/></numFmts><cellXfs><xf numFmtId="164"/></cellXfs>)"),
       [](const Workbook& book) { return book.Format(0).numberFormat; }, code},
      {"a conditional format's number format",
       OneSheetPackage(
           R"(<sheetData/><conditionalFormatting sqref="A1"><cfRule type="expression" dxfId="0" priority="1">)"
           R"(<formula>TRUE</formula></cfRule></conditionalFormatting>)",
           "", R"(<dxfs><dxf><numFmt numFmtId="200" formatCode=")" + name + R"("/></dxf></dxfs>)"),
       [](const Workbook& book) {
         return *book.Sheet(0).ConditionalFormattings().at(0).rules.at(0).format->numberFormat;
       },
       code},
      {"a defined name",
       OneSheetPackage(
           "<sheetData/>", "", "",
           R"(<definedNames><definedName name=")" + name + R"(">Data!A1</definedName></definedNames>)"),
       [](const Workbook& book) { return book.Names().at(0).name; }, definedName},
      {"a defined name's formula",
       OneSheetPackage("<sheetData/>", "", "",
                       R"(<definedNames><definedName name="N">)" + name + "</definedName></definedNames>"),
       [](const Workbook& book) { return book.Names().at(0).refersTo; }, formula},
      {"a cell's formula", OneSheetPackage(Cells(R"(<c r="A1"><f>)" + name + "</f><v>1</v></c>", 1)),
       [](const Workbook& book) { return book.Sheet(0).FindCell(1, 1)->formula; }, formula},
      {"a conditional format's formula",
       OneSheetPackage(
           R"(<sheetData/><conditionalFormatting sqref="A1"><cfRule type="expression" priority="1">)"
           "<formula>" +
           name + "</formula></cfRule></conditionalFormatting>"),
       [](const Workbook& book) {
         return book.Sheet(0).ConditionalFormattings().at(0).rules.at(0).formulas.at(0);
       },
       formula},
      {"a shape's run typeface", OneDrawingObject(TextBox(name, 1)),
       [](const Workbook& book) {
         return book.Sheet(0).Shapes().at(0).text.paragraphs.at(0).runs.at(0).font.name;
       },
       faceName},
      {"a shape's bullet typeface", OneDrawingObject(TextBox(name, 1)),
       [](const Workbook& book) { return book.Sheet(0).Shapes().at(0).text.paragraphs.at(0).bulletFont; },
       faceName},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadResult result = LoadXlsx(WritePackage("long.xlsx", c.parts).wstring(), kBudget);
    EXPECT_TRUE(result.workbook) << std::string(result.error.begin(), result.error.end());
    if (result.workbook) {
      EXPECT_EQ(c.read(*result.workbook), c.expected);
    }
  }
}

// Typefaces of a paragraph of a million characters' worth each are copied, cut, into each of its
// thousand runs.
TEST(XlsxReadBounds, ParagraphTypefacesCopiedIntoManyRunsAreCut) {
  LoadResult result = LoadXlsx(
      WritePackage("typefaces.xlsx", OneDrawingObject(TextBox(std::string(1u << 20, 'F'), 1000))).wstring(),
      16u << 20);
  ASSERT_TRUE(result.workbook);
  const auto& paragraph = result.workbook->Sheet(0).Shapes().at(0).text.paragraphs.at(0);
  ASSERT_EQ(paragraph.runs.size(), 1000u);
  EXPECT_EQ(paragraph.runs.back().font.name, std::wstring(31, L'F'));
}

}  // namespace
}  // namespace excelsim
