// What the reader builds from a workbook is bounded, not only the bytes of its parts: a cell holds
// at most Excel's 32,767 characters, and a workbook whose parts or cells would take more memory
// than the reader's budget is refused.
#include <excelsim/XlsxReader.h>
#include <gtest/gtest.h>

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

// A font's name is a Windows face name, 31 characters at most.
TEST(XlsxReadBounds, AFontNameKeepsAFaceNamesLength) {
  const std::string name(40, 'F');
  LoadResult result =
      LoadXlsx(WritePackage("font.xlsx", OneSheetPackage(Cells(R"(<c r="A1" t="s"><v>0</v></c>)", 1),
                                                         "<si><r><rPr><rFont val=\"" + name +
                                                             "\"/></rPr><t>x</t></r></si>"))
                   .wstring());
  ASSERT_TRUE(result.workbook);
  const Cell* cell = result.workbook->Sheet(0).FindCell(1, 1);
  ASSERT_NE(cell, nullptr);
  ASSERT_EQ(cell->runs.size(), 1u);
  EXPECT_EQ(cell->runs[0].font.name, std::wstring(31, L'F'));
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
      // 300 cell formats showing one number format of 30,000 characters: each holds its own copy.
      {"one long number format in many formats",
       OneSheetPackage("<sheetData/>", "",
                       R"(<numFmts><numFmt numFmtId="164" formatCode=")" + std::string(30000, '0') +
                           R"("/></numFmts><cellXfs>)" + Repeat(R"(<xf numFmtId="164"/>)", 300) +
                           "</cellXfs>")},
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
      // 300 rules of a conditional format, each copying one format of a 30,000-character code.
      {"rules copying a long format",
       OneSheetPackage(
           R"(<sheetData/><conditionalFormatting sqref="A1">)" +
               Repeat(R"(<cfRule type="expression" dxfId="0" priority="1"><formula>TRUE</formula></cfRule>)",
                      300) +
               "</conditionalFormatting>",
           "",
           R"(<dxfs><dxf><numFmt numFmtId="200" formatCode=")" + std::string(30000, '0') +
               R"("/></dxf></dxfs>)")},
      // A conditional format over 120,000 ranges of three characters each.
      {"ranges of a conditional format",
       OneSheetPackage(R"(<sheetData/><conditionalFormatting sqref=")" + Repeat("A1 ", 120000) +
                       R"("><cfRule type="expression" priority="1"><formula>TRUE</formula></cfRule>)"
                       "</conditionalFormatting>")},
      // 2,000 merges of nearly the whole sheet, each indexed by hundreds of blocks.
      {"one area merged many times",
       OneSheetPackage("<sheetData/><mergeCells>" + Repeat(R"(<mergeCell ref="B2:XFC1048575"/>)", 2000) +
                       "</mergeCells>")},
      // 30,000 column entries of one column each.
      {"many column entries",
       [] {
         std::string cols;
         for (int i = 0; i < 30000; ++i)
           cols += R"(<col min=")" + std::to_string(i % 16384 + 1) + R"(" max=")" +
                   std::to_string(i % 16384 + 1) + R"(" width="9"/>)";
         return OneSheetPackage("<cols>" + cols + "</cols><sheetData/>");
       }()},
      // 150 authors of 30,000 characters each, named by no note.
      {"many long authors",
       OneSheetWithPart("<sheetData/>", "comments", "comments1.xml",
                        R"(<comments xmlns="m"><authors>)" +
                            Repeat("<author>" + std::string(30000, 'a') + "</author>", 150) +
                            "</authors><commentList/></comments>")},
      // A drawn box whose text is 100 runs of 30,000 characters.
      {"one box of long text",
       OneSheetWithPart(
           R"(<sheetData/><drawing r:id="rId1"/>)", "drawing", "drawings/drawing1.xml",
           R"(<xdr:wsDr xmlns:xdr="d" xmlns:a="a"><xdr:absoluteAnchor><xdr:pos x="0" y="0"/>)"
           R"(<xdr:ext cx="127000" cy="127000"/><xdr:sp><xdr:nvSpPr><xdr:cNvPr id="2" name="Box"/></xdr:nvSpPr>)"
           R"(<xdr:spPr/><xdr:txBody><a:p>)" +
               Repeat("<a:r><a:t>" + std::string(30000, 't') + "</a:t></a:r>", 100) +
               "</a:p></xdr:txBody></xdr:sp><xdr:clientData/></xdr:absoluteAnchor></xdr:wsDr>")},
      {"many sheets",
       [] {
         test::Parts parts = OneSheetPackage("<sheetData/>");
         const std::string one = R"(<sheet name="Data" sheetId="1" r:id="rId1"/>)";
         std::string& workbook = parts["xl/workbook.xml"];
         workbook.replace(workbook.find(one), one.size(), Repeat(one, 30000));
         return parts;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = WritePackage("inflating.xlsx", c.parts).wstring();
    EXPECT_TRUE(LoadXlsx(path).workbook);
    LoadResult refused = LoadXlsx(path, kSmallBudget);
    EXPECT_FALSE(refused.workbook);
    EXPECT_EQ(refused.error, L"the workbook needs more than 16 MB to open");
    EXPECT_TRUE(refused.beyondBudget);
  }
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
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadResult result = LoadXlsx(WritePackage("half.xlsx", c.parts).wstring(), kBudget);
    EXPECT_TRUE(result.workbook) << std::string(result.error.begin(), result.error.end());
    if (result.workbook) {
      EXPECT_EQ(result.workbook->SheetCount(), c.sheets);
    }
  }
}

}  // namespace
}  // namespace excelsim
