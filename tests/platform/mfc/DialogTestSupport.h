#pragma once
// Helpers for the window and dialog tests: a user driver that runs a test's function for each
// question and keeps the questions, one that answers with a test's steps in turn, and the dialog
// made for the question now asked.

#include <afxwin.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "standin/Transcript.h"
#include "standin/UserDriver.h"
#include "support/TranscriptSearch.h"

namespace test {

using tessarine::test::TranscriptHasLine;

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

// Answers each question with the next step's answer; a message box without a step takes its
// default. Every question is kept.
class StepDriver : public standin::UserDriver {
 public:
  using Step = std::function<standin::Answer(const standin::Question&)>;
  StepDriver() : m_scope(*this) {}
  void Then(Step step) { m_steps.push_back(std::move(step)); }
  standin::Answer Respond(const standin::Question& question) override {
    questions.push_back(question);
    if (question.kind == standin::QuestionKind::kMessageBox) messages.push_back(question.text);
    if (m_steps.empty())
      return {question.kind == standin::QuestionKind::kMessageBox ? question.defaultId : IDCANCEL, L""};
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    return step(question);
  }
  bool Done() const { return m_steps.empty(); }
  std::vector<standin::Question> questions;
  std::vector<std::wstring> messages;

 private:
  std::deque<Step> m_steps;
  standin::ScopedUserDriver m_scope;
};

// The dialog being asked about: the window in the foreground.
inline CWnd* AskingDialog() {
  return CWnd::FromHandle(GetForegroundWindow());
}

}  // namespace test
