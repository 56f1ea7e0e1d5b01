#pragma once
// A scenario: the steps a user takes at the workstation, one per line of a small text file.
// Words are separated by blanks; a word holding blanks is written in double quotes ("" inside
// quotes stands for one quote). A line starting with '#' and an empty line are skipped.

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace tsim::host {

struct ScenarioStep {
  int line = 0;                    // line number in the file, from 1; 0 for a step made of arguments
  std::string text;                // the line as written, or the argument it comes from, for messages
  std::vector<std::string> words;  // the words, quotes removed
};

// How a message names the step: by its line, or by the argument it was made of.
std::string StepName(const ScenarioStep& step);

struct Scenario {
  std::filesystem::path folder;  // paths in steps are taken relative to it
  std::vector<ScenarioStep> steps;
};

// The longest line a scenario may hold: room for any path, key-in or cell text a step gives.
inline constexpr std::size_t kMaxLineBytes = 1 << 20;

// Splits the text into steps; false, with the line and the reason in `error`, for an unclosed
// quote or a line longer than kMaxLineBytes.
bool ParseScenario(std::istream& text, Scenario& scenario, std::string& error);
bool ParseScenario(const std::string& text, Scenario& scenario, std::string& error);

// Reads and parses a scenario file; its folder becomes the scenario's folder.
bool LoadScenario(const std::filesystem::path& path, Scenario& scenario, std::string& error);

}  // namespace tsim::host
