/*
 * Converts Import Multiple Ranges rows to and from their stored text. A row joins its three fields
 * with "*" and is parsed back by trimming and splitting. A list file is read as ANSI lines and
 * written as CR LF lines. SortedInsertIndex keeps rows in workbook order and free of duplicates
 * that differ only in case.
 */
#include "app/commands/MultiImportList.h"

#include "common/CStringTokenizer.h"
#include "common/NoCase.h"
#include "common/WhiteSpace.h"

#include <windows.h>

namespace {

constexpr wchar_t kSeparator[] = L"*";

// Each ANSI byte makes at most one UTF-16 unit, so a buffer the size of the byte count is enough.
// The text is cut to what was written, and a failed conversion gives an empty string.
std::wstring Decoded(std::string_view bytes) {
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  std::wstring text(bytes.size(), L'\0');
  const int written = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, text.data(), size);
  text.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
  return text;
}

// The text in the ANSI code page, or nothing when a character has no byte there.
std::optional<std::string> Encoded(const std::wstring& text) {
  if (text.empty()) return std::string();
  const int length = static_cast<int>(text.size());
  // This first call only measures the size; the second call writes the bytes and reports whether
  // any character needed the default byte.
  const int size =
      WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), length, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  BOOL usedDefault = FALSE;
  // WC_NO_BEST_FIT_CHARS stops a character from becoming a look-alike byte, so such a character
  // counts as a default and the row fails.
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.c_str(), length, bytes.data(), size, nullptr,
                      &usedDefault);
  if (usedDefault) return std::nullopt;
  return bytes;
}

}  // namespace

bool SameRow(const MultiImportRow& a, const MultiImportRow& b) {
  return EqualsNoCase(a.workbook, b.workbook) && EqualsNoCase(a.worksheet, b.worksheet) &&
         EqualsNoCase(a.range, b.range);
}

int SortedInsertIndex(const std::vector<MultiImportRow>& rows, const MultiImportRow& row) {
  // Every row is looked at for an equal one: a row edited in place keeps its place, so the rows
  // after the insertion point may hold the same workbook.
  for (const MultiImportRow& listed : rows)
    if (SameRow(listed, row)) return -1;
  // With workbooks "a.xls" and "c.xls", "B.xls" goes to index 1, and another "A.xls" row also goes
  // to 1, after the listed one.
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (CompareNoCase(rows[i].workbook, row.workbook) > 0) return static_cast<int>(i);
  return static_cast<int>(rows.size());
}

std::wstring RowText(const MultiImportRow& row) {
  return row.workbook + kSeparator + row.worksheet + kSeparator + row.range;
}

std::optional<MultiImportRow> ParseRowText(std::wstring_view text) {
  CStringTokenizer tokenizer(Trim(text), kSeparator);
  std::wstring fields[3];
  std::wstring token;
  for (std::wstring& field : fields) {
    if (!tokenizer.NextToken(token)) break;
    field = Trim(token);
  }
  // A missing range stays empty: " a.xls * Sheet1 " gives a.xls, Sheet1 and no range.
  if (fields[0].empty() || fields[1].empty()) return std::nullopt;
  return MultiImportRow{fields[0], fields[1], fields[2]};
}

std::vector<std::wstring> ListFileLines(std::string_view bytes) {
  std::vector<std::wstring> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    // A last line without LF is still taken, and a final LF adds no empty line because the loop
    // stops once no bytes are left.
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = line.substr(0, line.find('\0'));
    lines.push_back(Decoded(line));
  }
  return lines;
}

ListFileBytes ListFileBytesOf(const std::vector<MultiImportRow>& rows) {
  ListFileBytes file;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::optional<std::string> line = Encoded(RowText(rows[i]));
    // The bytes already built are dropped and only the failing index is returned, so no partial
    // file is produced.
    if (!line) return ListFileBytes{{}, static_cast<int>(i)};
    file.bytes += *line;
    file.bytes += "\r\n";
  }
  return file;
}
