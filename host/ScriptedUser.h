#pragma once
// The user of a scenario: answers questions (message boxes, dialogs, file dialogs, menus) as the
// scenario's answer steps say. An answer waits for the first question whose caption or text holds
// its fragment, case ignored as Windows ignores it, and that offers its choice; a question no
// answer fits takes its default, and the transcript says so. Answers and dialog steps are planned
// as their steps run, so each one waits for a question that comes after its own step.

#include <standin/UserDriver.h>

#include <string>
#include <utility>
#include <vector>

#include "Scenario.h"

namespace tsim::host {

// What the user does to a control of a dialog before giving the answer planned next for it: type
// into it, click it or choose its item. The control is found by its id in the dialog or in its
// pages.
struct PlannedAction {
  const ScenarioStep* step = nullptr;  // the dialog step that planned it
  std::wstring fragment;               // found in the dialog's caption
  std::wstring verb;                   // "type", "click" or "choose"; "select" by what it shows only
  int controlId = 0;
  std::wstring value;  // the text typed
  int index = 0;       // the item chosen
  // Without a control id the controls are found by what they show (DialogActions.h).
  std::vector<std::wstring> arguments;
};

struct PlannedAnswer {
  const ScenarioStep* step = nullptr;  // the answer step that planned it
  std::wstring fragment;               // found in the caption or the text of the question
  std::wstring choice;                 // a choice's label ("Yes", "OK") or its number
  std::wstring text;                   // the file a file dialog picks
  std::vector<PlannedAction> actions;  // done on the dialog before it is answered
  // The last question the fragment found that offered no such choice, as a message tells it.
  std::string refusedBy;
};

// A step the run planned and nothing used, with why.
struct UnusedStep {
  const ScenarioStep* step = nullptr;
  std::string why;
};

class ScriptedUser : public standin::UserDriver {
 public:
  // The answer takes the actions planned since the last answer for a caption holding its fragment.
  void Plan(PlannedAnswer answer);
  void Plan(PlannedAction action) { m_actions.push_back(std::move(action)); }
  standin::Answer Respond(const standin::Question& question) override;
  // The answers and dialog steps no question has taken, with why.
  std::vector<UnusedStep> Unused() const;
  // Why a dialog step could not be done, naming that step, then forgets it; empty when every one
  // was done.
  std::string TakeFailure() { return std::exchange(m_failure, std::string()); }

 private:
  // Does the answer's actions on the dialog now asking, in order; false when one cannot be done.
  bool ActOn(const standin::Question& question, const std::vector<PlannedAction>& actions);
  // An action the user cannot take: written to the transcript, and the first one fails its step.
  void Refuse(const PlannedAction& action, const std::wstring& why);
  // The question's default choice, with the reason written to the transcript.
  standin::Answer Default(const standin::Question& question, const std::wstring& why);
  std::vector<PlannedAnswer> m_planned;
  std::vector<PlannedAction> m_actions;
  std::string m_failure;
};

}  // namespace tsim::host
