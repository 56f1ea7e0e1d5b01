// The Import Multiple Ranges list files (and the registry rows read by the same rules): every row
// read has a workbook and a worksheet and no "*" in any field, and a list saved from the rows
// reads back as the same rows.
#include "FuzzSupport.h"
#include "app/commands/MultiImportList.h"

#include <cstdlib>
#include <string_view>

namespace {

std::vector<MultiImportRow> ReadRows(std::string_view bytes) {
  std::vector<MultiImportRow> rows;
  for (const std::wstring& line : ListFileLines(bytes)) {
    const std::optional<MultiImportRow> row = ParseRowText(line);
    if (!row) continue;
    const int at = SortedInsertIndex(rows, *row);
    if (at < 0) continue;
    if (row->workbook.empty() || row->worksheet.empty() ||
        RowText(*row).size() != row->workbook.size() + row->worksheet.size() + row->range.size() + 2)
      std::abort();
    for (const std::wstring* field : {&row->workbook, &row->worksheet, &row->range})
      if (field->find(L'*') != std::wstring::npos) std::abort();
    rows.insert(rows.begin() + at, *row);
  }
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<MultiImportRow> rows = ReadRows(bytes);
  const ListFileBytes saved = ListFileBytesOf(rows);
  // Every character read from the file's code page can be written back to it.
  if (saved.unrepresentableRow >= 0) std::abort();
  const std::vector<MultiImportRow> again = ReadRows(saved.bytes);
  if (again.size() != rows.size()) std::abort();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (RowText(again[i]) != RowText(rows[i])) std::abort();
  return 0;
}
