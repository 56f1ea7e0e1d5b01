#include "Scenario.h"

#include <fstream>
#include <istream>
#include <sstream>

#include "CommandLineText.h"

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

enum class LineRead { kLine, kEnd, kTooLong };

// The next line, without its end; a line longer than a step can be is refused as soon as its
// bytes pass the limit, so a file of one endless line costs no more than that.
LineRead ReadLine(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf& bytes = *in.rdbuf();
  for (int c = bytes.sbumpc(); c != std::char_traits<char>::eof(); c = bytes.sbumpc()) {
    if (c == '\n') return LineRead::kLine;
    if (line.size() == kMaxLineBytes) return LineRead::kTooLong;
    line += static_cast<char>(c);
  }
  return line.empty() ? LineRead::kEnd : LineRead::kLine;
}

}  // namespace

std::string StepName(const ScenarioStep& step) {
  if (step.line == 0) return Shown(step.text);
  return "step at line " + std::to_string(step.line) + " (" + Shown(step.text) + ")";
}

bool ParseScenario(std::istream& text, Scenario& scenario, std::string& error) {
  std::string line;
  for (int number = 1;; ++number) {
    const LineRead read = ReadLine(text, line);
    if (read == LineRead::kEnd) return true;
    if (read == LineRead::kTooLong) {
      error =
          "line " + std::to_string(number) + " is longer than " + std::to_string(kMaxLineBytes) + " bytes";
      return false;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The blanks SplitWords skips: a line of them alone holds no step.
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    ScenarioStep step;
    step.line = number;
    step.text = line.substr(first);
    if (!SplitWords(line, step.words)) {
      error = "line " + std::to_string(number) + ": a quote is not closed: " + Shown(step.text);
      return false;
    }
    scenario.steps.push_back(std::move(step));
  }
}

bool ParseScenario(const std::string& text, Scenario& scenario, std::string& error) {
  std::istringstream lines(text);
  return ParseScenario(lines, scenario, error);
}

bool LoadScenario(const std::filesystem::path& path, Scenario& scenario, std::string& error) {
  // A folder reads as nothing and a pipe may never end: only a file is a scenario.
  std::error_code ignored;
  std::ifstream in;
  if (std::filesystem::is_regular_file(path, ignored)) in.open(path, std::ios::binary);
  if (!in.is_open()) {
    error = "cannot read the scenario " + path.string() + ": not a file that can be read";
    return false;
  }
  scenario.folder = path.parent_path();
  if (!ParseScenario(in, scenario, error) || in.bad()) {
    error = path.string() + ", " + (in.bad() ? "cannot be read to its end" : error);
    return false;
  }
  return true;
}

}  // namespace tsim::host
