#include "ScriptedUser.h"

#include <standin/NoCase.h>
#include <standin/Transcript.h>
#include <standin/UserActions.h>
#include <windows.h>

#include <algorithm>

#include "CommandLineText.h"
#include "DialogActions.h"

namespace tsim::host {
namespace {

// Both sides of a comparison are folded the same way, so a find on the folded text ignores case.
std::wstring Folded(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), standin::UpperCase);
  return text;
}

bool Holds(const std::wstring& text, const std::wstring& fragment) {
  return Folded(text).find(Folded(fragment)) != std::wstring::npos;
}

std::wstring Label(const standin::Choice& choice) {
  std::wstring label = choice.label;
  // Removing the accelerator marker lets "&Yes" match an answer written as "Yes".
  std::erase(label, L'&');
  return label;
}

// The choice the answer names: by label (ignoring case and the '&' of an accelerator) or by
// number; null when the question offers no such choice.
const standin::Choice* ChoiceNamed(const standin::Question& question, const std::wstring& name) {
  for (const standin::Choice& choice : question.choices)
    if (standin::EqualNoCase(Label(choice), name) || std::to_wstring(choice.id) == name) return &choice;
  return nullptr;
}

// The question as a message names it: its caption and text on one line, with the choices it offers.
std::string Offered(const standin::Question& question) {
  std::wstring asked = question.caption;
  if (!question.text.empty()) asked += L": " + question.text;
  // Carriage returns and line feeds become spaces so the message stays on one line.
  std::replace_if(
      asked.begin(), asked.end(), [](wchar_t c) { return c == L'\r' || c == L'\n'; }, L' ');
  std::wstring choices;
  for (const standin::Choice& choice : question.choices)
    choices += (choices.empty() ? L"" : L", ") + Label(choice);
  return "the question \"" + Shown(Utf8(asked), kShownSayingBytes) + "\" offers " + Utf8(choices);
}

// The control with the id in the dialog or in one of its child dialogs (a property sheet's pages).
HWND ControlOf(HWND dialog, int id) {
  // Only one level below the dialog is searched: its own items first, then the items of each
  // direct child window.
  if (HWND control = GetDlgItem(dialog, id)) return control;
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    if (HWND control = GetDlgItem(child, id)) return control;
  return nullptr;
}

// A button named by its number as the user sees it: by its label, when it has one.
std::wstring ButtonName(HWND button, int id) {
  // The buffer has room for the terminating null, and the resize keeps only the characters copied,
  // so a button with no text gets an empty label and is named by its number.
  std::wstring label(static_cast<std::size_t>(GetWindowTextLengthW(button)) + 1, L'\0');
  label.resize(
      static_cast<std::size_t>(GetWindowTextW(button, label.data(), static_cast<int>(label.size()))));
  const std::wstring number = L"control " + std::to_wstring(id);
  return label.empty() ? number : L"\"" + label + L"\" (" + number + L")";
}

}  // namespace

void ScriptedUser::Plan(PlannedAnswer answer) {
  for (auto action = m_actions.begin(); action != m_actions.end();) {
    // The match works in both directions, so a "Save" action and a "Save As" answer pair up. Each
    // matched action is removed from m_actions, which means it goes only to the first answer
    // planned after it that fits.
    if (Holds(action->fragment, answer.fragment) || Holds(answer.fragment, action->fragment)) {
      answer.actions.push_back(std::move(*action));
      action = m_actions.erase(action);
    } else {
      ++action;
    }
  }
  m_planned.push_back(std::move(answer));
}

std::vector<UnusedStep> ScriptedUser::Unused() const {
  std::vector<UnusedStep> unused;
  for (const PlannedAnswer& answer : m_planned) {
    // A non-empty refusedBy means a matching question did come but lacked the choice, so that
    // reason takes the place of "no question came".
    unused.push_back({answer.step, !answer.refusedBy.empty()
                                       ? answer.refusedBy + ", not \"" + Shown(Utf8(answer.choice)) + "\""
                                       : "no question came after it whose caption or text holds \"" +
                                             Shown(Utf8(answer.fragment)) + "\""});
    // An action attached to an answer that never ran is blamed on that answer rather than on
    // itself.
    for (const PlannedAction& action : answer.actions)
      unused.push_back(
          {action.step, "it waits for the answer " + StepName(*answer.step) + ", which was not used"});
  }
  for (const PlannedAction& action : m_actions)
    unused.push_back({action.step, "no answer after it is for a dialog whose caption holds \"" +
                                       Shown(Utf8(action.fragment)) + "\""});
  return unused;
}

void ScriptedUser::Refuse(const PlannedAction& action, const std::wstring& why) {
  standin::TranscriptWrite(L"User", why);
  // Only the first refusal becomes the failure, and later ones reach the transcript alone.
  if (m_failure.empty())
    m_failure = StepName(*action.step) + " failed: " + Shown(Utf8(why), kShownSayingBytes);
}

bool ScriptedUser::ActOn(const standin::Question& question, const std::vector<PlannedAction>& actions) {
  // The window in the foreground is taken as the dialog that asks.
  const HWND dialog = GetForegroundWindow();
  const std::wstring in = L"in \"" + question.caption + L"\": ";
  for (const PlannedAction& action : actions) {
    // An id of 0 means the controls are found by what they show, and PerformDialogAction handles
    // that case.
    if (action.controlId == 0) {
      std::wstring line = in + action.verb;
      for (const std::wstring& argument : action.arguments) line += L" \"" + argument + L"\"";
      standin::TranscriptWrite(L"User", line);
      std::wstring error;
      if (!PerformDialogAction(dialog, action.verb, action.arguments, error)) {
        Refuse(action, error);
        return false;
      }
      continue;
    }
    const HWND control = ControlOf(dialog, action.controlId);
    if (control == nullptr) {
      Refuse(action, L"\"" + question.caption + L"\" has no control " + std::to_wstring(action.controlId));
      return false;
    }
    const std::wstring number = L"control " + std::to_wstring(action.controlId);
    if (action.verb == L"type") {
      standin::TranscriptWrite(L"User", in + L"type \"" + action.value + L"\" into " + number);
      standin::TypeText(control, action.value);
    } else if (action.verb == L"click") {
      standin::TranscriptWrite(L"User", in + L"click " + ButtonName(control, action.controlId));
      standin::ClickButton(control);
    } else {
      standin::TranscriptWrite(L"User",
                               in + L"choose item " + std::to_wstring(action.index) + L" of " + number);
      // The item is checked before it is selected, so a wrong index refuses the step instead of
      // selecting nothing.
      if (!standin::HasItem(control, action.index)) {
        Refuse(action, L"\"" + question.caption + L"\" control " + std::to_wstring(action.controlId) +
                           L" has no item " + std::to_wstring(action.index));
        return false;
      }
      standin::SelectItem(control, action.index);
    }
  }
  return true;
}

standin::Answer ScriptedUser::Default(const standin::Question& question, const std::wstring& why) {
  std::wstring label;
  for (const standin::Choice& choice : question.choices)
    if (choice.id == question.defaultId) label = Label(choice);
  standin::TranscriptWrite(
      L"User",
      why + L"; the default " + (label.empty() ? std::to_wstring(question.defaultId) : label) + L" is taken");
  return standin::Answer{question.defaultId, {}};
}

standin::Answer ScriptedUser::Respond(const standin::Question& question) {
  // After a dialog step that could not be done the user goes no further: what was planned after
  // it is not done, and the step fails.
  if (!m_failure.empty()) return Default(question, L"a dialog step failed");
  for (auto planned = m_planned.begin(); planned != m_planned.end(); ++planned) {
    if (!Holds(question.caption, planned->fragment) && !Holds(question.text, planned->fragment)) continue;
    const standin::Choice* choice = ChoiceNamed(question, planned->choice);
    if (choice == nullptr) {
      // The search goes on, so a later planned answer may still fit this question. This reason is
      // overwritten by any later refusal.
      planned->refusedBy = Offered(question);
      continue;
    }
    standin::Answer answer{choice->id, planned->text};
    // Taken off the plan before its actions are done: a click may open a dialog of its own, which
    // asks this user again.
    const std::vector<PlannedAction> actions = std::move(planned->actions);
    m_planned.erase(planned);
    // When an action fails, the question gets its default instead of the planned answer. The
    // answer is already off the plan, so Unused will not list it, and the failure surfaces through
    // TakeFailure.
    if (!ActOn(question, actions)) return Default(question, L"a dialog step failed");
    return answer;
  }
  return Default(question, L"no answer planned for \"" + question.caption + L"\"");
}

}  // namespace tsim::host
