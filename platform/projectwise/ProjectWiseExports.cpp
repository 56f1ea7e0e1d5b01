// The two exports the MicroStation side loads from the component's library. Both ask the user
// (through the user driver, as a file dialog) which ProjectWise document to take.

#include <standin/Transcript.h>
#include <standin/UserDriver.h>
#include <windows.h>

#include <cwchar>
#include <string>

#include "ProjectWiseServer.h"

namespace {

std::wstring ChooseDocument(const wchar_t* caption) {
  standin::Question question;
  question.kind = standin::QuestionKind::kFileDialog;
  question.caption = caption;
  question.choices = {{IDOK, L"Open"}, {IDCANCEL, L"Cancel"}};
  question.defaultId = IDCANCEL;
  standin::TranscriptWrite(L"ProjectWise", caption);
  standin::Answer answer = standin::AskUser(question);
  return answer.id == IDOK ? answer.text : std::wstring();
}

int CopyOut(const std::wstring& text, wchar_t* buffer, int capacity) {
  if (!buffer || capacity <= 0 || text.empty() || static_cast<int>(text.size()) > capacity) return 0;
  std::wmemcpy(buffer, text.c_str(), text.size());
  buffer[text.size()] = 0;
  return 1;
}

}  // namespace

// Fetches a chosen document; the buffer receives the full path of its local copy.
extern "C" __attribute__((visibility("default"))) int OpenDocumentFromProjectWiseServer(HWND, int,
                                                                                        wchar_t* buffer,
                                                                                        int capacity) {
  auto local = projectwise::Fetch(ChooseDocument(L"Open a ProjectWise document"));
  return local ? CopyOut(local->wstring(), buffer, capacity) : 0;
}

// The buffer receives the chosen document's path.
extern "C" __attribute__((visibility("default"))) int SelectDocumentFromProjectWiseServer(HWND,
                                                                                          wchar_t* buffer,
                                                                                          int capacity) {
  std::wstring document = ChooseDocument(L"Select a ProjectWise document");
  if (!projectwise::ServerFile(document)) return 0;
  return CopyOut(document, buffer, capacity);
}
