#include "ScriptedUser.h"

#include "DialogActions.h"

#include <standin/Transcript.h>
#include <standin/UserActions.h>
#include <windows.h>

#include <algorithm>
#include <cwctype>

namespace tsim::host {
namespace {

std::wstring Folded(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
  return text;
}

bool Holds(const std::wstring& text, const std::wstring& fragment) {
  return Folded(text).find(Folded(fragment)) != std::wstring::npos;
}

// The choice the answer names: by label (ignoring case and the '&' of an accelerator) or by
// number; null when the question offers no such choice.
const standin::Choice* ChoiceNamed(const standin::Question& question, const std::wstring& name) {
  for (const standin::Choice& choice : question.choices) {
    std::wstring label = choice.label;
    std::erase(label, L'&');
    if (Folded(label) == Folded(name) || std::to_wstring(choice.id) == name) return &choice;
  }
  return nullptr;
}

// The control with the id in the dialog or in one of its child dialogs (a property sheet's pages).
HWND ControlOf(HWND dialog, int id) {
  if (HWND control = GetDlgItem(dialog, id)) return control;
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    if (HWND control = GetDlgItem(child, id)) return control;
  return nullptr;
}

}  // namespace

void ScriptedUser::Plan(PlannedAnswer answer) {
  for (auto action = m_actions.begin(); action != m_actions.end();) {
    if (Holds(action->fragment, answer.fragment) || Holds(answer.fragment, action->fragment)) {
      answer.actions.push_back(std::move(*action));
      action = m_actions.erase(action);
    } else {
      ++action;
    }
  }
  m_planned.push_back(std::move(answer));
}

void ScriptedUser::Refuse(const std::wstring& why) {
  standin::TranscriptWrite(L"User", why);
  if (m_failure.empty()) m_failure = why;
}

void ScriptedUser::ActOn(const standin::Question& question, const std::vector<PlannedAction>& actions) {
  const HWND dialog = GetForegroundWindow();
  for (const PlannedAction& action : actions) {
    if (action.controlId == 0) {
      std::wstring line = L"in \"" + question.caption + L"\": " + action.verb;
      for (const std::wstring& argument : action.arguments) line += L" \"" + argument + L"\"";
      standin::TranscriptWrite(L"User", line);
      std::wstring error;
      if (!PerformDialogAction(dialog, action.verb, action.arguments, error)) Refuse(error);
      continue;
    }
    const HWND control = ControlOf(dialog, action.controlId);
    if (control == nullptr) {
      standin::TranscriptWrite(
          L"User", L"\"" + question.caption + L"\" has no control " + std::to_wstring(action.controlId));
      continue;
    }
    if (action.verb == L"type")
      standin::TypeText(control, action.value);
    else if (action.verb == L"click")
      standin::ClickButton(control);
    else if (standin::HasItem(control, action.index))
      standin::SelectItem(control, action.index);
    else
      Refuse(L"\"" + question.caption + L"\" control " + std::to_wstring(action.controlId) +
             L" has no item " + std::to_wstring(action.index));
  }
}

standin::Answer ScriptedUser::Respond(const standin::Question& question) {
  for (auto planned = m_planned.begin(); planned != m_planned.end(); ++planned) {
    if (!Holds(question.caption, planned->fragment) && !Holds(question.text, planned->fragment)) continue;
    const standin::Choice* choice = ChoiceNamed(question, planned->choice);
    if (choice == nullptr) continue;
    standin::Answer answer{choice->id, planned->text};
    // Taken off the plan before its actions are done: a click may open a dialog of its own, which
    // asks this user again.
    const std::vector<PlannedAction> actions = std::move(planned->actions);
    m_planned.erase(planned);
    ActOn(question, actions);
    return answer;
  }
  std::wstring label;
  for (const standin::Choice& choice : question.choices)
    if (choice.id == question.defaultId) label = choice.label;
  standin::TranscriptWrite(L"User", L"no answer planned for \"" + question.caption + L"\"; the default " +
                                        (label.empty() ? std::to_wstring(question.defaultId) : label) +
                                        L" is taken");
  return standin::Answer{question.defaultId, {}};
}

}  // namespace tsim::host
