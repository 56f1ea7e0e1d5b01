#include "RunVerbs.h"

#include <standin/SimHome.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "CommandLineText.h"
#include "PointText.h"
#include "RangeAddress.h"
#include "RangeText.h"
#include "RunHelp.h"
#include "Scenario.h"
#include "ScenarioRunner.h"
#include "ScriptedUser.h"
#include "UsableFolder.h"
#include "Workstation.h"

namespace tsim::host {
namespace {

// Exit codes: the table was placed; the run ended without a table; a step failed; wrong use.
constexpr int kPlaced = 0;
constexpr int kNothingPlaced = 1;
constexpr int kUsage = 2;
constexpr int kStepFailed = 3;

// The deliverables are built beside the simulator's own folder.
std::filesystem::path DeliverablesFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return self.parent_path().parent_path();
}

// Takes the verb's options ("--out DIR") out of the arguments, leaving its operands; false, with
// the reason, for an option without its value or one the verb does not take.
bool TakeOptions(VerbArguments& arguments, std::map<std::string, std::string>& options, std::string& error) {
  for (auto at = arguments.begin(); at != arguments.end();) {
    if (at->size() < 2 || at->front() != '-') {
      ++at;
      continue;
    }
    const auto option = options.find(*at);
    if (option == options.end()) {
      error = "unknown option " + Shown(*at);
      return false;
    }
    if (at + 1 == arguments.end()) {
      error = *at + " needs its value after it";
      return false;
    }
    option->second = *(at + 1);
    at = arguments.erase(at, at + 2);
  }
  return true;
}

constexpr char kNoOutFolder[] =
    "--out DIR is missing: the folder the design file, its picture and the transcript go to";

// Takes the verb's options out of the arguments and checks that the operands left are those the
// verb takes (named so in the message) and that --out was given; the reason when not, else empty.
std::string WrongArguments(const char* verb, VerbArguments& arguments,
                           std::map<std::string, std::string>& options,
                           const std::vector<std::string>& operands) {
  std::string wrong;
  if (!TakeOptions(arguments, options, wrong)) return wrong;
  if (arguments.size() < operands.size()) return std::string(verb) + " needs " + operands[arguments.size()];
  if (arguments.size() > operands.size())
    return "\"" + Shown(arguments[operands.size()]) + "\" is one argument too many";
  return options["--out"].empty() ? kNoOutFolder : "";
}

// Says what is wrong with the arguments, then how the verb is used.
int WrongUse(const std::string& why, const char* usage, const char* verb, std::ostream& err) {
  err << "tessarine-sim: " << why << "\n" << usage << "(tessarine-sim help " << verb << " tells more)\n";
  return kUsage;
}

// Each line of the message, said as the simulator's.
void SayEachLine(const std::string& message, std::ostream& err) {
  std::size_t start = 0;
  while (start <= message.size()) {
    const std::size_t end = std::min(message.find('\n', start), message.size());
    err << "tessarine-sim: " << message.substr(start, end - start) << '\n';
    start = end + 1;
  }
}

// `what` names the folder in the message when it cannot be made or written.
bool FolderUsable(const std::string& what, const std::filesystem::path& folder, std::ostream& err) {
  const std::error_code error = MakeUsableFolder(folder);
  if (!error) return true;
  err << "tessarine-sim: " << what << ' ' << folder.string() << " cannot be used (" << error.message()
      << ")\n";
  return false;
}

// `where` names the scenario in a message about one of its lines.
int Run(const Scenario& scenario, const std::string& where, const std::filesystem::path& outFolder,
        std::ostream& out, std::ostream& err) {
  Workstation workstation(DeliverablesFolder());
  ScriptedUser user;
  ScenarioRunner runner(workstation, user, scenario);
  std::string error;
  if (!runner.Check(error)) {
    err << "tessarine-sim: " << where << error << '\n';
    return kUsage;
  }
  // The workstation keeps its registry and special folders in its home, and the run's files go to
  // the output folder: one that cannot be made or written would fail every write of the run, each
  // said again, so it is found before the run, not after it.
  if (!FolderUsable("the workstation's home folder", standin::SimHomeFolder(), err) ||
      !FolderUsable("--out", outFolder, err))
    return kUsage;
  const bool ran = runner.Run(error);
  if (!ran) SayEachLine(error, err);
  std::vector<std::string> writeErrors;
  if (!workstation.WriteOutputs(outFolder, out, writeErrors)) {
    for (const std::string& writeError : writeErrors) err << "tessarine-sim: " << writeError << '\n';
    return kStepFailed;
  }
  if (!ran) return kStepFailed;
  if (workstation.TableCount() == 0) {
    err << "tessarine-sim: no table was placed\n";
    return kNothingPlaced;
  }
  return kPlaced;
}

}  // namespace

int RunScenario(const VerbArguments& given, std::ostream& out, std::ostream& err) {
  VerbArguments arguments = given;
  std::map<std::string, std::string> options = {{"--out", ""}};
  if (const std::string wrong = WrongArguments("run", arguments, options, {"the scenario file"});
      !wrong.empty())
    return WrongUse(wrong, kRunUsage, "run", err);
  const std::string& outFolder = options["--out"];
  Scenario scenario;
  std::string error;
  const std::filesystem::path path = standin::FullPath(arguments[0]);
  if (!LoadScenario(path, scenario, error)) {
    err << "tessarine-sim: " << error << '\n';
    return kUsage;
  }
  return Run(scenario, path.string() + ", ", standin::FullPath(outFolder), out, err);
}

int PlaceWorkbook(const VerbArguments& given, std::ostream& out, std::ostream& err) {
  VerbArguments arguments = given;
  std::map<std::string, std::string> options = {{"--out", ""}, {"--at", "0,0"}};
  if (const std::string wrong = WrongArguments("place", arguments, options, {"the WORKBOOK", "the RANGE"});
      !wrong.empty())
    return WrongUse(wrong, kPlaceUsage, "place", err);
  const std::string& outFolder = options["--out"];
  const std::string& at = options["--at"];
  SheetRange range;
  std::string error;
  if (!ParseSheetRange(Wide(arguments[1]), range, error) || !CheckRangeAddress(range.range, error)) {
    err << "tessarine-sim: RANGE \"" << Shown(arguments[1]) << "\": " << error << '\n';
    return kUsage;
  }
  double x = 0, y = 0;
  if (!ParsePoint(at, x, y)) {
    err << "tessarine-sim: --at must be X,Y with finite numbers, not \"" << Shown(at) << "\"\n";
    return kUsage;
  }
  // The create road as a user takes it; a message names a step by the argument it comes from.
  Scenario scenario;
  scenario.steps = {
      {0, "TESSARINE CREATE", {"keyin", "TESSARINE", "CREATE"}},
      {0, "WORKBOOK " + arguments[0], {"excel", "open", standin::FullPath(arguments[0]).string()}},
      {0, "RANGE " + arguments[1], {"excel", "select", arguments[1]}},
      {0, "Range Import", {"excel", "press", "Range Import"}},
      {0, "--at " + at, {"point", at}},
  };
  return Run(scenario, "", standin::FullPath(outFolder), out, err);
}

}  // namespace tsim::host
