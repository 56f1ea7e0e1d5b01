// tessarine-sim: the workstation. "tessarine-sim <family> <name> [arguments...]" runs one verb.

#include <standin/SimHome.h>
#include <standin/Transcript.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "DgnVerbs.h"
#include "ExcelVerbs.h"
#include "RegistryVerbs.h"
#include "RunHelp.h"
#include "RunVerbs.h"
#include "Verb.h"

namespace {

using tsim::host::Verb;

// Exit codes of the help: asked for, or shown because the arguments name no verb.
constexpr int kHelpAsked = 0;
constexpr int kWrongArguments = 2;

// Adding a verb: write it in a file of its family (FamilyVerbs.cpp and .h beside this one),
// include the header above and add its line here. A verb without a name is a main command:
// "tessarine-sim <family> [arguments...]".
const Verb kVerbs[] = {
    {"run", "", tsim::host::RunScenario,
     "SCENARIO --out DIR  run the steps of a scenario; write DIR/drawing.dgn.json, drawing.svg and "
     "transcript.txt",
     tsim::host::PrintRunHelp},
    {"place", "", tsim::host::PlaceWorkbook,
     "WORKBOOK RANGE --out DIR [--at X,Y]  place a range (Sheet1!A1:H20) of any workbook as a table, like "
     "run",
     tsim::host::PrintPlaceHelp},
    {"registry", "dump", tsim::host::RegistryDump,
     "[ROOT\\key\\path]  print the registry (or the key) as indented text: keys and typed values",
     tsim::host::PrintRegistryDumpHelp},
    {"excel", "dump", tsim::host::ExcelDump,
     "WORKBOOK [SHEET!RANGE]  a JSON line per cell (default: first sheet's used range), then per shape",
     tsim::host::PrintExcelDumpHelp},
    {"dgn", "dump", tsim::host::DgnDump, "FILE  print the design file as JSON", tsim::host::PrintDgnDumpHelp},
    {"dgn", "render", tsim::host::DgnRender,
     "FILE OUT.svg  draw the design file's default model as an SVG picture", tsim::host::PrintDgnRenderHelp},
};

bool IsHelpWord(const std::string& word) {
  return word == "help" || word == "--help" || word == "-h";
}

void PrintVerbUsage(std::ostream& out, const Verb& verb) {
  out << "  " << verb.family << ' ';
  if (*verb.name != '\0') out << verb.name << ' ';
  out << verb.usage << '\n';
}

// The usage of every verb of the family, or of all verbs for an empty family.
void PrintUsage(std::ostream& out, const std::string& family = "") {
  out << "usage: tessarine-sim " << (family.empty() ? "<verb>" : family + " <verb>")
      << " [arguments...]\n\nverbs:\n";
  for (const Verb& verb : kVerbs)
    if (family.empty() || family == verb.family) PrintVerbUsage(out, verb);
  out << "\n\"tessarine-sim help VERB\" (or \"VERB --help\") tells more of a verb; "
         "\"tessarine-sim help run\"\n"
         "lists the steps of a scenario, the key-ins, the environment variables and the exit codes.\n";
}

bool IsFamily(const std::string& word) {
  return std::any_of(std::begin(kVerbs), std::end(kVerbs),
                     [&](const Verb& verb) { return word == verb.family; });
}

// The verb the words name first ("run ...", "dgn dump ..."), with how many words name it; null
// when they name none.
const Verb* VerbNamed(const std::vector<std::string>& words, std::size_t& nameWords) {
  for (const Verb& verb : kVerbs) {
    if (words.empty() || words[0] != verb.family) continue;
    const bool mainCommand = *verb.name == '\0';
    if (!mainCommand && (words.size() < 2 || words[1] != verb.name)) continue;
    nameWords = mainCommand ? 1 : 2;
    return &verb;
  }
  return nullptr;
}

// "help", "help VERB", "VERB --help": the help asked for, on the standard output. A family's help
// is that of each of its verbs.
int PrintHelp(const std::vector<std::string>& words) {
  if (!words.empty() && IsHelpWord(words[0]))  // "help help"
    return PrintHelp(std::vector<std::string>(words.begin() + 1, words.end()));
  std::size_t nameWords = 0;
  if (const Verb* verb = VerbNamed(words, nameWords)) {
    verb->help(std::cout);
    return kHelpAsked;
  }
  if (!words.empty() && !IsFamily(words[0])) {
    std::cerr << "tessarine-sim: there is no verb " << words[0] << "\n\n";
    PrintUsage(std::cerr);
    return kWrongArguments;
  }
  if (words.empty()) {
    PrintUsage(std::cout);
    return kHelpAsked;
  }
  PrintUsage(std::cout, words[0]);
  for (const Verb& verb : kVerbs)
    if (words[0] == verb.family) verb.help(std::cout << '\n');
  return kHelpAsked;
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit then fails the write that crosses it, with its reason, instead of killing
  // the run: the writers remove their temporary file and the earlier file stays as it was.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> words(argv + 1, argv + argc);
  if (words.empty()) {
    std::cerr << "tessarine-sim: say which verb to run\n\n";
    PrintUsage(std::cerr);
    return kWrongArguments;
  }
  if (IsHelpWord(words[0])) return PrintHelp(std::vector<std::string>(words.begin() + 1, words.end()));
  std::size_t nameWords = 0;
  const Verb* verb = VerbNamed(words, nameWords);
  if (verb == nullptr && IsFamily(words[0])) {
    if (words.size() > 1 && IsHelpWord(words[1])) return PrintHelp({words[0]});
    std::cerr << "tessarine-sim: "
              << (words.size() == 1 ? words[0] + " needs one of its verbs"
                                    : "unknown verb " + words[0] + ' ' + words[1])
              << "\n\n";
    PrintUsage(std::cerr, words[0]);
    return kWrongArguments;
  }
  if (verb == nullptr) {
    std::cerr << "tessarine-sim: unknown verb " << words[0] << "\n\n";
    PrintUsage(std::cerr);
    return kWrongArguments;
  }
  const std::vector<std::string> arguments(words.begin() + static_cast<std::ptrdiff_t>(nameWords),
                                           words.end());
  if (std::any_of(arguments.begin(), arguments.end(),
                  [](const std::string& word) { return word == "--help" || word == "-h"; }))
    return PrintHelp(words);
  const bool homePicked = !standin::SimHomeNamed();
  std::string missing;
  const std::optional<std::filesystem::path> home = standin::FindSimHome(missing);
  if (!home) {
    std::cerr << "tessarine-sim: the workstation has no home folder: " << missing << '\n';
    return kWrongArguments;
  }
  // Fixed now as an absolute path: the stand-ins move the working folder as Windows programs do,
  // and a relative home must not move with it.
  setenv("TESSARINE_SIM_HOME", home->c_str(), 1);
  // A home the user did not name is said, so that the registry and drives the run used are found.
  if (homePicked)
    standin::TranscriptWrite(L"Workstation", L"its home folder is " + standin::WidePath(*home) +
                                                 L" (TESSARINE_SIM_HOME is not set)");
  return verb->run(arguments, std::cout, std::cerr);
}
