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

// Nothing for text that is not such a resource (an unknown statement, a missing field, a number
// the binary template cannot hold).
std::optional<standin::DialogTemplate> ParseDialogResource(const std::string& text);

// Whether the template's numbers fit the binary form Windows keeps dialogs in: positions and
// sizes in 16-bit signed dialog units, the font's point size in 16 bits unsigned. A template
// made in code is held to the same, so nothing computed from it overflows.
bool FitsDialogTemplateForm(const standin::DialogTemplate& dialog);

}  // namespace afxstandin
