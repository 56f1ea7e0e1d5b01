#include "ScriptedUser.h"

#include <standin/Transcript.h>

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

}  // namespace

standin::Answer ScriptedUser::Respond(const standin::Question& question) {
  for (auto planned = m_planned.begin(); planned != m_planned.end(); ++planned) {
    if (!Holds(question.caption, planned->fragment) && !Holds(question.text, planned->fragment)) continue;
    const standin::Choice* choice = ChoiceNamed(question, planned->choice);
    if (choice == nullptr) continue;
    standin::Answer answer{choice->id, planned->text};
    m_planned.erase(planned);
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
