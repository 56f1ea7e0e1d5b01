#pragma once
// Verbs that show the stand-in registry.

#include "Verb.h"

namespace tsim::host {

// registry dump [ROOT\path]: prints the keys and typed values below the key (both roots when no
// key is given) as indented text.
int RegistryDump(const VerbArguments& arguments, std::ostream& out, std::ostream& err);

}  // namespace tsim::host
