#pragma once
// Runs a scenario's steps on a workstation, in order, pumping the window messages after each
// one. A step that fails stops the run; the message names the step and its line.
//
// Steps:
//   model 2d | model 3d            the design file's active model (before the first action)
//   excel not-installed            Excel is not installed (before the first action)
//   addin not-registered           the add-in was never registered (before the first action)
//   projectwise installed          the component "Tessarine for ProjectWise" is installed and its
//                                  datasource is ${TESSARINE_SIM_HOME}/ProjectWise (before the
//                                  first action)
//   keyin WORDS...                 a MicroStation key-in, e.g. keyin TESSARINE CREATE
//   point X,Y                      a data point at X,Y in master units
//   pick N [ctrl]                  a data point on the N-th table of the model (from 1), Ctrl held
//   move X,Y                       the cursor moves there (a tool's dynamics draw a frame)
//   reset                          the reset button
//   excel open PATH                the user opens a workbook (relative to the scenario's folder;
//                                  ${NAME} stands for the environment variable NAME)
//   excel start                    the user starts Excel from the desktop
//   excel select RANGE             Sheet1!A1:H20, 'My sheet'!A1:H20, or A1:H20 on the active sheet
//   excel sheet NAME               the user activates a sheet
//   excel type ADDRESS TEXT        the user types a text into a cell of the active sheet
//   excel press LABEL              the user presses a ribbon button (its label or id)
//   excel save                     the user saves the active workbook
//   excel close                    the user closes Excel
//   excel fail-call MEMBER N [out-of-memory]  Excel's connection breaks: the member (e.g. Text)
//                                  answers N more calls and fails the next one; with
//                                  out-of-memory, memory runs out in that call instead
//   file remove PATH               the user deletes a file (${NAME} as for excel open; a path with
//                                  a drive, C:\Data\Book.xlsx, is on the simulated drive)
//   file copy FROM TO              the user copies a file (paths as for file remove)
//   file link PATH TARGET          anyone who may write the folder makes PATH a symbolic link to
//                                  TARGET (paths as for file remove)
//   design reopen                  the user saves the design file and opens it again
//   design save PATH               the user saves a copy of the design file (paths as for file
//                                  remove), to compare with what follows
//   design open PATH               the user opens a saved design file (paths as for file remove)
//   clock YYYY-MM-DD HH:MM:SS      the present local date and time, from which the simulated clock
//                                  goes on
//   option NAME N                  the user sets a global option to N (as the options sheet does)
//   config NAME VALUE              MicroStation's configuration variable NAME is VALUE
//   registry KEY NAME TEXT         a text value under HKEY_CURRENT_USER\KEY, as kept from an
//                                  earlier run (rows of a dialog's list; ${NAME} as for excel open),
//                                  or under HKEY_LOCAL_MACHINE\PATH for a KEY that begins so
//   answer FRAGMENT CHOICE [FILE]  the next question whose caption or text holds FRAGMENT is
//                                  answered with CHOICE (a button's label or number)
//   dialog FRAGMENT type ID TEXT   the next answer planned for FRAGMENT first types into, clicks
//   dialog FRAGMENT click ID       or chooses item INDEX of the dialog's control ID (or of a
//   dialog FRAGMENT choose ID INDEX  control on one of its pages); give these before that answer
//   dialog FRAGMENT select ROW...  the same with controls found by what they show: list rows by
//   dialog FRAGMENT choose ITEM    their first column or first two (more than one with Ctrl), the
//   dialog FRAGMENT click LABEL    combo box that offers ITEM, the button or check box LABEL, the
//   dialog FRAGMENT type LABEL TEXT  field after the label LABEL; a missing one stops the run
//                                  (${NAME} in what is typed or named, as for excel open)
//   expect text-font TEXT FONT     the text TEXT of a table is drawn in the font named FONT
//   expect elements N | tables N | rasters N | excel-running N | frame N (elements the last
//                                  dynamic frame drew)
//   expect excel-selection TEXT    the current Excel shows WORKBOOK|SHEET|RANGE (full name, sheet,
//                                  selection's address), e.g. "C:\Data\Book.xlsx|Sheet1|$B$2"
//   expect transcript TEXT | no-transcript TEXT
//   expect window CAPTION present|absent
//   expect file PATH present|absent  a file is there or not (paths as for file remove)
//   expect mapping NAME present|absent
//   expect registry KEY VALUE N|absent   a DWORD under HKEY_CURRENT_USER\KEY

#include <filesystem>
#include <iosfwd>
#include <string>

#include "Scenario.h"
#include "ScriptedUser.h"
#include "Workstation.h"

namespace tsim::host {

class ScenarioRunner {
 public:
  ScenarioRunner(Workstation& workstation, ScriptedUser& user, const Scenario& scenario)
      : m_workstation(workstation), m_user(user), m_scenario(scenario) {}

  // True when every step ran; otherwise `error` names the failing step.
  bool Run(std::string& error);

 private:
  bool RunStep(const ScenarioStep& step, std::string& error);
  bool RunExcelStep(const ScenarioStep& step, std::string& error);
  bool RunExpectation(const ScenarioStep& step, std::string& error);
  bool EnsureStarted(std::string& error);
  // A file named in a step: a drive path as the stand-ins keep it, any other relative path from
  // the scenario's folder; ${NAME} stands for the environment variable NAME.
  std::filesystem::path FilePath(const std::string& named) const;

  Workstation& m_workstation;
  ScriptedUser& m_user;
  const Scenario& m_scenario;
  WorkstationSetup m_setup;
};

}  // namespace tsim::host
