// The rows of the Import Multiple Ranges list as list file lines and registry value names: the
// reading rules, the bytes a list file gets, and where a new row goes.

#include "app/commands/MultiImportList.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct LineCase {
  const wchar_t* line;
  std::optional<MultiImportRow> row;
};

TEST(MultiImportListTest, ALineGivesItsRowByTheReadingRules) {
  const LineCase cases[] = {
      {L"C:\\Plans\\Doors.xlsx*Schedule*A1:D10",
       MultiImportRow{L"C:\\Plans\\Doors.xlsx", L"Schedule", L"A1:D10"}},
      // A final "*" and nothing after it: the used range.
      {L"C:\\Plans\\Doors.xlsx*Schedule*", MultiImportRow{L"C:\\Plans\\Doors.xlsx", L"Schedule", L""}},
      {L"C:\\Plans\\Doors.xlsx*Schedule", MultiImportRow{L"C:\\Plans\\Doors.xlsx", L"Schedule", L""}},
      // Runs of "*" separate like one; leading and trailing ones are ignored; fields are trimmed.
      {L"**  D.xlsx ***\tSheet 1 ** B2:C3 *", MultiImportRow{L"D.xlsx", L"Sheet 1", L"B2:C3"}},
      {L"  D.xlsx*S*A1\r", MultiImportRow{L"D.xlsx", L"S", L"A1"}},
      // Fields after the third are not read.
      {L"D.xlsx*S*A1*extra*more", MultiImportRow{L"D.xlsx", L"S", L"A1"}},
      // Blanks are kept inside a field.
      {L"C:\\My Plans\\Door list.xlsx*Sheet one*Print_Area",
       MultiImportRow{L"C:\\My Plans\\Door list.xlsx", L"Sheet one", L"Print_Area"}},
      // No worksheet, no workbook, nothing at all.
      {L"C:\\Plans\\Doors.xlsx", std::nullopt},
      {L"C:\\Plans\\Doors.xlsx*", std::nullopt},
      {L"C:\\Plans\\Doors.xlsx*   *A1", std::nullopt},
      // A leading "*" is ignored, so the fields move up.
      {L"   *Schedule*A1", MultiImportRow{L"Schedule", L"A1", L""}},
      {L"", std::nullopt},
      {L"      ", std::nullopt},
      {L"***", std::nullopt},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "line \"" << std::wstring(c.line) << "\"");
    const std::optional<MultiImportRow> row = ParseRowText(c.line);
    ASSERT_EQ(row.has_value(), c.row.has_value());
    if (!row) continue;
    EXPECT_EQ(row->workbook, c.row->workbook);
    EXPECT_EQ(row->worksheet, c.row->worksheet);
    EXPECT_EQ(row->range, c.row->range);
  }
}

TEST(MultiImportListTest, RowsAreEqualIgnoringCaseInEachField) {
  const MultiImportRow row{L"C:\\Plans\\Straße.xlsx", L"Türen", L"a1:d10"};
  EXPECT_FALSE(SameRow(row, {L"c:\\PLANS\\STRASSE.xlsx", L"Türen", L"A1:D10"}));
  EXPECT_TRUE(SameRow(row, {L"c:\\PLANS\\STRAßE.XLSX", L"TÜREN", L"A1:D10"}));
  EXPECT_FALSE(SameRow(row, {L"C:\\Plans\\Straße.xlsx", L"Türen", L"A1:D11"}));
  EXPECT_FALSE(SameRow(row, {L"C:\\Plans\\Straße.xlsx", L"Türen2", L"a1:d10"}));
  EXPECT_FALSE(SameRow({L"A*B", L"C", L""}, {L"A", L"B*C", L""}));
}

TEST(MultiImportListTest, ARowIsWrittenAsItsThreeTextsBetweenStars) {
  EXPECT_EQ(RowText({L"C:\\a.xlsx", L"Sheet1", L"A1:B2"}), L"C:\\a.xlsx*Sheet1*A1:B2");
  EXPECT_EQ(RowText({L"C:\\a.xlsx", L"Sheet1", L""}), L"C:\\a.xlsx*Sheet1*");
}

TEST(MultiImportListTest, ListFileLinesEndInCrLfOrLfAndReadAsAnsiText) {
  struct BytesCase {
    std::string bytes;
    std::vector<std::wstring> lines;
  };
  const BytesCase cases[] = {
      {"", {}},
      {"a*b*c\r\n", {L"a*b*c"}},
      {"a*b*c\r\nd*e*\r\n", {L"a*b*c", L"d*e*"}},
      {"a*b*c\nd*e*", {L"a*b*c", L"d*e*"}},
      // CR CR LF leaves a CR, which the reading rules trim away.
      {"a*b*c\r\r\n", {L"a*b*c\r"}},
      {"\r\n\r\n", {L"", L""}},
      // 0xE9 is é and 0x80 the euro sign in Windows-1252.
      {"C:\\Caf\xE9.xlsx*\x80*A1\r\n", {L"C:\\Caf\u00E9.xlsx*\u20AC*A1"}},
      // A NUL ends the line's text.
      {std::string("a*b\0junk\r\nc*d\r\n", 15), {L"a*b", L"c*d"}},
  };
  for (const BytesCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "bytes of size " << c.bytes.size());
    EXPECT_EQ(ListFileLines(c.bytes), c.lines);
  }
}

TEST(MultiImportListTest, AFileWithCrCrLfLinesReadsTheSameRowsAsOneWithCrLf) {
  const std::vector<std::wstring> plain = ListFileLines("A.xlsx*S*A1\r\nB.xlsx*T*\r\n");
  const std::vector<std::wstring> doubled = ListFileLines("A.xlsx*S*A1\r\r\nB.xlsx*T*\r\r\n");
  ASSERT_EQ(plain.size(), doubled.size());
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const auto a = ParseRowText(plain[i]);
    const auto b = ParseRowText(doubled[i]);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(RowText(*a), RowText(*b));
  }
}

TEST(MultiImportListTest, TheFileHasOneCrLfLinePerRowInWindows1252) {
  const ListFileBytes file =
      ListFileBytesOf({{L"C:\\Caf\u00E9.xlsx", L"\u20AC", L"A1"}, {L"B.xlsx", L"T", L""}});
  EXPECT_EQ(file.unrepresentableRow, -1);
  EXPECT_EQ(file.bytes, "C:\\Caf\xE9.xlsx*\x80*A1\r\nB.xlsx*T*\r\n");
  EXPECT_EQ(ListFileBytesOf({}).bytes, "");
}

TEST(MultiImportListTest, ARowTheCodePageCannotHoldGivesNoBytesAndNamesTheRow) {
  const ListFileBytes file = ListFileBytesOf(
      {{L"A.xlsx", L"S", L"A1"}, {L"C:\\\u56F3\u9762.xlsx", L"S", L""}, {L"Z.xlsx", L"\u0394", L""}});
  EXPECT_EQ(file.unrepresentableRow, 1);
  EXPECT_TRUE(file.bytes.empty());
}

TEST(MultiImportListTest, ANewRowGoesBeforeTheFirstLaterWorkbook) {
  std::vector<MultiImportRow> rows;
  // Added in the order Z, a, M, and a second sheet of a: shown a, a, M, Z.
  for (const MultiImportRow& row :
       {MultiImportRow{L"Z.xlsx", L"S", L""}, MultiImportRow{L"a.xlsx", L"S", L""},
        MultiImportRow{L"M.xlsx", L"S", L""}, MultiImportRow{L"A.XLSX", L"T", L""}}) {
    const int at = SortedInsertIndex(rows, row);
    ASSERT_GE(at, 0);
    rows.insert(rows.begin() + at, row);
  }
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].workbook, L"a.xlsx");
  EXPECT_EQ(rows[1].workbook, L"A.XLSX");  // after the row of the same workbook that came first
  EXPECT_EQ(rows[2].workbook, L"M.xlsx");
  EXPECT_EQ(rows[3].workbook, L"Z.xlsx");
}

TEST(MultiImportListTest, AnEqualRowAnywhereInTheListIsRefused) {
  // A row edited in place keeps its place, so the list need not be in order.
  const std::vector<MultiImportRow> rows{{L"Z.xlsx", L"S", L""}, {L"A.xlsx", L"S", L"B2"}};
  EXPECT_EQ(SortedInsertIndex(rows, {L"a.XLSX", L"s", L"b2"}), -1);
  EXPECT_EQ(SortedInsertIndex(rows, {L"A.xlsx", L"S", L"B3"}), 0);
  EXPECT_EQ(SortedInsertIndex({}, {L"A.xlsx", L"S", L""}), 0);
}

}  // namespace
