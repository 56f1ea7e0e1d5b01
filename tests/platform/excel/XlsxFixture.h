#pragma once
// Small .xlsx packages written by the tests themselves, part by part.

#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "support/FreshSimHome.h"

namespace excelsim::test {

using Parts = std::map<std::string, std::string>;

inline const char* kWorkbookRels =
    R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
    R"(</Relationships>)";

inline const char* kRootRels =
    R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";

// A one-sheet package: the given sheet data, shared strings and styles (each may be empty).
inline Parts OneSheetPackage(const std::string& sheetData, const std::string& strings = "",
                             const std::string& styles = "", const std::string& workbookPr = "") {
  const std::string ns = R"( xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
  const std::string rns = R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";
  return {
      {"_rels/.rels", kRootRels},
      {"xl/_rels/workbook.xml.rels", kWorkbookRels},
      {"xl/workbook.xml", "<workbook" + ns + rns + ">" + workbookPr +
                              R"(<sheets><sheet name="Data" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
      {"xl/worksheets/sheet1.xml", "<worksheet" + ns + ">" + sheetData + "</worksheet>"},
      {"xl/sharedStrings.xml", "<sst" + ns + ">" + strings + "</sst>"},
      {"xl/styles.xml", "<styleSheet" + ns + ">" + styles + "</styleSheet>"}};
}

// Writes the parts as a zip file in the simulator home and returns its path. Stored parts are
// kept uncompressed, so a test can change their bytes in the file.
inline std::filesystem::path WritePackage(const std::string& name, const Parts& parts, bool stored = false) {
  std::filesystem::path path = tessarine::test::SimHome() / name;
  std::filesystem::remove(path);
  int error = 0;
  zip_t* archive = zip_open(path.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  for (const auto& [part, text] : parts) {
    zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
    const zip_int64_t index = zip_file_add(archive, part.c_str(), source, ZIP_FL_OVERWRITE);
    if (stored) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
  }
  zip_close(archive);
  return path;
}

// Changes the check sum a package file records for one of its parts (in the part's own header and
// in the archive's directory), as a damaged disk may leave it: the part's bytes still inflate, and
// fail their check at the end. False when the part or its check sum is not found twice.
inline bool DamageCheckSum(const std::filesystem::path& path, const std::string& part) {
  int error = 0;
  zip_t* archive = zip_open(path.string().c_str(), ZIP_RDONLY, &error);
  if (!archive) return false;
  zip_stat_t stat;
  const bool found = zip_stat(archive, part.c_str(), 0, &stat) == 0;
  zip_discard(archive);
  if (!found) return false;
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::string recorded, damaged;
  for (int i = 0; i < 4; ++i) {
    recorded += static_cast<char>(stat.crc >> (8 * i));
    damaged += static_cast<char>((stat.crc ^ 0xFFFFFFFFu) >> (8 * i));
  }
  int replaced = 0;
  for (std::size_t at = bytes.find(recorded); at != std::string::npos; at = bytes.find(recorded, at + 4)) {
    bytes.replace(at, 4, damaged);
    ++replaced;
  }
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return replaced == 2;
}

}  // namespace excelsim::test
