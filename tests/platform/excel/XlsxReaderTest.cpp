/*
 * Checks what LoadXlsx builds from packages that the fixture assembles with OneSheetPackage and
 * writes with WritePackage: the last save time, values of each cell type, rich-text runs, resolved
 * styles, sheet layout, conditional formats and strict namespaces. Each test edits the fixture's
 * map of part names to texts by adding, replacing or removing a part, or rewrites the bytes of the
 * written file, then loads it and compares what the Workbook and its Worksheet report. Failure
 * cases go through LoadResult, where a damaged or absent file must leave workbook null and error
 * non-empty. Worksheet coordinates are one-based, row first, so (1, 2) is B1.
 */
#include <excelsim/XlsxReader.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>

#include "XlsxFixture.h"

namespace excelsim {
namespace {

using test::OneSheetPackage;
using test::WritePackage;

// Loads with the default budget and reports the reader's error text if no workbook comes back; the
// check is non-fatal, so a caller can still receive null.
std::unique_ptr<Workbook> Load(const std::filesystem::path& path) {
  LoadResult result = LoadXlsx(path.wstring());
  EXPECT_TRUE(result.workbook) << std::string(result.error.begin(), result.error.end());
  return std::move(result.workbook);
}

// Excel's "Last Save Time" is the core properties' modified date: a W3C date and time, in UTC or
// with an offset. A file without one, or with one that is no date, says nothing.
TEST(XlsxReader, TheLastSaveTimeIsTheModifiedDateOfTheCoreProperties) {
  constexpr std::int64_t kSaved = 1428431268;  // 2015-04-07 18:27:48 UTC
  const std::string coreRelationship =
      R"(<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target="docProps/core.xml"/>)";
  // Each case either writes a core-properties part with an optional modified element or, with
  // corePart false, leaves the part and its relationship out.
  const struct {
    const char* name;
    const char* modified;  // null: the core properties hold no modified date
    std::optional<std::int64_t> expected;
    // Defaults to true so only the last case has to spell it out; the other cases leave the member
    // off.
    bool corePart = true;
  } cases[] = {
      {"utc", "2015-04-07T18:27:48Z", kSaved},
      {"fraction", " 2015-04-07T18:27:48.250Z ", kSaved},
      {"east", "2015-04-07T20:27:48+02:00", kSaved},
      {"west", "2015-04-07T13:27:48-05:00", kSaved},
      {"leap day", "2016-02-29T00:00:00Z", 1456704000},
      {"no leap day", "2015-02-29T00:00:00Z", std::nullopt},
      {"no zone", "2015-04-07T18:27:48", std::nullopt},
      {"blank for T", "2015-04-07 18:27:48Z", std::nullopt},
      {"hour 24", "2015-04-07T24:00:00Z", std::nullopt},
      {"words", "yesterday", std::nullopt},
      {"empty", "", std::nullopt},
      {"created only", nullptr, std::nullopt},
      {"no core properties", nullptr, std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::Parts parts = OneSheetPackage("<sheetData/>");
    // The core part is found only through the package's root relationships, so the relationship is
    // spliced in before the closing tag, next to those the fixture already has.
    if (c.corePart) {
      std::string rels = test::kRootRels;
      rels.insert(rels.find("</Relationships>"), coreRelationship);
      parts["_rels/.rels"] = rels;
      // The creator and created date are always present, so "created only" shows that the created
      // date never stands in for the modified one.
      parts["docProps/core.xml"] =
          R"(<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/">)"
          R"(<dc:creator>someone</dc:creator><dcterms:created>2010-01-01T00:00:00Z</dcterms:created>)" +
          (c.modified != nullptr ? "<dcterms:modified>" + std::string(c.modified) + "</dcterms:modified>"
                                 : std::string()) +
          "</cp:coreProperties>";
    }
    auto book = Load(WritePackage("core.xlsx", parts));
    ASSERT_NE(book, nullptr);
    // The "fraction" case still expects kSaved, so blanks around the value are tolerated and
    // fractional seconds are dropped; 2015 is not a leap year, so its 29 February gives no value.
    EXPECT_EQ(book->LastSaved(), c.expected);
  }
}

// One row holds one cell of each value type, and a second row has no r attributes, to check
// positions that are implied.
TEST(XlsxReader, ReadsEveryKindOfValue) {
  auto book = Load(WritePackage(
      "values.xlsx",
      OneSheetPackage(
          R"(<sheetData><row r="1">)"
          R"(<c r="A1"><v>12.5</v></c><c r="B1" t="s"><v>0</v></c><c r="C1" t="b"><v>1</v></c>)"
          R"(<c r="D1" t="e"><v>#DIV/0!</v></c><c r="E1" t="inlineStr"><is><t>inline</t></is></c>)"
          R"(<c r="F1" t="str"><f>"a"&amp;"b"</f><v>ab</v></c><c r="G1" t="s"><v>7</v></c><c r="H1"/>)"
          R"(</row><row><c><v>1</v></c><c><v>2</v></c></row></sheetData>)",
          R"(<si><t xml:space="preserve"> shared_x000D_ </t></si>)")));
  Worksheet& sheet = book->Sheet(0);
  EXPECT_EQ(sheet.Name(), L"Data");
  EXPECT_EQ(sheet.FindCell(1, 1)->value, CellValue::Number(12.5));
  // xml:space="preserve" keeps the blanks, and the escape _x000D_ becomes a carriage return.
  EXPECT_EQ(sheet.FindCell(1, 2)->value, CellValue::Text(L" shared\r "));
  EXPECT_EQ(sheet.FindCell(1, 3)->value, CellValue::Boolean(true));
  EXPECT_EQ(sheet.FindCell(1, 4)->value, CellValue::Error(CellError::Div0));
  EXPECT_EQ(sheet.FindCell(1, 5)->value, CellValue::Text(L"inline"));
  EXPECT_EQ(sheet.FindCell(1, 6)->value, CellValue::Text(L"ab"));
  EXPECT_EQ(sheet.FindCell(1, 6)->formula, L"\"a\"&\"b\"");
  EXPECT_EQ(sheet.FindCell(1, 7)->value, CellValue::Error(CellError::Ref));  // no string 7
  EXPECT_EQ(sheet.TypeOf(1, 8), ValueType::Empty);
  // Cells and rows without references follow the ones before them.
  EXPECT_EQ(sheet.FindCell(2, 1)->value, CellValue::Number(1));
  EXPECT_EQ(sheet.FindCell(2, 2)->value, CellValue::Number(2));
}

// The same three cells are read under the 1900 and the 1904 date systems.
TEST(XlsxReader, IsoDatesBecomeSerialsOfTheDateSystem) {
  const std::string data =
      R"(<sheetData><row r="1"><c r="A1" t="d"><v>2023-03-15T18:00:00</v></c>)"
      R"(<c r="B1" t="d"><v>1900-01-01</v></c><c r="C1" t="d"><v>not a date</v></c></row></sheetData>)";
  auto book = Load(WritePackage("dates1900.xlsx", OneSheetPackage(data)));
  // 15 March 2023 is serial 45000 and 18:00 is three quarters of a day, so the serial is 45000.75;
  // 1 January 1900 is serial 1, and text that is no date leaves the cell empty.
  EXPECT_EQ(book->Sheet(0).FindCell(1, 1)->value, CellValue::Number(45000.75));
  EXPECT_EQ(book->Sheet(0).FindCell(1, 2)->value, CellValue::Number(1));
  EXPECT_EQ(book->Sheet(0).TypeOf(1, 3), ValueType::Empty);
  book =
      Load(WritePackage("dates1904.xlsx", OneSheetPackage(data, "", "", R"(<workbookPr date1904="true"/>)")));
  // The 1904 system starts 1462 days later, so each serial is smaller by that amount.
  EXPECT_EQ(book->Sheet(0).FindCell(1, 1)->value, CellValue::Number(45000.75 - 1462));
}

// A run without properties is in the cell's font; a run with properties of its own takes nothing
// from it (the footnote marker "(2)" in a superscript cell, then its text on the baseline).
TEST(XlsxReader, OnlyRichRunsWithoutPropertiesTakeTheCellFont) {
  // Cell A1 uses xf 1, whose font 1 is italic superscript Cambria 9; font 0, Verdana 10, is the
  // workbook default.
  auto book = Load(WritePackage(
      "runs.xlsx",
      OneSheetPackage(
          R"(<sheetData><row r="1"><c r="A1" s="1" t="s"><v>0</v></c></row></sheetData>)",
          R"(<si><r><t>H</t></r><r><rPr><vertAlign val="subscript"/><color rgb="FFFF0000"/></rPr><t>2</t></r>)"
          R"(<r><rPr><b/><u val="double"/><sz val="14"/><rFont val="Arial"/></rPr><t>O</t></r>)"
          R"(<rPh sb="0" eb="1"><t>ignored</t></rPh></si>)",
          R"(<fonts><font><sz val="10"/><name val="Verdana"/></font>)"
          R"(<font><i/><vertAlign val="superscript"/><sz val="9"/><name val="Cambria"/></font></fonts>)"
          R"(<cellXfs><xf fontId="0"/><xf fontId="1"/></cellXfs>)")));
  Worksheet& sheet = book->Sheet(0);
  // The phonetic rPh element contributes no text, so only the three runs make up the string.
  EXPECT_EQ(sheet.Text(1, 1), L"H2O");
  auto runs = sheet.CharacterRuns(1, 1);
  ASSERT_EQ(runs.size(), 3u);
  // The first run has no rPr and so takes every property of the cell's font.
  EXPECT_EQ(runs[0].font.name, L"Cambria");
  EXPECT_TRUE(runs[0].font.italic);
  EXPECT_TRUE(runs[0].font.superscript);
  EXPECT_EQ(runs[0].font.size, 9);
  EXPECT_TRUE(runs[1].font.subscript);
  EXPECT_EQ(runs[1].font.color, XlColor::Rgb(MakeXlRgb(255, 0, 0)));
  // What the run leaves out is the workbook's default font (Verdana 10 here), plain.
  EXPECT_EQ(runs[1].font.name, L"Verdana");
  EXPECT_EQ(runs[1].font.size, 10);
  EXPECT_FALSE(runs[1].font.italic);
  // Starts count characters: "H" and "2" come before the third run, so it starts at 2.
  EXPECT_EQ(runs[2].start, 2);
  EXPECT_TRUE(runs[2].font.bold);
  EXPECT_FALSE(runs[2].font.italic);
  EXPECT_FALSE(runs[2].font.superscript);
  EXPECT_EQ(runs[2].font.underline, xlUnderlineStyleDouble);
  EXPECT_EQ(runs[2].font.size, 14);
  EXPECT_EQ(runs[2].font.name, L"Arial");
}

// A1 uses xf 1 (percent format, indexed font colour, theme fill, border, alignment); B1 uses xf 2
// (built-in date format, two-colour pattern, vertical text).
TEST(XlsxReader, StylesResolveThemeIndexedAndTintedColours) {
  auto book = Load(WritePackage(
      "styles.xlsx",
      OneSheetPackage(
          R"(<sheetData><row r="1"><c r="A1" s="1"><v>0.25</v></c><c r="B1" s="2"/></row>)"
          R"(<row r="2" s="1" customFormat="1"><c r="A2"><v>3</v></c></row></sheetData>)",
          "",
          R"(<numFmts><numFmt numFmtId="164" formatCode="0.0%"/></numFmts>)"
          R"(<fonts><font><sz val="11"/><name val="Calibri"/></font><font><color indexed="10"/></font></fonts>)"
          R"(<fills><fill><patternFill/></fill><fill><patternFill patternType="gray125"/></fill>)"
          R"(<fill><patternFill patternType="solid"><fgColor theme="4" tint="-0.5"/></patternFill></fill>)"
          R"(<fill><patternFill patternType="lightGrid"><fgColor rgb="FF0000FF"/><bgColor rgb="FFFFFF00"/></patternFill></fill></fills>)"
          R"(<borders><border/><border diagonalUp="1"><left style="thick"><color rgb="FF00FF00"/></left>)"
          R"(<diagonal style="dashDot"/></border></borders>)"
          R"(<cellXfs><xf/><xf numFmtId="164" fontId="1" fillId="2" borderId="1">)"
          R"(<alignment horizontal="centerContinuous" vertical="top" textRotation="135" indent="2" wrapText="1"/></xf>)"
          R"(<xf fillId="3" numFmtId="14"><alignment textRotation="255"/></xf></cellXfs>)")));
  Worksheet& sheet = book->Sheet(0);
  const CellFormat& a1 = sheet.FormatOf(1, 1);
  // Format 164 is "0.0%", so 0.25 is shown as 25.0%.
  EXPECT_EQ(sheet.Text(1, 1), L"25.0%");
  EXPECT_EQ(a1.font.color, XlColor::Rgb(MakeXlRgb(255, 0, 0)));  // indexed 10 is palette entry 3
  EXPECT_EQ(a1.fill.pattern, xlPatternSolid);
  // Theme colour 4 is expected to be 4472C4, darkened by the tint of -0.5.
  EXPECT_EQ(a1.fill.color, XlColor::Rgb(ApplyTint(MakeXlRgb(0x44, 0x72, 0xC4), -0.5)));
  EXPECT_EQ(a1.borders.left.lineStyle, xlContinuous);
  EXPECT_EQ(a1.borders.left.weight, xlThick);
  EXPECT_EQ(a1.borders.left.color, XlColor::Rgb(MakeXlRgb(0, 255, 0)));
  EXPECT_EQ(a1.borders.diagonalUp.lineStyle, xlDashDot);
  EXPECT_EQ(a1.borders.diagonalDown.lineStyle, xlLineStyleNone);
  // centerContinuous in the file maps to Excel's Center Across Selection.
  EXPECT_EQ(a1.alignment.horizontal, xlCenterAcrossSelection);
  EXPECT_EQ(a1.alignment.vertical, xlTop);
  // A textRotation from 91 to 180 means degrees below the horizontal: 135 gives -(135 - 90) = -45.
  EXPECT_EQ(a1.alignment.Orientation(), -45);
  EXPECT_EQ(a1.alignment.indent, 2);
  EXPECT_TRUE(a1.alignment.wrapText);
  const CellFormat& b1 = sheet.FormatOf(1, 2);
  // numFmtId 14 is a built-in id with no numFmt entry, and it resolves to Excel's short date.
  EXPECT_EQ(b1.numberFormat, L"m/d/yyyy");
  // In a pattern fill bgColor is the cell colour and fgColor the pattern's colour, so yellow fills
  // the cell and blue draws the grid.
  EXPECT_EQ(b1.fill.pattern, xlPatternGrid);
  EXPECT_EQ(b1.fill.color, XlColor::Rgb(MakeXlRgb(255, 255, 0)));
  EXPECT_EQ(b1.fill.patternColor, XlColor::Rgb(MakeXlRgb(0, 0, 255)));
  // textRotation 255 is the value for stacked vertical text.
  EXPECT_EQ(b1.alignment.Orientation(), xlVertical);
  // A row's format covers its empty cells; a cell written without a style has the default.
  EXPECT_EQ(sheet.FormatOf(2, 5).numberFormat, L"0.0%");
  // A2 has no s attribute, so its own format is the default and not the row's percent format.
  EXPECT_EQ(sheet.Text(2, 1), L"3");
}

// One sheet exercises column widths, row heights, hidden rows and columns, a merge, a two-rule
// conditional format, print gridlines and the 1904 date flag.
TEST(XlsxReader, SheetLayoutMergesConditionsAndPageSetup) {
  auto book = Load(WritePackage(
      "layout.xlsx",
      OneSheetPackage(
          R"(<sheetFormatPr defaultRowHeight="12.75"/><cols><col min="2" max="3" width="10.7109375" customWidth="1"/>)"
          R"(<col min="4" max="4" width="9" hidden="1"/></cols>)"
          R"(<sheetData><row r="2" ht="30" customHeight="1"><c r="B2"><v>7</v></c></row><row r="3" hidden="1"/></sheetData>)"
          R"(<mergeCells count="1"><mergeCell ref="B2:C4"/></mergeCells>)"
          R"(<conditionalFormatting sqref="B2:B10 D1"><cfRule type="cellIs" dxfId="0" priority="2" operator="greaterThan">)"
          R"(<formula>5</formula></cfRule><cfRule type="dataBar" priority="1"/></conditionalFormatting>)"
          R"(<printOptions gridLines="1"/>)",
          "",
          R"(<dxfs><dxf><font><b/><color rgb="FFFF0000"/></font><fill><patternFill><bgColor rgb="FFFFFF00"/></patternFill></fill>)"
          R"(<border><top style="thin"/></border></dxf></dxfs>)",
          R"(<workbookPr date1904="1"/>)")));
  Worksheet& sheet = book->Sheet(0);
  EXPECT_TRUE(book->Date1904());
  // Columns 2 and 3 share one col entry, so both convert the width 10.7109375 to the same 75
  // pixels.
  EXPECT_EQ(sheet.ColumnPixels(2), 75);
  EXPECT_EQ(sheet.ColumnPixels(3), 75);
  EXPECT_TRUE(sheet.ColumnHidden(4));
  EXPECT_DOUBLE_EQ(sheet.RowHeight(1), 12.75);
  EXPECT_DOUBLE_EQ(sheet.RowHeight(2), 30);
  EXPECT_TRUE(sheet.RowHidden(3));
  // The top of row 4 sums the rows above it: row 1 at the default 12.75, row 2 at 30, and row 3
  // hidden, adding nothing.
  EXPECT_DOUBLE_EQ(sheet.Top({4, 1, 4, 1}), 12.75 + 30);
  // C3 lies inside B2:C4, so asking for it returns the whole merged area.
  EXPECT_EQ(AbsoluteAddress(sheet.MergeArea(3, 3)), L"$B$2:$C$4");
  EXPECT_TRUE(sheet.PrintGridlines());
  // Rules come back ordered by priority, so the data bar with priority 1 comes before the cellIs
  // rule with priority 2.
  auto conditions = sheet.ConditionsFor({2, 2, 2, 2});
  ASSERT_EQ(conditions.size(), 2u);
  EXPECT_EQ(conditions[0].second->type, xlDatabar);
  const ConditionalRule& rule = *conditions[1].second;
  EXPECT_EQ(rule.type, xlCellValue);
  EXPECT_EQ(rule.op, xlGreater);
  EXPECT_EQ(rule.formulas, std::vector<std::wstring>{L"5"});
  ASSERT_TRUE(rule.format);
  EXPECT_EQ(rule.format->bold, true);
  EXPECT_EQ(rule.format->fontColor, XlColor::Rgb(MakeXlRgb(255, 0, 0)));
  EXPECT_EQ(rule.format->fill->color,
            XlColor::Rgb(MakeXlRgb(255, 255, 0)));  // a solid dxf keeps it in bgColor
  EXPECT_EQ(rule.format->top->lineStyle, xlContinuous);
  EXPECT_FALSE(rule.format->left);
  // The sqref "B2:B10 D1" lists two ranges separated by a blank.
  EXPECT_EQ(conditions[1].first->appliesTo.size(), 2u);
}

// Every transitional namespace in every part is swapped for its strict form, and the shared string
// must still reach A1.
TEST(XlsxReader, StrictNamespacesReadAlike) {
  auto parts = OneSheetPackage(R"(<sheetData><row r="1"><c r="A1" t="s"><v>0</v></c></row></sheetData>)",
                               "<si><t>strict</t></si>");
  for (auto& [name, text] : parts) {
    for (auto [from, to] :
         {std::pair<std::string, std::string>{"http://schemas.openxmlformats.org/spreadsheetml/2006/main",
                                              "http://purl.oclc.org/ooxml/spreadsheetml/main"},
          {"http://schemas.openxmlformats.org/officeDocument/2006/relationships",
           "http://purl.oclc.org/ooxml/officeDocument/relationships"}}) {
      // Searching restarts from the beginning after each replacement; this ends because no
      // replacement text contains the text it replaces.
      for (size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
    }
  }
  auto book = Load(WritePackage("strict.xlsx", parts));
  EXPECT_EQ(book->Sheet(0).Text(1, 1), L"strict");
}

// A file that the reader must refuse: raw bytes, or a package of parts when parts is non-empty.
struct BrokenCase {
  const char* name;
  std::string bytes;  // written as a plain file when `parts` is empty
  test::Parts parts;
};

class BrokenFiles : public ::testing::TestWithParam<BrokenCase> {};

// Empty parts mean the bytes are written directly under the simulated home, bypassing the package
// writer.
TEST_P(BrokenFiles, GiveAnErrorAndNoWorkbook) {
  std::filesystem::path path;
  if (GetParam().parts.empty()) {
    path = tessarine::test::SimHome() / GetParam().name;
    std::ofstream(path, std::ios::binary) << GetParam().bytes;
  } else {
    path = WritePackage(GetParam().name, GetParam().parts);
  }
  LoadResult result = LoadXlsx(path.wstring());
  EXPECT_FALSE(result.workbook);
  EXPECT_FALSE(result.error.empty());
}

// Takes the parts by value and returns the copy with one part replaced or added, so shared
// fixtures stay unchanged.
test::Parts WithPart(test::Parts parts, const std::string& name, const std::string& text) {
  parts[name] = text;
  return parts;
}

// Returns a copy with the named part removed; erasing a name that is absent leaves the copy as it
// was.
test::Parts WithoutPart(test::Parts parts, const std::string& name) {
  parts.erase(name);
  return parts;
}

// Covers files that are not zips (empty, plain text, a bare local header signature), packages
// lacking a required part, and required parts with unfinished XML.
INSTANTIATE_TEST_SUITE_P(
    Reader, BrokenFiles,
    ::testing::Values(
        BrokenCase{"empty.xlsx", "", {}}, BrokenCase{"text.xlsx", "just some text, not a zip", {}},
        BrokenCase{"truncated.xlsx", std::string("PK\x03\x04\x14\x00\x00\x00", 8), {}},
        BrokenCase{"norels.xlsx", "", WithoutPart(OneSheetPackage(""), "_rels/.rels")},
        BrokenCase{"noworkbook.xlsx", "", WithoutPart(OneSheetPackage(""), "xl/workbook.xml")},
        BrokenCase{"badxml.xlsx", "", WithPart(OneSheetPackage(""), "xl/workbook.xml", "<workbook><sheets>")},
        BrokenCase{"nosheets.xlsx", "",
                   WithPart(OneSheetPackage(""), "xl/workbook.xml", "<workbook><sheets/></workbook>")},
        // Whatever part the workbook needs to be shown, damaged, refuses the file.
        BrokenCase{"badsheet.xlsx", "",
                   WithPart(OneSheetPackage(""), "xl/worksheets/sheet1.xml", "<worksheet><sheetData>")},
        BrokenCase{"nosheetpart.xlsx", "", WithoutPart(OneSheetPackage(""), "xl/worksheets/sheet1.xml")},
        BrokenCase{"badstrings.xlsx", "",
                   WithPart(OneSheetPackage(""), "xl/sharedStrings.xml", "<sst><si><t>a")},
        BrokenCase{"nostrings.xlsx", "", WithoutPart(OneSheetPackage(""), "xl/sharedStrings.xml")},
        BrokenCase{"badstyles.xlsx", "",
                   WithPart(OneSheetPackage(""), "xl/styles.xml", "<styleSheet><fonts>")},
        BrokenCase{"badbookrels.xlsx", "",
                   WithPart(OneSheetPackage(""), "xl/_rels/workbook.xml.rels", "<Relationships><Relation")},
        BrokenCase{"nobookrels.xlsx", "", WithoutPart(OneSheetPackage(""), "xl/_rels/workbook.xml.rels")}));

// A path that names no file gives an error, not an exception and not a workbook.
TEST(XlsxReader, AMissingFileIsAnError) {
  LoadResult result = LoadXlsx((tessarine::test::SimHome() / "absent.xlsx").wstring());
  EXPECT_FALSE(result.workbook);
  EXPECT_FALSE(result.error.empty());
}

// The package is written under a UTF-8 name and opened by the same name in UTF-16, once with each
// separator.
TEST(XlsxReader, AWorkbookNamedInAnyLanguageLoads) {
  WritePackage("Q\xC3\xA9 \xE6\x97\xA5.xlsx",
               OneSheetPackage(R"(<sheetData><row r="1"><c r="A1"><v>7</v></c></row></sheetData>)"));
  for (const std::wstring separator : {L"/", L"\\"}) {
    LoadResult result = LoadXlsx(tessarine::test::SimHome().wstring() + separator + L"Q\u00e9 \u65e5.xlsx");
    ASSERT_TRUE(result.workbook);
    EXPECT_EQ(result.workbook->Name(), L"Q\u00e9 \u65e5.xlsx");
    // Name is the file name alone and Path its folder, with no trailing separator whichever
    // separator was passed.
    EXPECT_EQ(result.workbook->Path(), tessarine::test::SimHome().wstring());
  }
}

// A part stored uncompressed whose bytes change in the file after it was written: the part no
// longer matches its check sum, as on a damaged disk or a cut download.
TEST(XlsxReader, APartFailingItsCheckSumIsAnError) {
  const std::string sheet = R"(<sheetData><row r="1"><c r="A1"><v>7</v></c></row></sheetData>)";
  // The last argument to WritePackage makes the part stored uncompressed, as the comment above
  // says, so its XML text can be found in the file bytes.
  const std::filesystem::path path = WritePackage("checksum.xlsx", OneSheetPackage(sheet), true);
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const size_t at = bytes.find("<v>7</v>");
  ASSERT_NE(at, std::string::npos);
  // at + 3 is the digit inside "<v>7</v>"; one byte changes and the length stays the same, so only
  // the check sum disagrees.
  bytes[at + 3] = '8';
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

  LoadResult result = LoadXlsx(path.wstring());
  EXPECT_FALSE(result.workbook);
  // The error has to name the part that failed.
  EXPECT_NE(result.error.find(L"xl/worksheets/sheet1.xml"), std::wstring::npos);
}

// Row 0, row 2,000,000, column XFE, a column range starting at 0 and a style index 999 are all
// past what a sheet allows.
TEST(XlsxReader, OutOfRangeReferencesAndIndexesAreIgnored) {
  auto book = Load(WritePackage(
      "ranges.xlsx",
      OneSheetPackage(
          R"(<cols><col min="0" max="99999" width="-5"/></cols>)"
          R"(<sheetData><row r="0"><c r="A0"><v>1</v></c></row><row r="2000000"><c><v>1</v></c></row>)"
          R"(<row r="3"><c r="XFE3"><v>1</v></c><c r="B3" s="999"><v>2</v></c></row></sheetData>)")));
  Worksheet& sheet = book->Sheet(0);
  // Of the four cells written, only B3 lies inside the sheet, so it is the one cell kept.
  ASSERT_EQ(sheet.Cells().size(), 1u);
  EXPECT_EQ(sheet.Text(3, 2), L"2");  // an unknown format index falls back to the default
  EXPECT_EQ(sheet.ColumnPixels(kMaxColumns), 0);
}

}  // namespace
}  // namespace excelsim
