// The stand-in against workbooks saved by Excel: every one opens and dumps, and where a workbook
// carries Excel's own results, the stand-in shows the same.
#include <excelsim/NumberFormat.h>
#include <excelsim/WorkbookDump.h>
#include <excelsim/XlsxReader.h>
#include <excelsim/XlsxWriter.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "XlsxFixture.h"
#include "support/FreshSimHome.h"

namespace excelsim {
namespace {

std::filesystem::path CorpusDir() {
  // Resolves to testdata/xlsx under the shared folder; the tests that need it skip or report when
  // that folder is absent.
  return tessarine::test::SharedDir() / "testdata" / "xlsx";
}

std::unique_ptr<Workbook> Open(const std::string& name) {
  // A load failure is recorded as a non-fatal expectation tagged with the file name, and the
  // returned pointer may be null, so callers still assert on it.
  LoadResult result = LoadXlsx((CorpusDir() / name).wstring());
  EXPECT_TRUE(result.workbook) << name;
  return std::move(result.workbook);
}

// None when the shared folder is not there: the list is made while the tests are listed, which a
// build does, and a checkout without the shared folder still builds.
std::vector<std::string> CorpusFiles() {
  std::vector<std::string> names;
  std::error_code missing;
  // This overload reports a missing directory through the error code and yields an empty range
  // instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator(CorpusDir(), missing)) {
    auto ext = entry.path().extension();
    if (ext == ".xlsx" || ext == ".xlsm") names.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified; sorting keeps the parameter list, and so the test order, the
  // same from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(Corpus, HoldsTheWorkbooksItLists) {
  if (!std::filesystem::is_directory(CorpusDir()))
    GTEST_SKIP() << "the workbook corpus " << CorpusDir() << " is not there; give the shared folder with "
                 << "-DTESSARINE_SHARED_DIR=... or TESSARINE_SHARED_DIR";
  // The expected count is fixed, so it must be updated whenever a workbook is added to or removed
  // from the corpus folder.
  EXPECT_EQ(CorpusFiles().size(), 71u);
}

class CorpusWorkbook : public ::testing::TestWithParam<std::string> {};
// Without the shared folder there is no workbook to run it on.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CorpusWorkbook);

TEST_P(CorpusWorkbook, OpensAndDumpsEverySheet) {
  auto book = Open(GetParam());
  ASSERT_TRUE(book);
  for (size_t i = 0; i < book->SheetCount(); ++i) {
    const Worksheet& sheet = book->Sheet(i);
    // A sheet without a used range is dumped over an empty CellRange, so empty sheets still pass
    // through DumpLines.
    DumpTarget target{&sheet, sheet.UsedRange().value_or(CellRange{})};
    for (const auto& line : DumpLines(target)) {
      // Parsing with exceptions disabled marks bad JSON as discarded instead of throwing, so the
      // failing line can be printed.
      auto json = nlohmann::json::parse(line, nullptr, false);
      ASSERT_FALSE(json.is_discarded()) << line;
      // Geometry keys are optional in a dump line; when present, none may be negative.
      for (const char* key : {"left", "top", "width", "height"}) {
        if (json.contains(key)) {
          EXPECT_GE(json[key].get<double>(), 0) << line;
        }
      }
    }
  }
}

// Saved by the stand-in with a value typed over the first plain value of each sheet and one typed
// below its used range, every workbook reads back as it was but for those two cells: each other
// cell shows the same text in the same format, and the merged areas and drawing objects stay.
TEST_P(CorpusWorkbook, SavedWithTwoCellsChangedKeepsEverythingElse) {
  // The workbook is copied into the test's home folder first, so saving reads its package parts
  // from the copy and never touches the shared corpus.
  const std::filesystem::path file = tessarine::test::SimHome() / GetParam();
  std::filesystem::copy_file(CorpusDir() / GetParam(), file);
  LoadResult loaded = LoadXlsx(file.wstring());
  ASSERT_TRUE(loaded.workbook);
  Workbook& book = *loaded.workbook;
  // Records each edited cell as (sheet index, (row, column)), so the comparison below knows which
  // cells to check by value rather than by text.
  std::set<std::pair<size_t, std::pair<long, long>>> changed;
  for (size_t i = 0; i < book.SheetCount(); ++i) {
    Worksheet& sheet = book.Sheet(i);
    const auto used = sheet.UsedRange();
    if (!used) continue;
    // Only the first cell in Cells() order that holds a constant value is overwritten; cells with
    // formulas are skipped so no formula is replaced.
    for (const auto& [position, cell] : sheet.Cells())
      if (cell.formula.empty() && cell.value.kind != CellValue::Kind::Empty) {
        changed.insert({i, position});
        sheet.SetValue(position.first, position.second, CellValue::Text(L"typed"));
        break;
      }
    // Adding a row below the used range is only possible while the range stops short of the last
    // row.
    if (used->lastRow < kMaxRows) {
      changed.insert({i, {used->lastRow + 1, used->firstColumn}});
      sheet.SetValue(used->lastRow + 1, used->firstColumn, CellValue::Number(42));
    }
  }
  // A fixed save time is set so that LastSaved can be checked exactly after the reload.
  book.SetLastSaved(1700049600);
  const auto saved = SaveIntoPackage(book, file.wstring());
  ASSERT_TRUE(saved);
  const std::filesystem::path savedFile = tessarine::test::SimHome() / ("saved-" + GetParam());
  // The saved bytes are written to a separate file so that before and after can both be loaded.
  std::ofstream(savedFile, std::ios::binary) << *saved;
  // Reloaded from the corpus itself, so "before" holds the original values and not the edits.
  const auto before = Open(GetParam());
  LoadResult after = LoadXlsx(savedFile.wstring());
  ASSERT_TRUE(before && after.workbook);
  ASSERT_EQ(after.workbook->SheetCount(), before->SheetCount());
  EXPECT_EQ(after.workbook->LastSaved(), 1700049600);
  for (size_t i = 0; i < before->SheetCount(); ++i) {
    const Worksheet& was = before->Sheet(i);
    const Worksheet& now = after.workbook->Sheet(i);
    SCOPED_TRACE(std::string(was.Name().begin(), was.Name().end()));
    // Iterates the edited workbook's cells, so the new cell below the used range is checked too;
    // formats are compared for every cell, edited or not, since typing a value should not change a
    // cell's format.
    for (const auto& [position, cell] : book.Sheet(i).Cells()) {
      const auto [row, column] = position;
      EXPECT_EQ(now.FormatOf(row, column), was.FormatOf(row, column)) << row << "," << column;
      if (changed.contains({i, position})) {
        // An edited cell's value is compared with the in-memory edit, because the original
        // workbook holds the old value there.
        EXPECT_EQ(now.FindCell(row, column)->value, cell.value) << row << "," << column;
      } else {
        EXPECT_EQ(now.Text(row, column), was.Text(row, column)) << row << "," << column;
        EXPECT_EQ(now.CharacterRuns(row, column), was.CharacterRuns(row, column)) << row << "," << column;
      }
    }
    EXPECT_EQ(now.Merges(), was.Merges());
    EXPECT_EQ(now.Shapes().size(), was.Shapes().size());
  }
}

// The test name is the file name up to "__" with non-alphanumeric characters turned into
// underscores, as gtest requires; "chart_bar__chart_bar01.xlsx" becomes "chart_bar". Two files
// with the same prefix would get the same name.
INSTANTIATE_TEST_SUITE_P(All, CorpusWorkbook, ::testing::ValuesIn(CorpusFiles()), [](const auto& info) {
  std::string name = info.param.substr(0, info.param.find("__"));
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
  return name;
});

// These workbooks hold, on their "Tests" sheet, the result of =TEXT(value, format) as Excel
// computed it (column A), the format (B) and the value (C).
class ExpectedTexts : public ::testing::TestWithParam<std::string> {};

// Skips when the shared folder is missing, instead of failing on Open.
TEST_P(ExpectedTexts, MatchExcelsOwnResults) {
  TESSARINE_NEEDS_SHARED_DIR();
  auto book = Open(GetParam());
  ASSERT_TRUE(book);
  const Worksheet* tests = book->FindSheet(L"Tests");
  ASSERT_TRUE(tests);
  int compared = 0;
  for (const auto& [pos, cell] : tests->Cells()) {
    // Only column A text cells are compared, and row 1 is skipped.
    if (pos.second != 1 || cell.value.kind != CellValue::Kind::Text || pos.first == 1) continue;
    const Cell* format = tests->FindCell(pos.first, 2);
    const Cell* value = tests->FindCell(pos.first, 3);
    // Rows whose value in column C is not a number cannot be passed to FormatNumber and are
    // skipped.
    if (!format || !value || value->value.kind != CellValue::Kind::Number) continue;
    // The workbook's 1904 flag is passed along so that date formats count serial numbers from the
    // epoch the workbook uses.
    EXPECT_EQ(FormatNumber(value->value.number, format->value.text, book->Date1904()).text, cell.value.text)
        << "row " << pos.first;
    ++compared;
  }
  // Requiring more than 40 comparisons catches a sheet whose rows were all skipped, which would
  // otherwise pass silently.
  EXPECT_GT(compared, 40);
}

INSTANTIATE_TEST_SUITE_P(TextFunction, ExpectedTexts,
                         ::testing::Values("numfmt_text_fn_expected__NumberFormatTests.xlsx",
                                           "numfmt_dates_text_fn_expected__DateFormatTests.xlsx",
                                           "numfmt_elapsed_time__ElapsedFormatTests.xlsx",
                                           "numfmt_general__GeneralFormatTests.xlsx"));

TEST(Corpus, ThemeTintsGiveTheColoursNamedBesideThem) {
  TESSARINE_NEEDS_SHARED_DIR();
  auto book = Open("fill_rgb_tint__RgbTint.xlsx");
  ASSERT_TRUE(book);
  const Worksheet& sheet = book->Sheet(0);
  // Rows 1 to 10 hold a tinted fill in column A and the expected colour as hex text in column B;
  // each channel may differ by 1 for rounding.
  for (long row = 1; row <= 10; ++row) {
    const Cell* label = sheet.FindCell(row, 2);
    ASSERT_TRUE(label);
    XlRgb expected = ParseHexColor(label->value.text);
    XlRgb shown = sheet.FormatOf(row, 1).fill.color.rgb;
    EXPECT_NEAR(RedOf(shown), RedOf(expected), 1) << "row " << row;
    EXPECT_NEAR(GreenOf(shown), GreenOf(expected), 1) << "row " << row;
    EXPECT_NEAR(BlueOf(shown), BlueOf(expected), 1) << "row " << row;
  }
}

TEST(Corpus, ColumnWidthsInPixelsAt96Dpi) {
  TESSARINE_NEEDS_SHARED_DIR();
  auto book = Open("colwidth_px_labels_96dpi__DPI96C11.xlsx");
  ASSERT_TRUE(book);
  const Worksheet& first = book->Sheet(0);
  // The first sheet's columns are checked against fixed pixel widths.
  EXPECT_EQ(first.ColumnPixels(1), 1);
  EXPECT_EQ(first.ColumnPixels(2), 12);
  EXPECT_EQ(first.ColumnPixels(3), 117);
  const Worksheet& second = book->Sheet(1);
  for (long column = 1; column <= 3; ++column) {
    // On the second sheet, row 1 holds each column's width in characters and row 2 its width in
    // pixels, both as text.
    EXPECT_DOUBLE_EQ(second.ColumnWidthCharacters(column), std::stod(second.Text(1, column))) << column;
    EXPECT_EQ(second.ColumnPixels(column), std::stol(second.Text(2, column))) << column;
  }
}

TEST(Corpus, FontStyles) {
  TESSARINE_NEEDS_SHARED_DIR();
  auto book = Open("font_bold_italic_underline_strike_script__simple05.xlsx");
  ASSERT_TRUE(book);
  const Worksheet& sheet = book->Sheet(0);
  // Rows 1 to 7 of column A each carry one font style, in the order checked.
  EXPECT_TRUE(sheet.FormatOf(1, 1).font.bold);
  EXPECT_TRUE(sheet.FormatOf(2, 1).font.italic);
  EXPECT_TRUE(sheet.FormatOf(3, 1).font.bold && sheet.FormatOf(3, 1).font.italic);
  EXPECT_EQ(sheet.FormatOf(4, 1).font.underline, xlUnderlineStyleSingle);
  EXPECT_TRUE(sheet.FormatOf(5, 1).font.strikethrough);
  EXPECT_TRUE(sheet.FormatOf(6, 1).font.superscript);
  EXPECT_TRUE(sheet.FormatOf(7, 1).font.subscript);
}

// A superscript cell whose footnote text is a run with properties of its own: Excel shows only
// the marker raised.
TEST(Corpus, FootnoteMarkersAloneAreSuperscript) {
  TESSARINE_NEEDS_SHARED_DIR();
  auto book = Open("report_7_sheets_charts_superscript__45544.xlsx");
  ASSERT_TRUE(book);
  const Worksheet* sheet = book->FindSheet(L"Hires by Function");
  ASSERT_NE(sheet, nullptr);
  // In rows 29 to 31 the text starts with the markers (1), (2) and (3), which is why row - 28
  // gives the number.
  for (long row : {29L, 30L, 31L}) {
    const auto runs = sheet->CharacterRuns(row, 1);
    ASSERT_EQ(runs.size(), 2u) << row;
    EXPECT_EQ(sheet->Text(row, 1).substr(0, 3), L"(" + std::to_wstring(row - 28) + L")");
    EXPECT_TRUE(runs[0].font.superscript) << row;
    EXPECT_FALSE(runs[1].font.superscript) << row;
  }
}

// The pattern and border workbooks label each formatted cell with the Open XML name.
TEST(Corpus, EighteenPatternsUnderTheirLabels) {
  TESSARINE_NEEDS_SHARED_DIR();
  // Maps each label to the pattern constant the reader is expected to give the fill it names.
  const std::map<std::wstring, long> patterns = {{L"darkDown", xlPatternDown},
                                                 {L"darkGray", xlPatternGray75},
                                                 {L"darkGrid", xlPatternChecker},
                                                 {L"darkHorizontal", xlPatternHorizontal},
                                                 {L"darkTrellis", xlPatternSemiGray75},
                                                 {L"darkUp", xlPatternUp},
                                                 {L"darkVertical", xlPatternVertical},
                                                 {L"lightDown", xlPatternLightDown},
                                                 {L"lightGray", xlPatternGray25},
                                                 {L"lightGrid", xlPatternGrid},
                                                 {L"lightHorizontal", xlPatternLightHorizontal},
                                                 {L"lightTrellis", xlPatternCrissCross},
                                                 {L"lightUp", xlPatternLightUp},
                                                 {L"lightVertical", xlPatternLightVertical},
                                                 {L"mediumgray", xlPatternGray50},
                                                 {L"solid", xlPatternSolid},
                                                 {L"gray0625", xlPatternGray8},
                                                 {L"gray125", xlPatternGray16}};
  auto book = Open("fill_all_18_patterns__47_xlsxfill.xlsx");
  ASSERT_TRUE(book);
  const Worksheet& sheet = book->Sheet(0);
  std::set<std::wstring> found;
  for (const auto& [pos, cell] : sheet.Cells()) {
    auto it = patterns.find(cell.value.text);
    if (it == patterns.end()) continue;
    // The formatted cell is the one directly below its label, hence pos.first + 1.
    EXPECT_EQ(sheet.FormatOf(pos.first + 1, pos.second).fill.pattern, it->second)
        << std::string(it->first.begin(), it->first.end());
    // A set counts each label once, so a label that appears twice cannot make up for one that is
    // missing.
    found.insert(it->first);
  }
  EXPECT_EQ(found.size(), 18u);
}

TEST(Corpus, ThirteenBorderStylesUnderTheirLabels) {
  TESSARINE_NEEDS_SHARED_DIR();
  // Each label maps to the (line style, weight) pair its bottom border should read as.
  const std::map<std::wstring, std::pair<long, long>> styles = {
      {L"THIN", {xlContinuous, xlThin}},
      {L"MEDIUM", {xlContinuous, xlMedium}},
      {L"DASHED", {xlDash, xlThin}},
      {L"DOTTED", {xlDot, xlThin}},
      {L"THICK", {xlContinuous, xlThick}},
      {L"DOUBLE", {xlDouble, xlThick}},
      {L"HAIR", {xlContinuous, xlHairline}},
      {L"MEDIUM_DASHED", {xlDash, xlMedium}},
      {L"DASH_DOT", {xlDashDot, xlThin}},
      {L"MEDIUM_DASH_DOT", {xlDashDot, xlMedium}},
      {L"DASH_DOT_DOT", {xlDashDotDot, xlThin}},
      {L"MEDIUM_DASH_DOT_DOT", {xlDashDotDot, xlMedium}},
      {L"SLANTED_DASH_DOT", {xlSlantDashDot, xlMedium}}};
  auto book = Open("border_all_13_styles__59264.xlsx");
  ASSERT_TRUE(book);
  const Worksheet& sheet = book->Sheet(0);
  int found = 0;
  for (const auto& [pos, cell] : sheet.Cells()) {
    auto it = styles.find(cell.value.text);
    if (it == styles.end()) continue;
    // Here the label cell itself carries the border, on its bottom edge.
    const Border& bottom = sheet.FormatOf(pos.first, pos.second).borders.bottom;
    EXPECT_EQ(std::make_pair(bottom.lineStyle, bottom.weight), it->second);
    ++found;
  }
  // Counts matches rather than distinct labels, so a label repeated in the sheet would push this
  // past 13.
  EXPECT_EQ(found, 13);
}

TEST(Corpus, AlignmentsRotationsAndIndents) {
  TESSARINE_NEEDS_SHARED_DIR();
  auto book = Open("align_all_horizontal_vertical__bootstrap29.xlsx");
  ASSERT_TRUE(book);
  const std::vector<long> horizontal = {
      xlGeneral, xlLeft, xlCenter, xlRight, xlFill, xlJustify, xlCenterAcrossSelection, xlDistributed};
  // Rows 1 to 8 hold the horizontal alignments in the order of the vector above.
  for (long row = 1; row <= 8; ++row)
    EXPECT_EQ(book->Sheet(0).FormatOf(row, 1).alignment.horizontal, horizontal[row - 1]);
  const std::vector<long> vertical = {xlCenter, xlTop, xlJustify, xlDistributed};
  // Vertical alignments follow in rows 10 to 13, after a gap row.
  for (long row = 10; row <= 13; ++row)
    EXPECT_EQ(book->Sheet(0).FormatOf(row, 1).alignment.vertical, vertical[row - 10]);

  book = Open("align_rotation_wrap_shrink_indent__bootstrap30.xlsx");
  ASSERT_TRUE(book);
  const Worksheet& sheet = book->Sheet(0);
  // Orientation returns the angle in degrees, up or down, or xlVertical for stacked text.
  EXPECT_EQ(sheet.FormatOf(1, 1).alignment.Orientation(), 30);
  EXPECT_EQ(sheet.FormatOf(2, 1).alignment.Orientation(), -30);
  EXPECT_EQ(sheet.FormatOf(3, 1).alignment.Orientation(), xlVertical);
  EXPECT_TRUE(sheet.FormatOf(4, 1).alignment.wrapText);
  EXPECT_EQ(sheet.Text(5, 1), L"Text\nWrap");
  EXPECT_TRUE(sheet.FormatOf(6, 1).alignment.shrinkToFit);
  EXPECT_EQ(sheet.FormatOf(7, 1).alignment.indent, 1);
  EXPECT_EQ(sheet.FormatOf(8, 1).alignment.horizontal, xlRight);
}

TEST(Corpus, SheetsMergesNamesAndPrintAreas) {
  TESSARINE_NEEDS_SHARED_DIR();
  auto book = Open("sheets_hidden_veryhidden__sheet_visibility.xlsx");
  ASSERT_TRUE(book);
  EXPECT_EQ(book->Sheet(0).Visible(), xlSheetVisible);
  EXPECT_EQ(book->Sheet(1).Visible(), xlSheetHidden);
  EXPECT_EQ(book->Sheet(2).Visible(), xlSheetVeryHidden);

  book = Open("merge_block_centered__merge_range02.xlsx");
  ASSERT_TRUE(book);
  // Row 4, column 3 is C4, inside the merge, so MergeArea returns the whole B2:D6 block.
  EXPECT_EQ(AbsoluteAddress(book->Sheet(0).MergeArea(4, 3)), L"$B$2:$D$6");

  book = Open("form_strict_ooxml_439_merges__issue.3843a.template.xlsx");
  ASSERT_TRUE(book);
  EXPECT_EQ(book->Sheet(0).Merges().size(), 439u);
  EXPECT_EQ(book->Sheet(0).FormatOf(2, 1).borders.left.weight, xlMedium);  // strict files name it "start"

  book = Open("names_print_area_autofilter__defined_name01.xlsx");
  ASSERT_TRUE(book);
  EXPECT_EQ(book->Sheet(0).PrintArea(), L"$A$1:$E$6");
  // A sheet without a print area gives an empty string.
  EXPECT_TRUE(book->Sheet(1).PrintArea().empty());
  auto bar = std::count_if(book->Names().begin(), book->Names().end(),
                           [](const DefinedName& n) { return n.name == L"Bar"; });
  EXPECT_EQ(bar, 3);

  book = Open("print_area_page_setup__PageSetup.xlsx");
  ASSERT_TRUE(book);
  EXPECT_EQ(book->Sheet(2).PrintArea(), L"$A$1:$C$5");
}

TEST(Corpus, PicturesChartsAndShapes) {
  TESSARINE_NEEDS_SHARED_DIR();
  auto book = Open("picture_png__image01.xlsx");
  ASSERT_TRUE(book);
  ASSERT_EQ(book->Sheet(0).Shapes().size(), 1u);
  const Shape& picture = book->Sheet(0).Shapes()[0];
  EXPECT_EQ(picture.type, msoPicture);
  EXPECT_EQ(picture.imageType, L"png");
  ASSERT_GE(picture.imageBytes.size(), 8u);
  // The second byte of a PNG signature is 'P', so this checks that the bytes are the image itself.
  EXPECT_EQ(picture.imageBytes[1], 'P');
  EXPECT_DOUBLE_EQ(picture.left, book->Sheet(0).ColumnLeft(5));  // anchored at E9
  EXPECT_DOUBLE_EQ(picture.top, book->Sheet(0).RowTop(9));

  book = Open("chart_bar__chart_bar01.xlsx");
  ASSERT_TRUE(book);
  const Shape& chart = book->Sheet(0).Shapes().at(0);
  EXPECT_EQ(chart.type, msoChart);
  EXPECT_EQ(chart.chart.kind, L"barChart");
  ASSERT_EQ(chart.chart.series.size(), 2u);
  EXPECT_EQ(chart.chart.series[0].values.size(), 5u);

  book = Open("shapes_oval_rect_line_textbox__56514.xlsx");
  ASSERT_TRUE(book);
  const auto& shapes = book->Sheet(0).Shapes();
  ASSERT_EQ(shapes.size(), 4u);
  EXPECT_EQ(shapes[0].autoShapeType, 9);  // oval
  EXPECT_EQ(shapes[1].autoShapeType, msoShapeRectangle);
  EXPECT_EQ(shapes[2].type, msoLine);
  EXPECT_EQ(shapes[3].type, msoTextBox);
  EXPECT_EQ(shapes[3].text.Text(), L"my styled text");

  book = Open("textbox_multiline__WithTextBox.xlsx");
  ASSERT_TRUE(book);
  EXPECT_EQ(book->Sheet(0).Shapes().at(0).text.paragraphs.size(), 3u);

  book = Open("shapes_arrow_connector_roundrect__merge.excel.xlsx");
  ASSERT_TRUE(book);
  const auto& merged = book->Sheet(0).Shapes();
  // The first shape marked as a connector is taken.
  auto connector = std::find_if(merged.begin(), merged.end(), [](const Shape& s) { return s.connector; });
  ASSERT_NE(connector, merged.end());
  EXPECT_EQ(connector->connectorType, msoConnectorStraight);
  auto rounded =
      std::find_if(merged.begin(), merged.end(), [](const Shape& s) { return s.autoShapeType == 5; });
  ASSERT_NE(rounded, merged.end());
  // The shape carries one adjustment value from its geometry.
  EXPECT_EQ(rounded->adjustments.size(), 1u);
}

TEST(Corpus, CommentsAndConditionalFormats) {
  TESSARINE_NEEDS_SHARED_DIR();
  auto book = Open("comments_formatted__commentTest.xlsx");
  ASSERT_TRUE(book);
  EXPECT_FALSE(book->Sheet(0).Comments().empty());

  book = Open("cf_cellis_18_rules__conditionalFormattingTest.xlsx");
  ASSERT_TRUE(book);
  size_t cellValueRules = 0;
  for (const auto& formatting : book->Sheet(0).ConditionalFormattings())
    for (const auto& rule : formatting.rules)
      cellValueRules += rule.type == xlCellValue && rule.format.has_value();
  EXPECT_EQ(cellValueRules, 18u);

  book = Open("cf_iconsets_databars_colorscales__NewStyleConditionalFormattings.xlsx");
  ASSERT_TRUE(book);
  std::map<long, int> kinds;
  for (const auto& formatting : book->Sheet(0).ConditionalFormattings())
    for (const auto& rule : formatting.rules) ++kinds[rule.type];
  EXPECT_GT(kinds[xlIconSets], 0);
  EXPECT_GT(kinds[xlDatabar], 0);
  EXPECT_GT(kinds[xlColorScale], 0);
}

test::Parts ReadParts(const std::filesystem::path& file) {
  test::Parts parts;
  int error = 0;
  // If the archive cannot be opened, the loop never runs and an empty map is returned.
  zip_t* archive = zip_open(file.string().c_str(), ZIP_RDONLY, &error);
  for (zip_int64_t i = 0; archive && i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(archive, i, 0, &st);
    // The buffer is sized from the entry's stat, so each entry's data is read in full.
    std::string data(st.size, '\0');
    zip_file_t* part = zip_fopen_index(archive, i, 0);
    zip_fread(part, data.data(), st.size);
    zip_fclose(part);
    parts[st.name] = data;
  }
  // zip_discard closes the archive without writing anything back to it.
  if (archive) zip_discard(archive);
  return parts;
}

// Each XML part of a workbook with drawings, charts and comments, cut off in the middle: a part
// the workbook cannot be shown without refuses the file; without any other the workbook opens.
TEST(Corpus, APartCutOffMidwayNeverBreaksTheReader) {
  TESSARINE_NEEDS_SHARED_DIR();
  // More than ten parts are required so that the loop covers drawings, charts and comments as well
  // as the core parts.
  const test::Parts whole = ReadParts(CorpusDir() / "fill_gradient_images_comments__issue.4415.xlsx");
  ASSERT_GT(whole.size(), 10u);
  for (const auto& [name, data] : whole) {
    if (name.find(".xml") == std::string::npos) continue;
    test::Parts damaged = whole;
    // Each pass damages only one part, keeping the first half of its bytes; every other part stays
    // whole.
    damaged[name] = data.substr(0, data.size() / 2);
    LoadResult result = LoadXlsx(test::WritePackage("damaged.xlsx", damaged).wstring());
    // The workbook, its relationships, styles, shared strings and sheet parts are the ones without
    // which loading must fail.
    const bool needed = name == "xl/workbook.xml" || name == "_rels/.rels" ||
                        name == "xl/_rels/workbook.xml.rels" || name == "xl/styles.xml" ||
                        name == "xl/sharedStrings.xml" || name.starts_with("xl/worksheets/sheet");
    if (needed) {
      EXPECT_FALSE(result.workbook) << name;
      // A refused file must also say why.
      EXPECT_FALSE(result.error.empty()) << name;
      continue;
    }
    ASSERT_TRUE(result.workbook) << name;
    for (size_t i = 0; i < result.workbook->SheetCount(); ++i) {
      const Worksheet& sheet = result.workbook->Sheet(i);
      // Every sheet of a workbook that loads must still produce dump lines.
      EXPECT_FALSE(DumpLines({&sheet, sheet.UsedRange().value_or(CellRange{})}).empty()) << name;
    }
  }
}

}  // namespace
}  // namespace excelsim
