#pragma once
// Helpers for the window and dialog tests: a user driver that runs a test's function for each
// question and keeps the questions, and the dialog made for the question now asked.

#include <afxwin.h>

#include <functional>
#include <vector>

#include "standin/Transcript.h"
#include "standin/UserDriver.h"

namespace test {

class FunctionDriver : public standin::UserDriver {
 public:
  using Function = std::function<standin::Answer(const standin::Question&)>;
  explicit FunctionDriver(Function respond) : m_respond(std::move(respond)), m_scope(*this) {}

  standin::Answer Respond(const standin::Question& question) override {
    m_questions.push_back(question);
    return m_respond(question);
  }
  const std::vector<standin::Question>& Questions() const { return m_questions; }

 private:
  Function m_respond;
  std::vector<standin::Question> m_questions;
  standin::ScopedUserDriver m_scope;
};

// The dialog being asked about: the window in the foreground.
inline CWnd* AskingDialog() {
  return CWnd::FromHandle(GetForegroundWindow());
}

inline bool TranscriptHas(const std::wstring& line) {
  for (const std::wstring& written : standin::TranscriptLines())
    if (written == line) return true;
  return false;
}

}  // namespace test
