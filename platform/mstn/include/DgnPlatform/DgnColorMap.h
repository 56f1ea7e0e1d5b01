#pragma once
// The 256-entry colour table of a design file.

#include <array>
#include <optional>

#include "DgnPlatform/DgnPlatform.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

struct RgbColorDef {
  byte red = 0;
  byte green = 0;
  byte blue = 0;
  bool operator==(RgbColorDef const&) const = default;
};

typedef std::array<RgbColorDef, 256> DgnColorTable;

class DgnColorMap {
 public:
  // The table of a design file that has none of its own, read once from
  // dgn-default-colors.csv of the data folder ($TESSARINE_DATA_DIR, else the project's data/
  // folder the build was configured with). Null when the file is missing or malformed; `error` then
  // says which file and why.
  static DgnColorTable const* GetDefaultTable(WString* error = nullptr);
  // Parses the CSV form: comment lines starting with "#", a header line, then 256 lines
  // "index,red,green,blue" covering every index once.
  static std::optional<DgnColorTable> ParseCsv(std::string const& text, WString* error);
};

END_BENTLEY_DGNPLATFORM_NAMESPACE
