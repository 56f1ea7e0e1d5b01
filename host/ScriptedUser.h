#pragma once
// The user of a scenario: answers questions (message boxes, dialogs, file dialogs, menus) as the
// scenario's answer steps say. An answer waits for the first question whose caption or text
// holds its words; a question no answer fits takes its default, and the transcript says so.

#include <standin/UserDriver.h>

#include <string>
#include <utility>
#include <vector>

namespace tsim::host {

// What the user does to a control of a dialog before giving the answer planned next for it: type
// into it, click it or choose its item. The control is found by its id in the dialog or in its
// pages.
struct PlannedAction {
  std::wstring fragment;  // found in the dialog's caption
  std::wstring verb;      // "type", "click" or "choose"; "select" by what it shows only
  int controlId = 0;
  std::wstring value;  // the text typed
  int index = 0;       // the item chosen
  // Without a control id the controls are found by what they show (DialogActions.h).
  std::vector<std::wstring> arguments;
};

struct PlannedAnswer {
  std::wstring fragment;               // found in the caption or the text of the question
  std::wstring choice;                 // a choice's label ("Yes", "OK") or its number
  std::wstring text;                   // the file a file dialog picks
  std::vector<PlannedAction> actions;  // done on the dialog before it is answered
};

class ScriptedUser : public standin::UserDriver {
 public:
  // The answer takes the actions planned since the last answer for a caption holding its fragment.
  void Plan(PlannedAnswer answer);
  void Plan(PlannedAction action) { m_actions.push_back(std::move(action)); }
  standin::Answer Respond(const standin::Question& question) override;
  // The answers no question has taken yet.
  const std::vector<PlannedAnswer>& Unused() const { return m_planned; }
  // The actions no answer has taken.
  const std::vector<PlannedAction>& UnusedActions() const { return m_actions; }
  // Why an action on controls found by what they show could not be done, then forgets it; empty
  // when every one was done.
  std::wstring TakeFailure() { return std::exchange(m_failure, std::wstring()); }

 private:
  // Does the answer's actions on the dialog now asking, in order.
  void ActOn(const standin::Question& question, const std::vector<PlannedAction>& actions);
  // An action the user cannot take: written to the transcript, and the first one fails the step.
  void Refuse(const std::wstring& why);
  std::vector<PlannedAnswer> m_planned;
  std::vector<PlannedAction> m_actions;
  std::wstring m_failure;
};

}  // namespace tsim::host
