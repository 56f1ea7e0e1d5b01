/*
 * Holds the help texts of the run and place verbs as raw string constants and assembles them into
 * two help pages. Each page is the verb's usage line, then the verb's own description, the shared
 * environment section, a blank line and the shared exit-code section. The two pages therefore
 * differ only in their first two parts. The usage lines are also exported on their own, because
 * RunVerbs.cpp prints them after a message about wrong arguments.
 */
#include "RunHelp.h"

#include <ostream>

namespace tsim::host {
namespace {

// Both pages share this section. It begins with its heading rather than a newline because the verb
// text before it already ends in a blank line. It ends in a single newline, and the print
// functions add the blank line before the exit codes.
const char kEnvironment[] = R"(Environment:
  TESSARINE_SIM_HOME    the workstation's home: its registry (kept for later runs, as the options
                        a scenario sets), its special folders and the simulated drives (C:\ is
                        drives/C); by default ~/.tessarine-sim, or .tessarine-sim in the temporary
                        folder when HOME is not set (the transcript names a home picked so).
                        An empty folder is a fresh workstation.
  TESSARINE_TRANSCRIPT  a file that each line of the transcript is appended to as it is written
  TESSARINE_SPY         a file that each window message sent or posted is appended to, a JSON line
                        each
)";

// The numbers match the values that Run and the verbs in RunVerbs.cpp return: 0 when the model
// holds a table after the run, 1 when the run succeeded with none, 2 for argument, scenario or
// folder problems found before any step runs, and 3 when a step or an output write failed. A write
// failure gives 3 even after a successful run, because the outputs are written before the run's
// result is checked.
const char kExitCodes[] = R"(Exit codes:
  0  a table was placed
  1  the run ended without a table in the model
  2  nothing was run: wrong arguments (no verb or an unknown one, a RANGE or an --at X,Y that
     is none, the argument named); a scenario that cannot be read (not a file, a line longer
     than 1 MiB, a quote not closed); a step that is unknown, has wrong arguments or sets the
     workstation up after its first action (the message names the line); an output folder or a
     home folder that cannot be made or written; no home folder (neither TESSARINE_SIM_HOME nor
     HOME set, and no temporary folder)
  3  a step failed as it ran (the message names the step and its line, or for place the
     argument it came from), an answer, dialog step or excel fail-call was used by nothing
     (each named by its line), or a file of the output folder could not be written
)";

// This is the run verb's description. A newline right after the raw-string delimiter leaves a
// blank line below the usage line, which ends in its own newline, and the text closes with a blank
// line before the environment section. Its three RANGE forms are those that ParseSheetRange
// accepts, and its X,Y form is what ParsePoint reads. Being a raw string, its backslashes, as in
// C:\Data\Book.xlsx and HKEY_CURRENT_USER\KEY, print as written without doubling, and "" inside
// the text is printed literally.
const char kRun[] = R"(
Runs a scenario, a text file of the steps a user takes at the workstation, on MicroStation
(Tessarine loaded, a new 2D design file open) and Excel (with the add-in). Writes
DIR/drawing.dgn.json, DIR/drawing.svg and DIR/transcript.txt (what the user did and was shown)
and prints their paths.

One step a line. Words are separated by blanks; a word holding blanks is written in double quotes
("" inside quotes stands for one quote). A line starting with # and an empty line are skipped.
Paths are taken from the scenario's folder; ${NAME} in a path or a typed text stands for the
environment variable NAME. The whole scenario is checked before its first step runs. A question
no answer fits takes its default, and the transcript says so.

Steps:
  model 2d | model 3d            the design file's active model (before the first action)
  excel not-installed            Excel is not installed (before the first action)
  addin not-registered           the add-in was never registered (before the first action)
  projectwise installed          the component "Tessarine for ProjectWise" is installed and its
                                 datasource is ${TESSARINE_SIM_HOME}/ProjectWise (before the
                                 first action)
  keyin WORDS...                 a MicroStation key-in, e.g. keyin TESSARINE CREATE
  point X,Y                      a data point at X,Y in master units
  pick N [ctrl]                  a data point on the N-th table of the model (from 1), Ctrl held
  move X,Y                       the cursor moves there (a tool's dynamics draw a frame)
  reset                          the reset button
  excel open PATH                the user opens a workbook (relative to the scenario's folder;
                                 ${NAME} stands for the environment variable NAME)
  excel start                    the user starts Excel from the desktop
  excel select RANGE             Sheet1!A1:H20, 'My sheet'!A1:H20, or A1:H20 on the active sheet
  excel sheet NAME               the user activates a sheet
  excel type ADDRESS TEXT        the user types a text into a cell of the active sheet
  excel press LABEL              the user presses a ribbon button (its label or id)
  excel save                     the user saves the active workbook
  excel close                    the user closes Excel
  excel fail-call MEMBER N [out-of-memory]  Excel's connection breaks: the member (e.g. Text)
                                 answers N more calls and fails the next one; with
                                 out-of-memory, memory runs out in that call instead
  file remove PATH               the user deletes a file (${NAME} as for excel open; a path with
                                 a drive, C:\Data\Book.xlsx, is on the simulated drive)
  file copy FROM TO              the user copies a file (paths as for file remove)
  file link PATH TARGET          anyone who may write the folder makes PATH a symbolic link to
                                 TARGET (paths as for file remove)
  design reopen                  the user saves the design file and opens it again
  design save PATH               the user saves a copy of the design file (paths as for file
                                 remove), to compare with what follows
  design open PATH               the user opens a saved design file (paths as for file remove)
  clock YYYY-MM-DD HH:MM:SS      the present local date and time, from which the simulated clock
                                 goes on
  option NAME N                  the user sets a global option to N (as the options sheet does)
  config NAME VALUE              MicroStation's configuration variable NAME is VALUE
  registry KEY NAME TEXT         a text value under HKEY_CURRENT_USER\KEY, as kept from an
                                 earlier run (rows of a dialog's list; ${NAME} as for excel open),
                                 or under HKEY_LOCAL_MACHINE\PATH for a KEY that begins so
  answer FRAGMENT CHOICE [FILE]  the user's answer to a question that a later step brings: a
                                 message box, a dialog, a file dialog (which picks FILE) or a
                                 menu. A question takes the first answer not yet taken whose
                                 FRAGMENT is part of its caption or of its text, ignoring case,
                                 and whose CHOICE it offers: a button's label (ignoring case and
                                 the & of its shortcut) or its number. The transcript shows each
                                 question's caption, then its text: "Microsoft Excel: Want to
                                 save your changes to 'Doors.xlsx'?" takes
                                 answer "save your changes" No
  dialog FRAGMENT type ID TEXT   the next answer planned for FRAGMENT first types into, clicks
  dialog FRAGMENT click ID       or chooses item INDEX of the dialog's control ID (or of a
  dialog FRAGMENT choose ID INDEX  control on one of its pages); give these before that answer
  dialog FRAGMENT select ROW...  the same with controls found by what they show: list rows by
  dialog FRAGMENT choose ITEM    their first column or first two (more than one with Ctrl), the
  dialog FRAGMENT click LABEL    combo box that offers ITEM, the button or check box LABEL, the
  dialog FRAGMENT type LABEL TEXT  field after the label LABEL; a missing one stops the run
                                 (${NAME} in what is typed or named, as for excel open)
  expect text-font TEXT FONT     the text TEXT of a table is drawn in the font named FONT
  expect elements N | tables N | rasters N | excel-running N | frame N (elements the last
                                 dynamic frame drew)
  expect excel-selection TEXT    the current Excel shows WORKBOOK|SHEET|RANGE (full name, sheet,
                                 selection's address), e.g. "C:\Data\Book.xlsx|Sheet1|$B$2"
  expect transcript TEXT | no-transcript TEXT
  expect window CAPTION present|absent
  expect file PATH present|absent  a file is there or not (paths as for file remove)
  expect mapping NAME present|absent
  expect registry KEY VALUE N|absent   a DWORD under HKEY_CURRENT_USER\KEY

Key-ins: the application's commands (keyin TESSARINE CREATE; words in any case), and what each
asks for next. A pick is pick N; with pick N ctrl the user adds tables, and a data point on
nothing accepts them. A reset ends the command at any time.
  TESSARINE CREATE               place a range as a table: Excel starts with a new workbook; the
                                 user opens a workbook, selects a range and presses Range Import
                                 (the selection) or Finish (the print area or the used range);
                                 then a data point places the table (with the option
                                 SplitRowsToColumns 1, two data points first give the corners of
                                 the first two columns)
  TESSARINE EDIT                 edit a table in Excel: a pick; Excel opens the table's workbook
                                 with its range selected, the user edits and presses Range Import
                                 or Finish, and the table is redrawn where it was
  TESSARINE UPDATE TABLE         update tables from their workbooks: a pick; each table is
                                 redrawn where it was
  TESSARINE UPDATE ALL           update every table of the model from its workbook; asks nothing
  TESSARINE UPDATE AUTO          switch Auto-Update on or off (every table is updated when its
                                 design file is opened): a message box says which
  TESSARINE IMPORT               place several ranges: the Import Multiple Ranges dialog, then a
                                 data point for each table, in the list's order
  TESSARINE LINK MANAGE          the Link Manager on the links of tables (relink, open in Excel,
                                 replace a folder, break): a pick, then the dialog
  TESSARINE LINK REPLACE         a message box only (folders are replaced in the Link Manager)
  TESSARINE FONTMAP              the font map editor: the Font Map dialog
  TESSARINE ABOUT                the About dialog
  TESSARINE HELP                 opens the help file, Tessarine.chm; asks nothing
  TESSARINE WEBSITE              opens the maker's home page; asks nothing
  TESSARINE WHATSNEW             opens the maker's page of what is new; asks nothing
  TESSARINE FAQ                  opens the maker's page of questions and answers; asks nothing
  TESSARINE DEMO                 opens the maker's demonstration page; asks nothing
  TESSARINE SUPPORT              starts a support e-mail describing the system (Excel starts and
                                 quits, giving its version); asks nothing
  TESSARINE VERSION              a message box only
  TESSARINE NEWFILE              nothing when keyed in: it is the application's answer to a
                                 design file being opened (Auto-Update), which acts only then
In a 3D model (model 3d) CREATE, EDIT, UPDATE TABLE and IMPORT show a message box instead. What
the shell is asked to open (help file, pages, e-mail) is written to the transcript.

)";

// This is the place verb's description. It tells the five steps that PlaceWorkbook builds: the
// create key-in, opening the workbook by its full path, selecting the range, pressing Range
// Import, and a data point at --at, whose stated default of 0,0 is that option's initial value
// there. Like kRun, it begins and ends with a blank line so that the sections of the page line up.
const char kPlace[] = R"(
Places a range of any workbook as a table, as a user does with the create command: keys in
TESSARINE CREATE, opens the workbook in Excel, selects the range (Sheet1!A1:H20, or
'My sheet'!A1:H20 for a sheet name with blanks), presses Range Import and gives a data point at
X,Y in master units (0,0 when --at is not given). Writes what run writes.

)";

}  // namespace

// The header's extern declaration, included above, gives these namespace-scope const arrays
// external linkage; without it each would be internal to this file and RunVerbs.cpp could not link
// to them. They also sit outside the anonymous namespace for that reason. Each ends in a newline
// because WrongUse prints it straight after the reason and before its pointer to the help.
const char kRunUsage[] = "usage: tessarine-sim run SCENARIO --out DIR\n";
// The bracketed --at is optional. WrongArguments counts WORKBOOK and RANGE as the operands, so a
// call that omits the range is answered with "place needs the RANGE" and then this line.
const char kPlaceUsage[] = "usage: tessarine-sim place WORKBOOK RANGE --out DIR [--at X,Y]\n";

// The explicit '\n' is needed because kEnvironment ends with only one newline; without it, "Exit
// codes:" would follow the last environment line directly.
void PrintRunHelp(std::ostream& out) {
  out << kRunUsage << kRun << kEnvironment << '\n' << kExitCodes;
}

// This is the same assembly as PrintRunHelp with the place texts, so the environment and exit-code
// sections are identical on both pages, and a change to either shows on both.
void PrintPlaceHelp(std::ostream& out) {
  out << kPlaceUsage << kPlace << kEnvironment << '\n' << kExitCodes;
}

}  // namespace tsim::host
