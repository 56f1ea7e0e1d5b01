#include "RunVerbs.h"

#include <standin/SimHome.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

#include "CommandLineText.h"
#include "RangeAddress.h"
#include "RangeText.h"
#include "Scenario.h"
#include "ScenarioRunner.h"
#include "ScriptedUser.h"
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

// Takes "--name VALUE" out of the arguments; false when the name is there without a value.
bool TakeOption(VerbArguments& arguments, const std::string& name, std::string& value) {
  for (auto at = arguments.begin(); at != arguments.end(); ++at) {
    if (*at != name) continue;
    if (at + 1 == arguments.end()) return false;
    value = *(at + 1);
    arguments.erase(at, at + 2);
    return true;
  }
  return true;
}

std::string Quoted(const std::string& word) {
  std::string quoted = "\"";
  for (char c : word) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// The workstation keeps its registry and special folders in its home: one that cannot be made or
// written would fail every write of the run, each said again, and keep nothing the user set.
bool HomeUsable(std::ostream& err) {
  const std::filesystem::path home = standin::SimHomeFolder();
  std::error_code error;
  std::filesystem::create_directories(home, error);  // there already, or why it cannot be made
  if (!error && access(home.c_str(), W_OK | X_OK) != 0)
    error = std::error_code(errno, std::generic_category());
  if (!error) return true;
  err << "tessarine-sim: the workstation's home folder " << home.string() << " cannot be used ("
      << error.message() << ")\n";
  return false;
}

int Run(const Scenario& scenario, const std::filesystem::path& outFolder, std::ostream& out,
        std::ostream& err) {
  if (!HomeUsable(err)) return kUsage;
  Workstation workstation(DeliverablesFolder());
  ScriptedUser user;
  ScenarioRunner runner(workstation, user, scenario);
  std::string error;
  const bool ran = runner.Run(error);
  if (!ran) err << "tessarine-sim: " << error << '\n';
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
  std::string outFolder;
  if (!TakeOption(arguments, "--out", outFolder) || outFolder.empty() || arguments.size() != 1) {
    err << "usage: tessarine-sim run SCENARIO --out DIR\n";
    return kUsage;
  }
  Scenario scenario;
  std::string error;
  if (!LoadScenario(standin::FullPath(arguments[0]), scenario, error)) {
    err << "tessarine-sim: " << error << '\n';
    return kUsage;
  }
  return Run(scenario, standin::FullPath(outFolder), out, err);
}

int PlaceWorkbook(const VerbArguments& given, std::ostream& out, std::ostream& err) {
  VerbArguments arguments = given;
  std::string outFolder, at = "0,0";
  if (!TakeOption(arguments, "--out", outFolder) || !TakeOption(arguments, "--at", at) || outFolder.empty() ||
      arguments.size() != 2) {
    err << "usage: tessarine-sim place WORKBOOK RANGE --out DIR [--at X,Y]\n";
    return kUsage;
  }
  SheetRange range;
  std::string error;
  if (!ParseSheetRange(Wide(arguments[1]), range, error) || !CheckRangeAddress(range.range, error)) {
    err << "tessarine-sim: " << arguments[1] << ": " << error << '\n';
    return kUsage;
  }
  const std::string text =
      "keyin TESSARINE CREATE\n"
      "excel open " +
      Quoted(standin::FullPath(arguments[0]).string()) +
      "\n"
      "excel select " +
      Quoted(arguments[1]) +
      "\n"
      "excel press \"Range Import\"\n"
      "point " +
      Quoted(at) + "\n";
  Scenario scenario;
  if (!ParseScenario(text, scenario, error)) {
    err << "tessarine-sim: " << error << '\n';
    return kUsage;
  }
  return Run(scenario, standin::FullPath(outFolder), out, err);
}

}  // namespace tsim::host
