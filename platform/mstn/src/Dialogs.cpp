#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "Mstn/MdlApi/msdialog.fdf"
#include "standin/Transcript.h"
#include "standin/UserDriver.h"

using namespace Bentley;

// A completion bar. The transcript keeps what the user saw of it, not every step: each message
// with the percentage the bar stood at when it first moved under it and where it stood when the
// message changed or the bar closed.
struct MSDialog {
  WString text;
  int percent = 0;
  std::optional<int> shownPercent;  // The last percentage written under this message, if any.
};

namespace {

std::vector<standin::Choice> ButtonsOf(int dialogId) {
  switch (dialogId) {
    case DIALOGID_MsgBoxOKCancel:
      return {{ACTIONBUTTON_OK, L"OK"}, {ACTIONBUTTON_CANCEL, L"Cancel"}};
    case DIALOGID_MsgBoxYesNo:
      return {{ACTIONBUTTON_YES, L"Yes"}, {ACTIONBUTTON_NO, L"No"}};
    case DIALOGID_MsgBoxYesNoCancel:
      return {{ACTIONBUTTON_YES, L"Yes"}, {ACTIONBUTTON_NO, L"No"}, {ACTIONBUTTON_CANCEL, L"Cancel"}};
  }
  return {{ACTIONBUTTON_OK, L"OK"}};
}

WCharCP IconName(int iconType) {
  switch (iconType) {
    case MSGBOX_ICON_INFORMATION:
      return L"information";
    case MSGBOX_ICON_QUESTION:
      return L"question";
    case MSGBOX_ICON_WARNING:
      return L"warning";
    case MSGBOX_ICON_CRITICAL:
      return L"critical";
  }
  return L"no symbol";
}

// Shows the box in the transcript and returns the button the user driver picks, which the
// transcript names; an answer that is not one of the box's buttons counts as the first button.
int ShowBox(int dialogId, WCharCP title, WCharCP message, int iconType) {
  standin::Question question;
  question.kind = standin::QuestionKind::kMessageBox;
  question.caption = title;
  question.text = message ? message : L"";
  question.choices = ButtonsOf(dialogId);
  question.defaultId = question.choices.front().id;
  standin::TranscriptWrite(L"MicroStation message box", L"[" + WString(IconName(iconType)) + L"] " +
                                                            question.caption + L": " + question.text);
  int answer = standin::AskUser(question).id;
  auto pressed = std::find_if(question.choices.begin(), question.choices.end(),
                              [&](standin::Choice const& choice) { return choice.id == answer; });
  if (pressed == question.choices.end()) pressed = question.choices.begin();
  standin::TranscriptWrite(L"MicroStation message box", L"[" + pressed->label + L"]");
  return pressed->id;
}

std::vector<std::unique_ptr<MSDialog>>& OpenBars() {
  static std::vector<std::unique_ptr<MSDialog>> bars;
  return bars;
}

void ShowPercent(MSDialog& bar) {
  standin::TranscriptWrite(L"MicroStation completion bar",
                           bar.text + L" " + std::to_wstring(bar.percent) + L"%");
  bar.shownPercent = bar.percent;
}

// Writes where the bar ended under its message, when that is not the step already written.
void EndMessage(MSDialog& bar) {
  if (bar.shownPercent && *bar.shownPercent != bar.percent) ShowPercent(bar);
  bar.shownPercent.reset();
}

bool IsOpen(MSDialogP bar) {
  auto const& bars = OpenBars();
  return std::any_of(bars.begin(), bars.end(), [&](auto const& open) { return open.get() == bar; });
}

}  // namespace

int mdlDialog_openMessageBox(int dialogId, WCharCP message, int iconType) {
  return ShowBox(dialogId, L"MicroStation", message, iconType);
}

int mdlDialog_openInfoBox(WCharCP message) {
  return ShowBox(DIALOGID_MsgBoxOK, L"MicroStation", message, MSGBOX_ICON_INFORMATION);
}

int mdlDialog_openAdvisoryBox(int dialogId, WCharCP title, WCharCP message, int iconType) {
  return ShowBox(dialogId, title ? title : L"MicroStation", message, iconType);
}

MSDialogP mdlDialog_completionBarOpen(WCharCP message) {
  auto bar = std::make_unique<MSDialog>();
  bar->text = message ? message : L"";
  standin::TranscriptWrite(L"MicroStation completion bar", L"open: " + bar->text);
  OpenBars().push_back(std::move(bar));
  return OpenBars().back().get();
}

void mdlDialog_completionBarUpdate(MSDialogP bar, WCharCP message, int percentComplete) {
  if (!IsOpen(bar)) return;
  if (message && bar->text != message) {
    EndMessage(*bar);
    bar->text = message;
  }
  bar->percent = std::clamp(percentComplete, 0, 100);
  if (!bar->shownPercent) ShowPercent(*bar);
}

void mdlDialog_completionBarClose(MSDialogP bar) {
  if (!IsOpen(bar)) return;
  EndMessage(*bar);
  standin::TranscriptWrite(L"MicroStation completion bar", L"close: " + bar->text);
  std::erase_if(OpenBars(), [&](auto const& open) { return open.get() == bar; });
}
