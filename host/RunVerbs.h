#pragma once
// The simulator's main commands: a scenario run, and the create scenario for any workbook.

#include "Verb.h"

namespace tsim::host {

// run SCENARIO --out DIR
int RunScenario(const VerbArguments& arguments, std::ostream& out, std::ostream& err);
// place WORKBOOK RANGE --out DIR [--at X,Y]
int PlaceWorkbook(const VerbArguments& arguments, std::ostream& out, std::ostream& err);

}  // namespace tsim::host
