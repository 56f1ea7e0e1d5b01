#pragma once
// The user of a scenario: answers questions (message boxes, dialogs, file dialogs, menus) as the
// scenario's answer steps say. An answer waits for the first question whose caption or text
// holds its words; a question no answer fits takes its default, and the transcript says so.

#include <standin/UserDriver.h>

#include <string>
#include <vector>

namespace tsim::host {

struct PlannedAnswer {
  std::wstring fragment;  // found in the caption or the text of the question
  std::wstring choice;    // a choice's label ("Yes", "OK") or its number
  std::wstring text;      // the file a file dialog picks
};

class ScriptedUser : public standin::UserDriver {
 public:
  void Plan(PlannedAnswer answer) { m_planned.push_back(std::move(answer)); }
  standin::Answer Respond(const standin::Question& question) override;
  // The answers no question has taken yet.
  const std::vector<PlannedAnswer>& Unused() const { return m_planned; }

 private:
  std::vector<PlannedAnswer> m_planned;
};

}  // namespace tsim::host
