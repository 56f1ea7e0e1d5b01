#pragma once
// Verbs that show the stand-in registry.

#include "Verb.h"

namespace tsim::host {

// registry dump [ROOT\path]: prints the keys and typed values below the key (both roots when no
// key is given) as indented text.
int RegistryDump(const VerbArguments& arguments, std::ostream& out, std::ostream& err);

// What "tessarine-sim help registry dump" prints: the usage, the roots it takes, the form of
// what it prints and the exit codes.
void PrintRegistryDumpHelp(std::ostream& out);

}  // namespace tsim::host
