#pragma once
// The global options a scenario's option step sets, as the options sheet and the deliverables'
// own settings keep them: a REG_DWORD under HKEY_CURRENT_USER\Software\Norvo\TessarineMS.

#include <string>

namespace tsim::host {

// Whether a deliverable reads the value of that name (in any letter case) as a number.
bool IsGlobalOption(const std::wstring& name);
// Every such name, in alphabetical order, separated by ", ".
std::string GlobalOptionNames();
// Writes the option for later runs too; false when the registry cannot be written.
bool SetGlobalOption(const std::wstring& name, unsigned long value);

}  // namespace tsim::host
