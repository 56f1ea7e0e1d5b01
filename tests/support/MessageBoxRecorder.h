#pragma once

#include <standin/UserDriver.h>

#include <string>
#include <vector>

namespace tessarine::test {

// Stands in for the user while it lives: every message box is kept and answered with the button
// given (its default button when none is given); any other question takes its default.
class MessageBoxRecorder : public standin::UserDriver {
 public:
  explicit MessageBoxRecorder(int button = 0) : m_button(button), m_scope(*this) {}

  standin::Answer Respond(const standin::Question& question) override {
    if (question.kind != standin::QuestionKind::kMessageBox) return {question.defaultId, L""};
    boxes.push_back(question);
    return {m_button != 0 ? m_button : question.defaultId, L""};
  }

  std::vector<std::wstring> Texts() const {
    std::vector<std::wstring> texts;
    for (const standin::Question& box : boxes) texts.push_back(box.text);
    return texts;
  }

  std::vector<standin::Question> boxes;

 private:
  int m_button;
  standin::ScopedUserDriver m_scope;
};

}  // namespace tessarine::test
