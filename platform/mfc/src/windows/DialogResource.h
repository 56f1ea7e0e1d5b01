#pragma once
// A dialog resource as a module carries it: UTF-8 text, one statement a line.
//   CAPTION "Tessarine for ProjectWise"
//   FONT 8 "MS Shell Dlg"
//   CONTROL 238 Button "Update Server Copy" 76 60 70 14 [style, hexadecimal]
// Blank lines and lines starting with "//" are skipped.

#include <optional>
#include <string>

#include "standin/DialogTemplates.h"

namespace afxstandin {

// Nothing for text that is not such a resource (an unknown statement, a missing field).
std::optional<standin::DialogTemplate> ParseDialogResource(const std::string& text);

}  // namespace afxstandin
