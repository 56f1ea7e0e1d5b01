// Scenario files that are odd or wrong: tessarine-sim refuses the bad line by its number and
// ends with an exit code, never by a signal.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "host/RunSim.h"
#include "support/FileText.h"
#include "support/FreshSimHome.h"

namespace {

using tessarine::test::RunSim;
using tessarine::test::SimErrors;
using tessarine::test::SimRun;

// Runs the scenario of the folder, the run's files going to its "out" and errors to the output.
SimRun RunScenarioIn(const std::filesystem::path& folder, const std::string& scenario,
                     const std::string& environment = "") {
  return RunSim("run '" + (folder / scenario).string() + "' --out '" + (folder / "out").string() + "'",
                SimErrors::kInOutput, environment);
}

TEST(ScenarioFileTest, OddLinesAreSkippedAndBadOnesRefusedByLine) {
  const struct {
    const char* name;
    std::string text;
    int exitCode;
    std::string message;
  } cases[] = {
      {"carriage returns alone", "\r\r\n \r\t\r\nexpect tables 0\r\n", 1, "transcript:"},
      {"index beyond an int", "\r\r\ndialog Options choose 260 99999999999\n", 2,
       "odd.scenario, step at line 2 (dialog Options choose 260 99999999999): say dialog"},
      {"index naming no item",
       "keyin TESSARINE CREATE\nexcel open \"" + std::string(TESSARINE_SOURCE_DIR) +
           "/examples/example.xlsx\"\ndialog Options click 239\ndialog Options choose 260 -5\n"
           "answer Options OK\nexcel press Options\n",
       3, "\"Options\" control 260 has no item -5"},
      {"a failure of no known kind", "excel fail-call Text 1 slowly\n", 2,
       "say excel fail-call MEMBER CALLS-BEFORE [out-of-memory]"},
      {"a link over a name taken", "file link ${TESSARINE_SIM_HOME} ${TESSARINE_SIM_HOME}/elsewhere\n", 3,
       "cannot make the link "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto folder = tessarine::test::SimHome() / "scenario-file";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "odd.scenario", std::ios::binary) << c.text;
    const SimRun run = RunScenarioIn(folder, "odd.scenario");
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
  }
}

// What cannot be a scenario, or a design file, is refused at once with an exit code and a message
// of a few lines: no pipe waits for ever, no endless line is read whole, no byte that shows nothing
// reaches the terminal as it is.
TEST(ScenarioFileTest, WhatCannotBeReadIsRefusedAtOnceAndBriefly) {
  const auto folder = tessarine::test::SimHome() / "unreadable";
  std::filesystem::create_directories(folder / "folder.scenario");
  ASSERT_EQ(mkfifo((folder / "pipe.scenario").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((folder / "pipe.dgn.json").c_str(), 0600), 0);
  std::ofstream(folder / "open-pipe.scenario") << "design open pipe.dgn.json\n";
  std::ofstream(folder / "nul.scenario", std::ios::binary) << std::string(1000, '\0') << '\n';
  // Bytes that are not UTF-8 (0xFF, 0xFE, a sequence cut short) and a C1 control (U+0085 NEL)
  // beside a letter that is (U+00E9).
  std::ofstream(folder / "bytes.scenario", std::ios::binary) << "fly \xFF\xFE \xC3\xA9 \xC2\x85 \xE2\x82\n";
  // A line of 256 MiB that takes no disk: a key-in and then zero bytes to the end.
  std::ofstream(folder / "endless.scenario", std::ios::binary) << "keyin ";
  std::filesystem::resize_file(folder / "endless.scenario", 256u << 20);
  const struct {
    const char* scenario;
    int exitCode;
    std::string message;
  } cases[] = {
      {"folder.scenario", 2, "folder.scenario: not a file that can be read"},
      {"pipe.scenario", 2, "pipe.scenario: not a file that can be read"},
      {"open-pipe.scenario", 3, "pipe.dgn.json: not a file"},
      {"endless.scenario", 2, "endless.scenario, line 1 is longer than 1048576 bytes"},
      {"nul.scenario", 2, "nul.scenario, step at line 1 (\\x00\\x00\\x00"},
      {"bytes.scenario", 2,
       "bytes.scenario, step at line 1 (fly \\xFF\\xFE \xC3\xA9 \\xC2\\x85 \\xE2\\x82): unknown step"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    const SimRun run = RunScenarioIn(folder, c.scenario);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
    for (const std::string& raw : {std::string(1, '\0'), std::string("\xFF"), std::string("\xC2\x85")})
      EXPECT_EQ(run.out.find(raw), std::string::npos) << run.out;
    EXPECT_LT(run.out.size(), 1000u) << run.out;
  }
}

// A scenario is checked whole before its first step: a wrong step further down is refused by its
// line with the exit code of wrong use, before Excel or MicroStation start (nothing reaches the
// transcript) and before the output folder is made.
TEST(ScenarioFileTest, AWrongStepIsRefusedBeforeTheFirstStepRuns) {
  const auto folder = tessarine::test::SimHome() / "checked-whole";
  std::filesystem::create_directories(folder);
  const std::string placing =
      "keyin TESSARINE CREATE\nexcel open \"" + std::string(TESSARINE_SOURCE_DIR) +
      "/examples/example.xlsx\"\nexcel select Doors!A1:B2\nexcel press \"Range Import\"\n";
  const struct {
    const char* name;
    std::string wrong;
    std::string message;
  } cases[] = {
      {"unknown step", "fly away",
       "step at line 5 (fly away): unknown step \"fly\" (tessarine-sim help run lists the steps)"},
      // An option step sets a number that Tessarine or its add-in reads; any other name is refused
      // with the names there are.
      {"option no deliverable has", "option Bogus 1",
       "step at line 5 (option Bogus 1): unknown option \"Bogus\"; the options Tessarine and its add-in "
       "read as a number are ActivePageIndex, AutoLoadFontMap, "},
      {"option read as a text", "option CellExcelPoints 72",
       "step at line 5 (option CellExcelPoints 72): unknown option \"CellExcelPoints\"; "},
      {"option nothing reads", "option SupportWMF 0", "step at line 5 (option SupportWMF 0): unknown option"},
      {"point of one number", "point 10", "step at line 5 (point 10): say point X,Y"},
      {"point not finite", "point inf,0", "step at line 5 (point inf,0): say point X,Y"},
      {"point without X", "point ,5", "step at line 5 (point ,5): say point X,Y"},
      {"move not a number", "move a,b", "step at line 5 (move a,b): say move X,Y"},
      {"pick of no table", "pick 0", "step at line 5 (pick 0): say pick N [ctrl]"},
      {"reset with a word", "reset now", "step at line 5 (reset now): reset takes nothing"},
      {"set up after an action", "model 3d",
       "step at line 5 (model 3d): a step that sets the workstation up comes before its first action"},
      {"count not a number", "expect tables one",
       "step at line 5 (expect tables one): \"one\" is not a count"},
      {"neither present nor absent", "expect file x.txt there",
       "step at line 5 (expect file x.txt there): say present or absent"},
      {"unknown expectation", "expect colours 3", "step at line 5 (expect colours 3): unknown expectation"},
      {"unknown Excel action", "excel paint A1",
       "step at line 5 (excel paint A1): unknown Excel action \"paint\""},
      {"range that is none", "excel select Doors!A1:B", "step at line 5 (excel select Doors!A1:B): "},
      {"file step without its path", "file copy a.xlsx",
       "step at line 5 (file copy a.xlsx): say file remove PATH"},
      {"design step unknown", "design close", "step at line 5 (design close): say design reopen"},
      {"clock of no time", "clock 2026-02-30",
       "step at line 5 (clock 2026-02-30): say clock YYYY-MM-DD HH:MM:SS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder / "out");
    std::filesystem::remove(folder / "transcript.txt");
    std::ofstream(folder / "wrong.scenario", std::ios::binary) << placing << c.wrong << "\npoint 0,0\n";
    const SimRun run = RunScenarioIn(folder, "wrong.scenario",
                                     "TESSARINE_TRANSCRIPT='" + (folder / "transcript.txt").string() + "'");
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_NE(run.out.find("wrong.scenario, " + c.message), std::string::npos) << run.out;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    EXPECT_FALSE(std::filesystem::exists(folder / "transcript.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "out"));
  }
}

// Arguments of run and place that are missing, unknown or too many are named, then the usage.
TEST(ScenarioFileTest, WrongArgumentsOfRunAndPlaceAreNamed) {
  const struct {
    std::string arguments;
    std::string said;
  } cases[] = {
      {"run", "tessarine-sim: run needs the scenario file\nusage: tessarine-sim run SCENARIO --out DIR\n"},
      {"run a.scenario",
       "tessarine-sim: --out DIR is missing: the folder the design file, its picture and the transcript go "
       "to\nusage: tessarine-sim run"},
      {"run a.scenario --out", "tessarine-sim: --out needs its value after it\n"},
      {"run a.scenario --output o", "tessarine-sim: unknown option --output\n"},
      {"run a.scenario b.scenario --out o", "tessarine-sim: \"b.scenario\" is one argument too many\n"},
      {"place a.xlsx --out o", "tessarine-sim: place needs the RANGE\nusage: tessarine-sim place"},
      {"place a.xlsx Sheet1!A1 --out o --at", "tessarine-sim: --at needs its value after it\n"},
      {"place a.xlsx Sheet1!A1 --out o -x 1", "tessarine-sim: unknown option -x\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const SimRun run =
        RunSim(c.arguments, SimErrors::kInOutput, "cd '" + tessarine::test::SimHome().string() + "' &&");
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_EQ(run.out.rfind(c.said, 0), 0u) << run.out;
    EXPECT_NE(run.out.find("tells more)\n"), std::string::npos) << run.out;
    EXPECT_FALSE(std::filesystem::exists(tessarine::test::SimHome() / "o"));
  }
}

// An Excel step that fails as it runs says why: what Excel told the user, or what is not there.
TEST(ScenarioFileTest, AnExcelStepThatFailsSaysWhy) {
  const auto folder = tessarine::test::SimHome() / "excel-steps";
  std::filesystem::create_directories(folder);
  const struct {
    const char* name;
    std::string steps;
    std::string said;
  } cases[] = {
      {"a workbook that is not there", "excel start\nexcel open \"C:\\Nowhere\\Gone.xlsx\"\n",
       "step at line 2 (excel open \"C:\\Nowhere\\Gone.xlsx\") failed: Excel says: Sorry, we couldn't find "
       "C:\\Nowhere\\Gone.xlsx. Is it possible it was moved, renamed or deleted?\n"},
      {"a sheet that is not there", "excel start\nexcel sheet Nope\n",
       "step at line 2 (excel sheet Nope) failed: Excel has no sheet \"Nope\" shown\n"},
      {"no Excel to select in", "excel select A1:B2\n",
       "step at line 1 (excel select A1:B2) failed: no Excel runs\n"},
      {"no Excel to press in", "excel press \"Range Import\"\n",
       "step at line 1 (excel press \"Range Import\") failed: no Excel runs\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(folder / "excel.scenario", std::ios::binary) << c.steps;
    const SimRun run = RunScenarioIn(folder, "excel.scenario");
    EXPECT_EQ(run.exitCode, 3) << run.out;
    EXPECT_NE(run.out.find("tessarine-sim: " + c.said), std::string::npos) << run.out;
  }
}

// The marks and controls of bidirectional text reorder the rest of a terminal's line: a message
// quotes them as their bytes, as it quotes the other controls. Their neighbours show as they are.
TEST(ScenarioFileTest, BidirectionalControlsAreQuotedAsTheirBytes) {
  const auto folder = tessarine::test::SimHome() / "bidirectional";
  std::filesystem::create_directories(folder);
  const struct {
    const char* name;
    std::string utf8;
    std::string shown;
  } cases[] = {
      {"U+061C arabic letter mark", "\xD8\x9C", "\\xD8\\x9C"},
      {"U+200E left-to-right mark", "\xE2\x80\x8E", "\\xE2\\x80\\x8E"},
      {"U+200F right-to-left mark", "\xE2\x80\x8F", "\\xE2\\x80\\x8F"},
      {"U+202A left-to-right embedding", "\xE2\x80\xAA", "\\xE2\\x80\\xAA"},
      {"U+202E right-to-left override", "\xE2\x80\xAE", "\\xE2\\x80\\xAE"},
      {"U+2066 left-to-right isolate", "\xE2\x81\xA6", "\\xE2\\x81\\xA6"},
      {"U+2069 pop directional isolate", "\xE2\x81\xA9", "\\xE2\\x81\\xA9"},
      {"U+200D zero width joiner", "\xE2\x80\x8D", "\xE2\x80\x8D"},
      {"U+202F narrow no-break space", "\xE2\x80\xAF", "\xE2\x80\xAF"},
      {"U+2070 superscript zero", "\xE2\x81\xB0", "\xE2\x81\xB0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(folder / "bidi.scenario", std::ios::binary) << "fly " << c.utf8 << "abc\n";
    const SimRun run = RunScenarioIn(folder, "bidi.scenario");
    EXPECT_NE(run.out.find("(fly " + c.shown + "abc)"), std::string::npos) << run.out;
    if (c.shown != c.utf8) {
      EXPECT_EQ(run.out.find(c.utf8), std::string::npos) << run.out;
    }
  }
}

TEST(ScenarioFileTest, WithoutAHomeFolderTheRunSaysWhatIsMissing) {
  const auto scenario = tessarine::test::SimHome() / "empty.scenario";
  std::ofstream(scenario) << "expect tables 0\n";
  const SimRun run = RunScenarioIn(tessarine::test::SimHome(), "empty.scenario",
                                   "env -u HOME -u TESSARINE_SIM_HOME TMPDIR=/nonexistent/temporary");
  EXPECT_EQ(run.exitCode, 2) << run.out;
  EXPECT_EQ(
      run.out,
      "tessarine-sim: the workstation has no home folder: neither TESSARINE_SIM_HOME nor HOME is set, and "
      "the temporary folder /nonexistent/temporary cannot be used (No such file or directory)\n");
}

// A home the simulator picks itself is named in the transcript; one the user names is not repeated.
TEST(ScenarioFileTest, AHomeTheSimulatorPicksIsNamedInTheTranscript) {
  const auto folder = tessarine::test::SimHome() / "picked-home";
  std::filesystem::create_directories(folder / "temporary");
  std::ofstream(folder / "empty.scenario") << "expect tables 0\n";
  const struct {
    const char* name;
    std::string environment;
    std::string said;
  } cases[] = {
      {"no home at all", "env -u HOME -u TESSARINE_SIM_HOME TMPDIR='" + (folder / "temporary").string() + "'",
       "Workstation: its home folder is " + (folder / "temporary" / ".tessarine-sim").string() +
           " (TESSARINE_SIM_HOME is not set)\n"},
      {"the user's home", "env -u TESSARINE_SIM_HOME HOME='" + folder.string() + "'",
       "Workstation: its home folder is " + (folder / ".tessarine-sim").string() +
           " (TESSARINE_SIM_HOME is not set)\n"},
      {"a home named", "TESSARINE_SIM_HOME='" + (folder / "named").string() + "'", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto out = folder / "out";
    std::filesystem::remove_all(out);
    const SimRun run = RunScenarioIn(folder, "empty.scenario", c.environment);
    EXPECT_EQ(run.exitCode, 1) << run.out;
    const std::string transcript = tessarine::test::FileText(out / "transcript.txt");
    EXPECT_EQ(transcript.find("Workstation: "), c.said.empty() ? std::string::npos : 0) << transcript;
    if (!c.said.empty()) {
      EXPECT_EQ(transcript.substr(0, c.said.size()), c.said);
    }
  }
}

// A home that cannot be made or written would fail each write of the run to the registry: the run
// is refused at once, saying so once, and writes nothing.
TEST(ScenarioFileTest, AHomeFolderThatCannotBeMadeIsRefusedOnce) {
  const auto folder = tessarine::test::SimHome() / "unmade-home";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "empty.scenario") << "expect tables 0\n";
  std::ofstream(folder / "a-file") << "not a folder\n";
  for (const auto& home : {folder / "a-file", folder / "a-file" / "home"}) {
    SCOPED_TRACE(home.string());
    const SimRun run = RunScenarioIn(folder, "empty.scenario", "TESSARINE_SIM_HOME='" + home.string() + "'");
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_EQ(run.out, "tessarine-sim: the workstation's home folder " + home.string() +
                           " cannot be used (Not a directory)\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "out"));
  }
}

// The bundled example, run from a folder of the user's with every path given relative to it: the
// workstation's home, the scenario and the output folder, with or without "." and ".." parts. The
// scenario checks the picture too, which is attached by its path from the design file's folder.
TEST(ScenarioFileTest, RelativePathsWorkAsTheirAbsoluteForms) {
  const auto folder = tessarine::test::SimHome() / "user";
  std::filesystem::create_directories(folder);
  const auto scenario = std::filesystem::relative(
      std::filesystem::path(TESSARINE_SOURCE_DIR) / "examples" / "place-table.scenario", folder);
  const struct {
    std::string home, scenario, out;
  } cases[] = {
      {"relout/workstation", scenario.string(), "relout"},
      {"./dotted/workstation", "./" + scenario.string(), "./dotted"},
      {"../user/up/x/../workstation", "../user/" + scenario.string(), "../user/up"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.home);
    const SimRun run = RunSim("run '" + c.scenario + "' --out '" + c.out + "'", SimErrors::kInOutput,
                              "cd '" + folder.string() + "' && TESSARINE_SIM_HOME='" + c.home + "'");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / c.out / "drawing.dgn.json"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / c.out / "workstation"));
  }
}

}  // namespace
