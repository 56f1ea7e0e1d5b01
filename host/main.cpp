// tessarine-sim: the workstation. "tessarine-sim <family> <name> [arguments...]" runs one verb.

#include <standin/SimHome.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "DgnVerbs.h"
#include "ExcelVerbs.h"
#include "RegistryVerbs.h"
#include "RunVerbs.h"
#include "Verb.h"

namespace {

using tsim::host::Verb;

// Adding a verb: write it in a file of its family (FamilyVerbs.cpp and .h beside this one),
// include the header above and add its line here. A verb without a name is a main command:
// "tessarine-sim <family> [arguments...]".
const Verb kVerbs[] = {
    {"run", "", tsim::host::RunScenario,
     "SCENARIO --out DIR  run the steps of a scenario; write DIR/drawing.dgn.json, drawing.svg and "
     "transcript.txt"},
    {"place", "", tsim::host::PlaceWorkbook,
     "WORKBOOK RANGE --out DIR [--at X,Y]  place a range (Sheet1!A1:H20) of any workbook as a table, like "
     "run"},
    {"registry", "dump", tsim::host::RegistryDump,
     "[ROOT\\key\\path]  print the registry (or the key) as indented text: keys and typed values"},
    {"excel", "dump", tsim::host::ExcelDump,
     "WORKBOOK [SHEET!RANGE]  a JSON line per cell (default: first sheet's used range), then per shape"},
    {"dgn", "dump", tsim::host::DgnDump, "FILE  print the design file as JSON"},
    {"dgn", "render", tsim::host::DgnRender,
     "FILE OUT.svg  draw the design file's default model as an SVG picture"},
};

void PrintUsage(std::ostream& out) {
  out << "usage: tessarine-sim <verb> [arguments...]\n\nverbs:\n";
  for (const Verb& verb : kVerbs) {
    out << "  " << verb.family << ' ';
    if (*verb.name != '\0') out << verb.name << ' ';
    out << verb.usage << '\n';
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit then fails the write that crosses it, with its reason, instead of killing
  // the run: the writers remove their temporary file and the earlier file stays as it was.
  std::signal(SIGXFSZ, SIG_IGN);
  if (argc == 2 && (std::strcmp(argv[1], "help") == 0 || std::strcmp(argv[1], "--help") == 0)) {
    PrintUsage(std::cout);
    return 0;
  }
  std::string missing;
  const std::optional<std::filesystem::path> home = standin::FindSimHome(missing);
  if (!home) {
    std::cerr << "tessarine-sim: the workstation has no home folder: " << missing << '\n';
    return 2;
  }
  // Fixed now as an absolute path: the stand-ins move the working folder as Windows programs do,
  // and a relative home must not move with it.
  setenv("TESSARINE_SIM_HOME", home->c_str(), 1);
  for (const Verb& verb : kVerbs) {
    const bool mainCommand = *verb.name == '\0';
    if (argc < (mainCommand ? 2 : 3) || std::strcmp(argv[1], verb.family) != 0) continue;
    if (!mainCommand && std::strcmp(argv[2], verb.name) != 0) continue;
    const tsim::host::VerbArguments arguments(argv + (mainCommand ? 2 : 3), argv + argc);
    return verb.run(arguments, std::cout, std::cerr);
  }
  std::cerr << "tessarine-sim: unknown verb";
  for (int i = 1; i < argc && i < 3; ++i) std::cerr << ' ' << argv[i];
  std::cerr << "\n\n";
  PrintUsage(std::cerr);
  return 2;
}
