#include "Scenario.h"

#include <fstream>
#include <sstream>

namespace tsim::host {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

bool SplitWords(const std::string& line, std::vector<std::string>& words) {
  std::size_t at = 0;
  while (true) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at == line.size()) return true;
    std::string word;
    if (line[at] == '"') {
      ++at;
      while (true) {
        if (at == line.size()) return false;
        if (line[at] == '"') {
          if (at + 1 < line.size() && line[at + 1] == '"') {
            word += '"';
            at += 2;
            continue;
          }
          ++at;
          break;
        }
        word += line[at++];
      }
    } else {
      while (at < line.size() && !IsBlank(line[at])) word += line[at++];
    }
    words.push_back(std::move(word));
  }
}

}  // namespace

bool ParseScenario(const std::string& text, Scenario& scenario, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The blanks SplitWords skips: a line of them alone holds no step.
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    ScenarioStep step;
    step.line = number;
    step.text = line.substr(first);
    if (!SplitWords(line, step.words)) {
      error = "line " + std::to_string(number) + ": a quote is not closed: " + step.text;
      return false;
    }
    scenario.steps.push_back(std::move(step));
  }
  return true;
}

bool LoadScenario(const std::filesystem::path& path, Scenario& scenario, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the scenario " + path.string();
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  scenario.folder = path.parent_path();
  if (!ParseScenario(text.str(), scenario, error)) {
    error = path.string() + ", " + error;
    return false;
  }
  return true;
}

}  // namespace tsim::host
