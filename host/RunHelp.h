#pragma once
// What "tessarine-sim help run" and "help place" print: the verb's usage, what it does, the steps
// of a scenario, the environment variables and the exit codes.

#include <iosfwd>

namespace tsim::host {

// The first line of each help, which also answers arguments the verb cannot take.
extern const char kRunUsage[];
extern const char kPlaceUsage[];

void PrintRunHelp(std::ostream& out);
void PrintPlaceHelp(std::ostream& out);

}  // namespace tsim::host
