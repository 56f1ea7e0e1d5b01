// The parts of a workbook's package that a save changes in place: a worksheet's cells (one
// replaced, one emptied, one put in a row of its own, one at the sheet's last cell), the core
// properties' modified date, and the children of a relationships or content-types part. A part the
// workbook reader parses stays one it parses.
#include <pugixml.hpp>

#include <excelsim/CellRange.h>

#include "FuzzSupport.h"
#include "excelsim/xlsxsave/PackageParts.h"
#include "excelsim/xlsxsave/SheetCells.h"

namespace {

using namespace excelsim;
using namespace excelsim::xlsxsave;

bool Parses(std::string_view xml) {
  pugi::xml_document document;
  return document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
}

// A change that makes a parsed part one that does not parse is a fault of the save.
void StaysParsed(bool parsed, const std::optional<std::string>& changed) {
  if (parsed && changed && !Parses(*changed)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view part(reinterpret_cast<const char*>(data), size);
  const bool parsed = Parses(part);
  CellChanges changes;
  changes[{1, 1}].value = CellValue::Number(2.5);
  changes[{2, 3}] = CellChange{CellValue::Text(L"a<b_x0041_\r"), L"A1&\"B\"", true, 0};
  changes[{5, 2}] = CellChange{};
  changes[{kMaxRows, kMaxColumns}] = CellChange{CellValue::Boolean(true), L"", false, 3};
  const auto rewrite = RewriteSheetCells(part, changes);
  StaysParsed(parsed, rewrite ? std::optional<std::string>(rewrite->part) : std::nullopt);
  StaysParsed(parsed, WithModifiedDate(part, 1700049600));
  StaysParsed(parsed,
              WithoutChildren(part, [](pugi::xml_node child) { return child.attribute("Id") != nullptr; }));
  StaysParsed(parsed, WithChildAdded(part, "Override", " PartName=\"/docProps/core.xml\""));
  return 0;
}
