// The option step sets the global options the deliverables read as numbers, and refuses any other
// name, listing those it takes: each one Tessarine or its add-in holds, and every number they
// keep under the options key among them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scenarios/ScenarioRun.h"

namespace {

using tessarine::test::FileBytes;
using tessarine::test::RunScenarioFile;
using tessarine::test::ScenarioOutcome;

// The names the refusal of an unknown option lists.
std::vector<std::string> OptionNames() {
  const ScenarioOutcome run = RunScenarioFile("option-unknown.scenario", "option-unknown");
  EXPECT_EQ(run.exitCode, 2) << run.output;
  const std::string listed = "; the options Tessarine and its add-in read as a number are ";
  const std::size_t at =
      run.output.find("step at line 2 (option Bogus 1): unknown option \"Bogus\"" + listed);
  EXPECT_NE(at, std::string::npos) << run.output;
  std::vector<std::string> names;
  if (at == std::string::npos) return names;
  std::size_t start = run.output.find(listed, at) + listed.size();
  const std::size_t end = run.output.find('\n', start);
  while (start < end) {
    const std::size_t comma = std::min(run.output.find(", ", start), end);
    names.push_back(run.output.substr(start, comma - start));
    start = comma + 2;
  }
  return names;
}

// The name as a wide string literal of a deliverable: UTF-32LE units and the ending zero.
std::string WideLiteral(const std::string& name) {
  std::string bytes;
  for (const char c : name + '\0') bytes += std::string{c, '\0', '\0', '\0'};
  return bytes;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

TEST(OptionStepScenarioTest, TheOptionsTakenAreTheNumbersTheDeliverablesRead) {
  const std::vector<std::string> names = OptionNames();
  ASSERT_FALSE(names.empty());
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  const std::string binaries = std::string(TESSARINE_BINARY_DIR) + "/";
  const std::string application = FileBytes(binaries + "Tessarine.so");
  const std::string addin = FileBytes(binaries + "TessarineMSCE.so");
  ASSERT_FALSE(application.empty());
  ASSERT_FALSE(addin.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(application.find(WideLiteral(name)) != std::string::npos ||
                addin.find(WideLiteral(name)) != std::string::npos);
  }
  // What the options sheet, the font map dialog and the auto-update command keep as numbers under
  // the options key, each a value the step may set.
  for (const char* scenario :
       {"options-before-create.scenario", "fontmap-create.scenario", "update-on-open.scenario"}) {
    SCOPED_TRACE(scenario);
    const ScenarioOutcome run = RunScenarioFile(scenario, "option-names-kept");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> kept = run.RegistryDwordNames("Software\\Norvo\\TessarineMS");
    EXPECT_FALSE(kept.empty());
    for (const std::string& name : kept)
      EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::string& taken) {
        return Lower(taken) == Lower(name);
      })) << name;
  }
}

}  // namespace
