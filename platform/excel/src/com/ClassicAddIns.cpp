/*
 * Keeps Excel's classic add-in list in step with two registry keys of the current user.
 * LoadClassicAddIns reads the OPEN-style values of the Options key as installed entries. It then
 * appends each Add-in Manager value that is not already present, as an uninstalled entry.
 * SetAddInInstalled flips one entry and moves its path between the two keys. It then rewrites the
 * whole OPEN sequence from the in-memory list, so the list's order becomes the start-up order.
 */
#include "com/ClassicAddIns.h"

#include <standin/Transcript.h>

#include <cwctype>

#include "com/Names.h"
#include "com/RegistryAccess.h"

namespace excelcom {
namespace {

// Keeps what lies between a leading quote and the next quote: "\"C:\\a.xlam\" /R" gives C:\a.xlam.
// Text not starting with a quote, or with no closing one, comes back unchanged.
std::wstring Unquoted(std::wstring text) {
  if (text.size() >= 2 && text.front() == L'"') {
    size_t close = text.find(L'"', 1);
    if (close != std::wstring::npos) return text.substr(1, close - 1);
  }
  return text;
}

// Accepts OPEN, compared through SameText, followed only by digits: OPEN and OPEN12 pass, OPENX
// and OPE do not.
bool IsOpenValue(const std::wstring& name) {
  if (name.size() < 4 || !SameText(name.substr(0, 4), L"OPEN")) return false;
  for (size_t i = 4; i < name.size(); ++i)
    if (!std::iswdigit(name[i])) return false;
  return true;
}

// Rewrites OPEN, OPEN1, ... from the installed add-ins, in their order.
void WriteStartupList(const ExcelState& excel) {
  // Each existing OPEN value is removed first, so a shorter list leaves no stale OPENn behind.
  for (const auto& [name, data] : RegistryStrings(HKEY_CURRENT_USER, kExcelOptionsKey))
    if (IsOpenValue(name)) DeleteRegistryValue(HKEY_CURRENT_USER, kExcelOptionsKey, name.c_str());
  int n = 0;
  for (const auto& addIn : excel.addIns) {
    if (!addIn.installed) continue;
    // The first installed add-in gets OPEN, the next OPEN1, then OPEN2; uninstalled ones are
    // skipped without using up a number.
    std::wstring value = n == 0 ? L"OPEN" : L"OPEN" + std::to_wstring(n);
    // Stored quoted, which Unquoted strips again on the next load.
    WriteRegistryString(HKEY_CURRENT_USER, kExcelOptionsKey, value.c_str(), L"\"" + addIn.fullName + L"\"");
    ++n;
  }
}

}  // namespace

// Appends to excel.addIns without clearing it.
void LoadClassicAddIns(ExcelState& excel) {
  for (const auto& [name, data] : RegistryStrings(HKEY_CURRENT_USER, kExcelOptionsKey)) {
    if (!IsOpenValue(name)) continue;
    std::wstring path = Unquoted(data);
    excel.addIns.push_back({FileNameOf(path), path, true, 1});
  }
  for (const auto& [name, data] : RegistryStrings(HKEY_CURRENT_USER, kAddInManagerKey)) {
    bool known = false;
    // Add-in Manager value names are full paths; one already loaded from an OPEN value, matched
    // with SameText, is not added a second time.
    for (const auto& addIn : excel.addIns) known = known || SameText(addIn.fullName, name);
    if (!known) excel.addIns.push_back({FileNameOf(name), name, false, 0});
  }
}

void SetAddInInstalled(ExcelState& excel, AddInState& addIn, bool installed) {
  // Asking for the state it already has does nothing: no registry write, no transcript line, no
  // change to loads.
  if (addIn.installed == installed) return;
  addIn.installed = installed;
  if (installed) {
    ++addIn.loads;
    // An installed add-in leaves the Add-in Manager key because the OPEN list now holds it; an
    // uninstalled one is written there with an empty value so it stays listed.
    DeleteRegistryValue(HKEY_CURRENT_USER, kAddInManagerKey, addIn.fullName.c_str());
  } else {
    WriteRegistryString(HKEY_CURRENT_USER, kAddInManagerKey, addIn.fullName.c_str(), L"");
  }
  WriteStartupList(excel);
  standin::TranscriptWrite(L"Excel", (installed ? L"add-in loaded: " : L"add-in unloaded: ") + addIn.name);
}

}  // namespace excelcom
