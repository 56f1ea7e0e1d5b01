#pragma once
// Runs a scenario's steps on a workstation, in order, pumping the window messages after each
// one. A step that fails stops the run; the message names the step and its line.
//
// The steps, their arguments and what they do are listed in RunHelp.cpp ("tessarine-sim help
// run" prints them).

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "Scenario.h"
#include "ScriptedUser.h"
#include "Workstation.h"

namespace tsim::host {

class ScenarioRunner {
 public:
  ScenarioRunner(Workstation& workstation, ScriptedUser& user, const Scenario& scenario)
      : m_workstation(workstation), m_user(user), m_scenario(scenario) {}

  // Whether every step is one the runner knows, with arguments of the right number and form, and
  // every setup step comes before the first action; otherwise `error` names the first wrong step.
  // Nothing is done: a scenario is checked whole before its first step runs.
  bool Check(std::string& error);
  // True when every step ran; otherwise `error` names the failing step.
  bool Run(std::string& error);

 private:
  bool RunSteps(std::string& error);
  // Whether every answer, dialog step and planned failure was used; otherwise `error` names each
  // one that was not, a line each.
  bool NothingUnused(std::string& error);
  bool RunStep(const ScenarioStep& step, std::string& error);
  bool RunExcelStep(const ScenarioStep& step, std::string& error);
  bool RunExpectation(const ScenarioStep& step, std::string& error);
  bool EnsureStarted(std::string& error);
  // A file named in a step: a drive path as the stand-ins keep it, any other relative path from
  // the scenario's folder; ${NAME} stands for the environment variable NAME.
  std::filesystem::path FilePath(const std::string& named) const;
  // The file as the transcript names it: a drive path as the user gave it, any other in full.
  std::wstring FileNamed(const std::string& named) const;

  Workstation& m_workstation;
  ScriptedUser& m_user;
  const Scenario& m_scenario;
  WorkstationSetup m_setup;
  // While checking, each step's form is checked and nothing is done.
  bool m_checking = false;
  bool m_actionChecked = false;                    // a step that acts came before, while checking
  const ScenarioStep* m_plannedFailure = nullptr;  // the excel fail-call planned last
  std::vector<UnusedStep> m_unusedFailures;        // those a later one replaced before they came
};

}  // namespace tsim::host
