#pragma once
// The rows of the Import Multiple Ranges list as they are kept outside the dialog: one text per
// row, "workbook*worksheet*range", as the name of a registry value under "MultiImportList" and as
// a line of a .tsxls list file (8-bit text in the ANSI code page, lines ending in CR LF).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One range to import: the workbook file, its worksheet and the range (empty: the used range).
struct MultiImportRow {
  std::wstring workbook;
  std::wstring worksheet;
  std::wstring range;
};

// Rows are the same when all three texts are, ignoring case.
bool SameRow(const MultiImportRow& a, const MultiImportRow& b);

// Where the row goes in rows kept in workbook order: before the first row whose workbook sorts
// after its own (ignoring case), after rows of an equal workbook; -1 when an equal row is listed anywhere.
int SortedInsertIndex(const std::vector<MultiImportRow>& rows, const MultiImportRow& row);

// "workbook*worksheet*range".
std::wstring RowText(const MultiImportRow& row);

// The row a stored text holds: trimmed, split at runs of "*" (leading and trailing ones ignored),
// each field trimmed, fields after the third ignored. Nothing for a text without a workbook or a
// worksheet.
std::optional<MultiImportRow> ParseRowText(std::wstring_view text);

// The lines of a list file's bytes, read as text: each byte a character of the ANSI code page,
// lines ending at LF, the CR of a CR LF dropped, a line's text ending at a NUL byte.
std::vector<std::wstring> ListFileLines(std::string_view bytes);

// The list file's bytes of the rows, or the index of the first row holding a character the ANSI
// code page cannot represent (nothing else is given then, so no row is ever changed on its way
// to the file).
struct ListFileBytes {
  std::string bytes;
  int unrepresentableRow = -1;
};
ListFileBytes ListFileBytesOf(const std::vector<MultiImportRow>& rows);

// The registry key, below HKEY_CURRENT_USER\Software\Norvo, that mirrors the list.
inline constexpr wchar_t kMultiImportListKey[] = L"TessarineMS\\MultiImportList";
