/*
 * Supplies the 256-entry table that maps element colour indexes to RGB. The default table is read
 * from a CSV file in the data folder, checked by ParseCsv and cached by path, and
 * mdlColor_elementColorToRGB looks up indexes in whatever table the design file returns.
 */
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "DgnPlatform/DgnColorMap.h"
#include "DgnPlatform/DgnFile.h"
#include "Mstn/MdlApi/mscolor.fdf"
#include "Mstn/MdlApi/msoutput.fdf"
#include "Session.h"

#ifndef TESSARINE_DATA_DIR
#define TESSARINE_DATA_DIR "data"
#endif

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

namespace {

// Widens byte by byte, so each char becomes one wide char and multi-byte text is not decoded.
WString Widen(std::string const& text) {
  return WString(text.begin(), text.end());
}

// Accepts one to three decimal digits with no sign or spaces, up to max: "255" passes, while "256"
// and "0255" fail.
bool ParseComponent(std::string const& text, int max, int& value) {
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  value = std::atoi(text.c_str());
  return value <= max;
}

std::string DefaultTablePath() {
  char const* data = std::getenv("TESSARINE_DATA_DIR");
  // A non-empty TESSARINE_DATA_DIR environment variable wins over the built-in folder; an empty
  // one counts as unset.
  std::string folder = data && *data ? data : TESSARINE_DATA_DIR;
  return folder + "/dgn-default-colors.csv";
}

}  // namespace

std::optional<DgnColorTable> DgnColorMap::ParseCsv(std::string const& text, WString* error) {
  auto fail = [&](std::string const& why) -> std::optional<DgnColorTable> {
    if (error) *error = Widen(why);
    return std::nullopt;
  };
  DgnColorTable table{};
  bool seen[256] = {};
  bool headerRead = false;
  int count = 0;
  std::istringstream lines(text);
  std::string line;
  for (int lineNumber = 1; std::getline(lines, line); ++lineNumber) {
    // Dropping a trailing CR lets files with Windows line ends parse.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Blank lines and '#' lines are skipped anywhere, including before the header.
    if (line.empty() || line[0] == '#') continue;
    if (!headerRead) {
      if (line != "index,red,green,blue")
        return fail("line " + std::to_string(lineNumber) + ": header expected");
      headerRead = true;
      continue;
    }
    std::string fields[4];
    std::istringstream cells(line);
    int field = 0;
    // Reading up to a fifth cell means a row with too many fields ends with field at 5 and fails
    // the check below.
    for (std::string cell; field < 5 && std::getline(cells, cell, ','); ++field)
      if (field < 4) fields[field] = cell;
    int index = 0, red = 0, green = 0, blue = 0;
    if (field != 4 || !ParseComponent(fields[0], 255, index) || !ParseComponent(fields[1], 255, red) ||
        !ParseComponent(fields[2], 255, green) || !ParseComponent(fields[3], 255, blue))
      return fail("line " + std::to_string(lineNumber) + ": expected index,red,green,blue of 0 to 255");
    if (seen[index]) return fail("line " + std::to_string(lineNumber) + ": index " + fields[0] + " repeated");
    seen[index] = true;
    table[index] = RgbColorDef{static_cast<byte>(red), static_cast<byte>(green), static_cast<byte>(blue)};
    ++count;
  }
  // Each index from 0 to 255 may appear only once, so 256 entries mean every index was given.
  if (count != 256) return fail(std::to_string(count) + " entries instead of 256");
  return table;
}

DgnColorTable const* DgnColorMap::GetDefaultTable(WString* error) {
  // Read once per path: the shared folder can change between runs of a test process.
  static std::mutex guard;
  static std::map<std::string, DgnColorTable> tables;
  std::lock_guard<std::mutex> lock(guard);
  std::string path = DefaultTablePath();
  // Failures are not cached, so a missing or malformed file is read again on the next call.
  if (auto known = tables.find(path); known != tables.end()) return &known->second;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (error)
      *error = L"Cannot read the default colour table " + Widen(path) + L": the file cannot be opened.";
    return nullptr;
  }
  std::stringstream content;
  content << file.rdbuf();
  WString why;
  std::optional<DgnColorTable> table = ParseCsv(content.str(), &why);
  if (!table) {
    if (error) *error = L"The default colour table " + Widen(path) + L" is malformed: " + why;
    return nullptr;
  }
  // The pointer stays valid for later callers because inserting into a std::map never moves
  // existing entries.
  return &tables.emplace(path, *table).first->second;
}

END_BENTLEY_DGNPLATFORM_NAMESPACE

using namespace Bentley;
using namespace Bentley::DgnPlatform;

StatusInt mdlColor_elementColorToRGB(RgbColorDef* rgb, UInt32 elementColor, DgnModelRefP modelRef) {
  DgnFileP file = tsim::mstn::ResolveFile(modelRef);
  if (!rgb || !file || elementColor > 255) return ERROR;
  WString error;
  DgnColorTable const* table = file->GetColorTable(&error);
  if (!table) {
    // Said once per reason: a colour search reads all 256 entries.
    static WString lastReported;
    if (error != lastReported) mdlOutput_error(error.c_str());
    // A success leaves lastReported as it was, so the same reason is not shown again after it.
    lastReported = error;
    return ERROR;
  }
  *rgb = (*table)[elementColor];
  return SUCCESS;
}
