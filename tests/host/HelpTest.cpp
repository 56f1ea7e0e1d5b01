// What tessarine-sim says of itself: help asked for goes to the standard output with exit code 0;
// arguments that name no verb get the usage on the standard error with exit code 2.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/RunSim.h"

namespace {

using tessarine::test::RunSim;
using tessarine::test::SimErrors;
using tessarine::test::SimRun;

TEST(HelpTest, HelpAskedForIsPrintedAndWrongArgumentsAreRefusedWithTheUsage) {
  const struct {
    std::string arguments;
    int exitCode;
    std::vector<std::string> said;  // on the standard output when asked for, else on the error
  } cases[] = {
      {"", 2, {"tessarine-sim: say which verb to run", "  run SCENARIO --out DIR", "  dgn render FILE"}},
      {"dgn",
       2,
       {"tessarine-sim: dgn needs one of its verbs", "  dgn dump FILE", "  dgn render FILE OUT.svg"}},
      {"dgn draw x", 2, {"tessarine-sim: unknown verb dgn draw", "  dgn render FILE OUT.svg"}},
      {"draw x", 2, {"tessarine-sim: unknown verb draw", "  place WORKBOOK RANGE"}},
      {"help draw", 2, {"tessarine-sim: there is no verb draw", "  run SCENARIO"}},
      {"-h", 0, {"usage: tessarine-sim <verb>", "  excel dump WORKBOOK", "\"tessarine-sim help run\""}},
      {"--help", 0, {"usage: tessarine-sim <verb>", "  registry dump"}},
      {"help", 0, {"usage: tessarine-sim <verb>", "  dgn dump FILE"}},
      {"dgn --help", 0, {"usage: tessarine-sim dgn <verb>", "  dgn render FILE OUT.svg"}},
      {"help dgn dump",
       0,
       {"usage: tessarine-sim dgn dump FILE\n", "indented JSON", "uorPerMaster", "Exit codes:\n",
        "  1  the file cannot be read as a design file"}},
      {"help help", 0, {"usage: tessarine-sim <verb>", "  dgn render FILE OUT.svg"}},
      {"help --help", 0, {"usage: tessarine-sim <verb>", "  excel dump WORKBOOK"}},
      // A family's help tells of each of its verbs.
      {"help dgn",
       0,
       {"usage: tessarine-sim dgn dump FILE\n", "usage: tessarine-sim dgn render FILE OUT.svg\n",
        "Draws the default model", "1600 pixels", "  1  FILE cannot be read as a design file, or OUT.svg"}},
      {"help excel",
       0,
       {"usage: tessarine-sim excel dump WORKBOOK [SHEET!RANGE]\n", "used range of the first sheet",
        "The cells stop at 64 MB of lines", "  1  the workbook cannot be opened"}},
      {"excel dump --help", 0, {"usage: tessarine-sim excel dump WORKBOOK [SHEET!RANGE]\n", "Exit codes:\n"}},
      {"help registry",
       0,
       {"usage: tessarine-sim registry dump [ROOT\\key\\path]\n", "HKEY_CURRENT_USER (or HKCU)",
        "HKEY_LOCAL_MACHINE (HKLM)", "HKEY_CLASSES_ROOT (HKCR)", "REG_DWORD 0x0000000A (10)",
        "  1  there is no such key", "  2  a ROOT that is none of those"}},
      {"run --help",
       0,
       {"usage: tessarine-sim run SCENARIO --out DIR", "Steps:\n", "  keyin WORDS...", "  excel press LABEL",
        "  expect elements N", "TESSARINE_SIM_HOME", "TESSARINE_TRANSCRIPT", "Exit codes:\n",
        "  2  nothing was run", "a quote not closed", "  3  a step failed"}},
      {"help run", 0, {"usage: tessarine-sim run SCENARIO --out DIR", "Steps:\n"}},
      {"run scenario.txt -h", 0, {"usage: tessarine-sim run SCENARIO --out DIR", "Steps:\n"}},
      {"place --help",
       0,
       {"usage: tessarine-sim place WORKBOOK RANGE --out DIR [--at X,Y]", "TESSARINE_SIM_HOME",
        "Exit codes:\n", "  1  the run ended without a table"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    // Help needs no workstation: it is given where there is no home folder at all.
    const std::string noHome = "env -u HOME -u TESSARINE_SIM_HOME TMPDIR=/nonexistent/temporary";
    const SimRun out = RunSim(c.arguments, SimErrors::kDropped, noHome);
    const SimRun all = RunSim(c.arguments, SimErrors::kInOutput, noHome);
    EXPECT_EQ(out.exitCode, c.exitCode) << all.out;
    EXPECT_EQ(out.out.empty(), c.exitCode != 0) << all.out;
    for (const std::string& said : c.said)
      EXPECT_NE(all.out.find(said), std::string::npos) << said << "\n" << all.out;
  }
}

// The help's words for a verb's output, and the output: each name that one prints is in the other.
std::string HelpOf(const std::string& verb) {
  return RunSim("help " + verb, SimErrors::kDropped, "env -u HOME -u TESSARINE_SIM_HOME").out;
}

// Whether the text holds the word whole: after a blank, a line's start or "(", before a blank, ",",
// ")" or the line's end.
bool NamesWord(const std::string& text, const std::string& word) {
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    if ((at == 0 || std::string(" (\n").find(text[at - 1]) != std::string::npos) &&
        (end == text.size() || std::string(" ,)\n").find(text[end]) != std::string::npos))
      return true;
  }
  return false;
}

// Every field of excel dump's lines, for cells and for drawing objects, is told of in its help,
// as the example workbook's runs, stamp and picture show them.
TEST(HelpTest, ExcelDumpHelpNamesEveryFieldItPrints) {
  const std::string help = HelpOf("excel dump");
  const SimRun dump = RunSim("excel dump '" + std::string(TESSARINE_SOURCE_DIR) + "/examples/example.xlsx'");
  ASSERT_EQ(dump.exitCode, 0);
  std::set<std::string> fields;
  std::istringstream lines(dump.out);
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json printed = nlohmann::json::parse(line);
    for (const auto& field : printed.items()) {
      fields.insert(field.key());
      if (field.value().is_object())
        for (const auto& member : field.value().items()) fields.insert(member.key());
    }
  }
  ASSERT_TRUE(fields.count("runs") && fields.count("adjustments") && fields.count("image")) << dump.out;
  for (const std::string& field : fields) EXPECT_TRUE(NamesWord(help, field)) << field << "\n" << help;
}

// The key-ins of the application's key-in table, each a path of words from the top of the table
// to a word with a command.
void KeyinsOf(const nlohmann::json& words, const std::string& leading, std::set<std::string>& keyins) {
  for (const nlohmann::json& word : words) {
    const std::string keyin = leading + word.at("word").get<std::string>();
    if (word.contains("command")) keyins.insert(keyin);
    if (word.contains("subtable")) KeyinsOf(word.at("subtable"), keyin + " ", keyins);
  }
}

// "help run" lists the key-ins the application answers, no more and no fewer: the lines of its
// Key-ins part name them.
TEST(HelpTest, RunHelpListsEveryKeyinOfTheApplication) {
  std::ifstream table(std::string(TESSARINE_SOURCE_DIR) + "/resources/app/Tessarine.rsc.json");
  std::set<std::string> keyins;
  KeyinsOf(nlohmann::json::parse(table).at("commandTable"), "", keyins);
  ASSERT_GE(keyins.size(), 18u);

  const std::string help = HelpOf("run");
  const std::size_t part = help.find("\nKey-ins:");
  ASSERT_NE(part, std::string::npos) << help;
  std::set<std::string> listed;
  std::istringstream lines(help.substr(part + 1, help.find("\n\n", part + 1) - part - 1));
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("  TESSARINE ", 0) == 0) listed.insert(line.substr(2, line.find("  ", 2) - 2));
  EXPECT_EQ(listed, keyins) << help;
}

// A wrong argument of place is named, with the exit code of wrong use, before anything runs.
TEST(HelpTest, APlaceArgumentThatIsNoneIsNamed) {
  const std::string book = "'" + std::string(TESSARINE_SOURCE_DIR) + "/examples/example.xlsx'";
  const struct {
    std::string arguments;
    std::string message;
  } cases[] = {
      {book + " Doors!A1:B2 --at 10", "tessarine-sim: --at must be X,Y with finite numbers, not \"10\"\n"},
      {book + " Doors!A1:B2 --at inf,0",
       "tessarine-sim: --at must be X,Y with finite numbers, not \"inf,0\"\n"},
      {book + " Doors!A1:B2 --at 1,nan",
       "tessarine-sim: --at must be X,Y with finite numbers, not \"1,nan\"\n"},
      {book + " Doors!A1:B2 --at ,1", "tessarine-sim: --at must be X,Y with finite numbers, not \",1\"\n"},
      {book + " Doors!A1:B2 --at 1,", "tessarine-sim: --at must be X,Y with finite numbers, not \"1,\"\n"},
      {book + " Doors!A1:", "tessarine-sim: RANGE \"Doors!A1:\": "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const auto out = tessarine::test::SimHome() / "place-arguments";
    const SimRun run = RunSim("place " + c.arguments + " --out '" + out.string() + "'", SimErrors::kInOutput);
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_EQ(run.out.rfind(c.message, 0), 0u) << run.out;
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

}  // namespace
