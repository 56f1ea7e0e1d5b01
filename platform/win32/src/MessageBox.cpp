/*
 * Answers MessageBoxW without a window: it turns the MB_ type bits into the offered buttons and
 * the default, writes the caption and text to the transcript, asks the user driver, and returns
 * the chosen button's id after logging its label.
 */
#include <winuser.h>

#include <algorithm>
#include <string>
#include <vector>

#include "standin/Transcript.h"
#include "standin/UserDriver.h"

namespace {

// Buttons in on-screen order; an unknown button type offers OK alone.
std::vector<standin::Choice> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {{IDOK, L"OK"}, {IDCANCEL, L"Cancel"}};
    case MB_ABORTRETRYIGNORE:
      return {{IDABORT, L"Abort"}, {IDRETRY, L"Retry"}, {IDIGNORE, L"Ignore"}};
    case MB_YESNOCANCEL:
      return {{IDYES, L"Yes"}, {IDNO, L"No"}, {IDCANCEL, L"Cancel"}};
    case MB_YESNO:
      return {{IDYES, L"Yes"}, {IDNO, L"No"}};
    case MB_RETRYCANCEL:
      return {{IDRETRY, L"Retry"}, {IDCANCEL, L"Cancel"}};
    case MB_CANCELTRYCONTINUE:
      return {{IDCANCEL, L"Cancel"}, {IDTRYAGAIN, L"Try Again"}, {IDCONTINUE, L"Continue"}};
    default:
      return {{IDOK, L"OK"}};
  }
}

}  // namespace

int WINAPI MessageBoxW(HWND, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType) {
  standin::Question question;
  question.kind = standin::QuestionKind::kMessageBox;
  question.caption = lpCaption != nullptr ? lpCaption : L"Error";
  question.text = lpText != nullptr ? lpText : L"";
  question.choices = ButtonsOf(uType);
  question.style = uType;
  // MB_DEFBUTTON2 gives index 1; a default beyond the buttons falls back to the first, so MB_YESNO
  // with MB_DEFBUTTON3 defaults to Yes.
  const std::size_t defaultIndex = (uType & MB_DEFMASK) >> 8;
  question.defaultId = question.choices[defaultIndex < question.choices.size() ? defaultIndex : 0].id;

  standin::TranscriptWrite(L"MessageBox", question.caption + L": " + question.text);
  const standin::Answer answer = standin::AskUser(question);
  const auto pressed = std::find_if(question.choices.begin(), question.choices.end(),
                                    [&](const standin::Choice& choice) { return choice.id == answer.id; });
  // An answer id the box does not offer is logged and replaced by the default button's id.
  if (pressed == question.choices.end()) {
    standin::TranscriptWrite(L"MessageBox",
                             L"the user driver answered " + std::to_wstring(answer.id) +
                                 L", which the box does not offer; the default button is taken");
    return question.defaultId;
  }
  standin::TranscriptWrite(L"MessageBox", L"[" + pressed->label + L"]");
  return pressed->id;
}
