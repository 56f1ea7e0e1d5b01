/*
 * Matches a workbook's defined names to its sheets. A name's localSheet is an index into
 * workbook.sheets, or negative for a workbook-wide name, and excelsim::ParseAreas turns its
 * refersTo text into cell areas. NameAreas is the shared filter: NameOfAreas uses it for a reverse
 * lookup from areas to a name, and ResolveName uses it for a lookup by text that prefers names
 * local to the sheet.
 */
#include "com/DefinedNames.h"

#include "com/Names.h"

namespace excelcom {
namespace {

// Position of the sheet in the workbook, found by comparing sheet members; -1 when absent.
long SheetIndex(const WorkbookState& workbook, const SheetState& sheet) {
  for (size_t i = 0; i < workbook.sheets.size(); ++i)
    if (workbook.sheets[i]->sheet == sheet.sheet) return static_cast<long>(i);
  return -1;
}

// Removes the built-in prefix case-sensitively: _xlnm.Print_Area gives Print_Area, anything else
// is unchanged.
std::wstring Stripped(const std::wstring& name) {
  const std::wstring prefix = L"_xlnm.";
  return name.compare(0, prefix.size(), prefix) == 0 ? name.substr(prefix.size()) : name;
}

}  // namespace

std::wstring DisplayName(const WorkbookState& workbook, const excelsim::DefinedName& name) {
  std::wstring shown = Stripped(name.name);
  // A localSheet outside the workbook's sheets shows the name as workbook-wide.
  if (name.localSheet < 0 || static_cast<size_t>(name.localSheet) >= workbook.sheets.size()) return shown;
  return workbook.sheets[static_cast<size_t>(name.localSheet)]->sheet->Name() + L"!" + shown;
}

std::optional<std::vector<excelsim::CellRange>> NameAreas(const WorkbookState& workbook,
                                                          const SheetState& sheet,
                                                          const excelsim::DefinedName& name) {
  std::wstring sheetName;
  auto areas = excelsim::ParseAreas(name.refersTo, &sheetName);
  if (!areas) return std::nullopt;
  // A reference naming another sheet, compared through SameText, does not apply; one with no sheet
  // name applies only to a workbook name or to the sheet it is local to.
  if (!sheetName.empty() && !SameText(sheetName, sheet.sheet->Name())) return std::nullopt;
  if (sheetName.empty() && name.localSheet >= 0 && name.localSheet != SheetIndex(workbook, sheet))
    return std::nullopt;
  return areas;
}

std::optional<size_t> NameOfAreas(const WorkbookState& workbook, const SheetState& sheet,
                                  const std::vector<excelsim::CellRange>& areas) {
  const auto& names = workbook.book->Names();
  for (size_t i = 0; i < names.size(); ++i) {
    // Hidden names are skipped, and the first matching index wins.
    if (names[i].hidden) continue;
    auto named = NameAreas(workbook, sheet, names[i]);
    // Vector equality: the same areas in the same order.
    if (named && *named == areas) return i;
  }
  return std::nullopt;
}

std::optional<std::vector<excelsim::CellRange>> ResolveName(const WorkbookState& workbook,
                                                            const SheetState& sheet,
                                                            const std::wstring& text) {
  const auto& names = workbook.book->Names();
  long own = SheetIndex(workbook, sheet);
  // Pass 0 looks only at names local to this sheet, pass 1 only at workbook names, so text
  // matching both resolves to the local one.
  for (int pass = 0; pass < 2; ++pass)
    for (const auto& name : names) {
      bool local = name.localSheet >= 0;
      if ((pass == 0) != local || (local && name.localSheet != own)) continue;
      // Text matches with or without the _xlnm. prefix. A match whose areas do not apply to this
      // sheet ends the search with nullopt; later names are not tried.
      if (SameText(Stripped(name.name), text) || SameText(name.name, text))
        return NameAreas(workbook, sheet, name);
    }
  return std::nullopt;
}

}  // namespace excelcom
