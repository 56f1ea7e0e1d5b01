#pragma once
// Verbs that look at a design file saved by the MicroStation stand-in.

#include "Verb.h"

namespace tsim::host {

// dgn dump FILE: prints the design file's JSON form, as loaded (so a damaged file is reported,
// not copied).
int DgnDump(const VerbArguments& arguments, std::ostream& out, std::ostream& err);

// dgn render FILE OUT.svg: draws the design file's default model as an SVG picture.
int DgnRender(const VerbArguments& arguments, std::ostream& out, std::ostream& err);

// What "tessarine-sim help dgn dump" and "help dgn render" print: the usage, what the verb
// prints or writes, and its exit codes.
void PrintDgnDumpHelp(std::ostream& out);
void PrintDgnRenderHelp(std::ostream& out);

}  // namespace tsim::host
