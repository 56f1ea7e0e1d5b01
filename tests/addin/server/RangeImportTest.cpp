// Range Import pressed in Excel: what reaches the session window, checked against what the Excel
// stand-in's dump shows of the same cells.

#include <cmath>
#include <ostream>

#include "addin/server/AddinRoadFixture.h"
#include "support/FreshSimHome.h"
#include "support/TestWorkbooks.h"

namespace tessarine::test {
namespace {

// The dump's UTF-8 text.
std::wstring Wide(const std::string& text) {
  // Returning early keeps MultiByteToWideChar from being called with a length of zero.
  if (text.empty()) return {};
  // The first call, with no buffer, returns the number of wide characters needed; the second call
  // fills a string of that size.
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

// "#RRGGBB" as Excel's RGB number r | g << 8 | b << 16; "automatic" is black.
long RgbOf(const std::string& hex) {
  // Anything that is not 7 characters starting with '#', such as "automatic", gives 0. For
  // example, "#FF8000" parses to 0xFF8000 and rearranges to 0xFF | 0x8000 | 0, which is 33023.
  if (hex.size() != 7 || hex[0] != '#') return 0;
  const long value = std::stol(hex.substr(1), nullptr, 16);
  return ((value >> 16) & 0xFF) | (value & 0xFF00) | ((value & 0xFF) << 16);
}

// The records and the dump must list the same cells in the same order, since they are paired by
// index.
void ExpectSameCells(const std::vector<CellTransferRecord>& records,
                     const std::vector<nlohmann::json>& dump) {
  ASSERT_EQ(records.size(), dump.size());
  ASSERT_FALSE(dump.empty());
  // The first dump cell is the origin: the records carry Left and Top as offsets from it.
  const double left = dump.front()["left"].get<double>();
  const double top = dump.front()["top"].get<double>();
  for (size_t index = 0; index < records.size(); ++index) {
    const CellTransferRecord& record = records[index];
    const nlohmann::json& cell = dump[index];
    SCOPED_TRACE(cell["address"].get<std::string>());
    EXPECT_EQ(record.CellAddress, Wide(cell["address"].get<std::string>()));
    EXPECT_EQ(record.MergeAreaAddress, Wide(cell["mergeArea"].get<std::string>()));
    EXPECT_DOUBLE_EQ(record.Left, cell["left"].get<double>() - left);
    EXPECT_DOUBLE_EQ(record.Top, cell["top"].get<double>() - top);
    // Of a hidden cell only a zero width or height is required, and its other fields are skipped.
    if (cell["hidden"].get<bool>()) {
      EXPECT_TRUE(record.Width < 1e-6 || record.Height < 1e-6);
      continue;
    }
    EXPECT_DOUBLE_EQ(record.Width, cell["width"].get<double>());
    EXPECT_DOUBLE_EQ(record.Height, cell["height"].get<double>());
    // A merge head is the cell whose merge area starts with its own address and a colon; for
    // example, A1 is the head of "A1:B2". An unmerged cell's merge area equals its address, and
    // only such cells and merge heads have their text compared.
    const bool mergeHead =
        cell["mergeArea"].get<std::string>().rfind(cell["address"].get<std::string>() + ":", 0) == 0;
    const bool merged = cell["address"] != cell["mergeArea"];
    if (!merged || mergeHead) {
      EXPECT_EQ(record.Text, Wide(cell["text"].get<std::string>()));
    }
    const nlohmann::json& font = cell["font"];
    EXPECT_EQ(record.FontName, Wide(font["name"].get<std::string>()));
    EXPECT_DOUBLE_EQ(record.FontSize, font["size"].get<double>());
    EXPECT_EQ(record.Bold != 0, font["bold"].get<bool>());
    EXPECT_EQ(record.Italic != 0, font["italic"].get<bool>());
    EXPECT_EQ(record.Underline, font["underline"].get<long>());
    EXPECT_EQ(record.FontColor, RgbOf(font["color"].get<std::string>()));
    EXPECT_EQ(record.Orientation, cell["orientation"].get<long>());
    EXPECT_EQ(record.VerticalAlignment, cell["verticalAlignment"].get<long>());
    EXPECT_EQ(record.WrapText != 0, cell["wrap"].get<bool>());
    const nlohmann::json& interior = cell["interior"];
    EXPECT_EQ(record.FillColorIndex, interior["colorIndex"].get<long>());
    EXPECT_EQ(record.Pattern, interior["pattern"].get<long>());
    // The fill color is compared only when the color index is not -4142.
    if (interior["colorIndex"].get<long>() != -4142) {
      EXPECT_EQ(record.FillColor, RgbOf(interior["color"].get<std::string>()));
    }
    const nlohmann::json& borders = cell["borders"];
    // Pairs each edge of the record with its key in the dump, so all four edges are checked the
    // same way.
    const std::pair<const BorderEdge*, const char*> edges[] = {{&record.LeftEdge, "left"},
                                                               {&record.TopEdge, "top"},
                                                               {&record.RightEdge, "right"},
                                                               {&record.BottomEdge, "bottom"}};
    for (const auto& [edge, name] : edges) {
      SCOPED_TRACE(name);
      EXPECT_EQ(edge->LineStyle, borders[name]["lineStyle"].get<long>());
      // An edge's weight is compared only when its line style is not -4142.
      if (borders[name]["lineStyle"].get<long>() != -4142) {
        EXPECT_EQ(edge->Weight, borders[name]["weight"].get<long>());
      }
    }
  }
}

// Names one selection from a corpus workbook: its file, its sheet and its range in A1 form.
struct CorpusRange {
  const char* workbook;
  const char* sheet;
  const char* range;
};

// Names each case in the test list by its workbook and range, the same in every build.
void PrintTo(const CorpusRange& corpus, std::ostream* out) {
  *out << corpus.workbook << " " << corpus.sheet << "!" << corpus.range;
}

class RangeImportTest : public AddinRoadFixture, public testing::WithParamInterface<CorpusRange> {};

TEST_P(RangeImportTest, SendsTheSelectedCellsAsTheDumpShowsThem) {
  TESSARINE_NEEDS_SHARED_DIR();
  const CorpusRange corpus = GetParam();
  const std::wstring workbook = CorpusPath(corpus.workbook);
  StartExcelWith(workbook);
  const std::string sheet = corpus.sheet;
  const std::string range = corpus.range;
  // The sheet and range names are widened one character at a time.
  ASSERT_TRUE(excelcom::UserActivatesSheet(std::wstring(sheet.begin(), sheet.end())));
  ASSERT_TRUE(excelcom::UserSelectsRange(std::wstring(range.begin(), range.end())));
  EXPECT_EQ(excelcom::UserPressesRibbonButton(L"Range Import"), S_OK);

  // The sheet name is quoted, so a name with spaces still forms a valid reference.
  const auto dump = DumpCells(workbook, "'" + sheet + "'!" + range);
  const auto begins = Of(Arrival::Kind::kBegin);
  ASSERT_EQ(begins.size(), 1u);
  const auto ends = Of(Arrival::Kind::kEnd);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].first, IMPORT_END_COMPLETE);
  EXPECT_EQ(m_arrivals.front().kind, Arrival::Kind::kBegin);
  EXPECT_EQ(m_arrivals.back().kind, Arrival::Kind::kEnd);
  const auto cells = Cells();
  // The begin carries the rows and columns; their product must equal the number of cells sent, for
  // example 12 x 4 = 48 for A1:D12.
  EXPECT_EQ(static_cast<size_t>(begins[0].first * begins[0].second), cells.size());
  ExpectSameCells(cells, dump);
  for (const CellTransferRecord& cell : cells) {
    EXPECT_EQ(cell.SheetName, std::wstring(sheet.begin(), sheet.end()));
    // Every cell carries the whole range as its first and last cell addresses joined by a colon.
    EXPECT_EQ(cell.RangeAddress, cells.front().CellAddress + L":" + cells.back().CellAddress);
  }
}

using LongTextImportTest = AddinRoadFixture;

// A text longer than a record takes is cut; the user is told once, after the import, which cell
// was cut first.
TEST_F(LongTextImportTest, ACutTextIsToldOnceNamingTheFirstCellCut) {
  // Both C2 (4100 characters) and B3 (5000 characters) are too long, while 4095 fits whole. The
  // message must name C2, which comes before B3 when the cells go row by row.
  StartExcelWith(TestWorkbook("bold-and-italic.xlsx").wstring());
  ASSERT_TRUE(excelcom::UserTypes(L"C2", std::wstring(4100, L'a')));
  ASSERT_TRUE(excelcom::UserTypes(L"B3", std::wstring(5000, L'b')));
  ASSERT_TRUE(excelcom::UserTypes(L"A3", std::wstring(4095, L'c')));  // fits whole
  ASSERT_TRUE(excelcom::UserSelectsRange(L"A1:C3"));
  EXPECT_EQ(excelcom::UserPressesRibbonButton(L"Range Import"), S_OK);
  const auto texts = Of(Arrival::Kind::kText);
  // One text arrives even though two cells were cut, and it is the last arrival, right after the
  // end.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text,
            "The text of cell $C$2 was longer than a table cell takes and was cut to 4095 characters.");
  ASSERT_GE(m_arrivals.size(), 2u);
  EXPECT_EQ(m_arrivals[m_arrivals.size() - 2].kind, Arrival::Kind::kEnd);
  EXPECT_EQ(m_arrivals.back().kind, Arrival::Kind::kText);
}

TEST_F(LongTextImportTest, TextsThatFitAreSentWithoutAWord) {
  StartExcelWith(TestWorkbook("bold-and-italic.xlsx").wstring());
  // 4095 characters is the longest text expected to pass without a message.
  ASSERT_TRUE(excelcom::UserTypes(L"A1", std::wstring(4095, L'c')));
  ASSERT_TRUE(excelcom::UserSelectsRange(L"A1:B2"));
  EXPECT_EQ(excelcom::UserPressesRibbonButton(L"Range Import"), S_OK);
  EXPECT_TRUE(Of(Arrival::Kind::kText).empty());
  ASSERT_FALSE(m_arrivals.empty());
  EXPECT_EQ(m_arrivals.back().kind, Arrival::Kind::kEnd);
}

// The case names printed by PrintTo come from the workbook, sheet and range, so they are the same
// in every build.
INSTANTIATE_TEST_SUITE_P(
    CorpusWorkbooks, RangeImportTest,
    testing::Values(CorpusRange{"numfmt_custom_cells__Formatting.xlsx", "Sheet1", "A1:D12"},
                    CorpusRange{"merge_horiz_vert_rect__merge_cells.xlsx", "Merge", "A1:D4"},
                    CorpusRange{"border_all_13_styles__59264.xlsx", "Sheet1", "A1:N14"},
                    CorpusRange{"style_fills_fonts_diag_merges__stylesTest.xlsx", "Sheet1", "A1:F12"},
                    CorpusRange{"shapes_oval_rect_line_textbox__56514.xlsx", "Sheet1", "A1:E10"}));

}  // namespace
}  // namespace tessarine::test
