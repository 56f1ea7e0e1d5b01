#pragma once
// The user driver answers in place of the user whenever a stand-in would wait for one: which
// button of a message box, how a modal dialog ends, which file a file dialog picks, which menu
// command is chosen. Tests and scenarios install one; without one every question takes its
// default choice.

#include <string>
#include <vector>

namespace standin {

enum class QuestionKind {
  kMessageBox,  // choices: the box's buttons (IDOK, IDYES, ...)
  kDialog,      // choices: how the dialog may end (IDOK, IDCANCEL, ...)
  kFileDialog,  // choices: IDOK and IDCANCEL; the answer's text is the file chosen
  kMenu,        // choices: the menu's commands; id 0 means dismissed
};

struct Choice {
  int id = 0;
  std::wstring label;
};

struct Question {
  QuestionKind kind = QuestionKind::kMessageBox;
  std::wstring caption;
  std::wstring text;
  std::vector<Choice> choices;
  int defaultId = 0;
  unsigned style = 0;  // a message box's MB_ flags as the program gave them: buttons, icon, default
};

struct Answer {
  int id = 0;
  std::wstring text;
};

class UserDriver {
 public:
  virtual ~UserDriver() = default;
  virtual Answer Respond(const Question& question) = 0;
};

// Installs the driver (not owned; null removes it) and returns the one it replaces.
UserDriver* InstallUserDriver(UserDriver* driver);

// Asks the installed driver, or gives the question's default choice when none is installed.
Answer AskUser(const Question& question);

// Installs a driver for the life of a scope, then puts back the previous one.
class ScopedUserDriver {
 public:
  explicit ScopedUserDriver(UserDriver& driver) : m_previous(InstallUserDriver(&driver)) {}
  ~ScopedUserDriver() { InstallUserDriver(m_previous); }
  ScopedUserDriver(const ScopedUserDriver&) = delete;
  ScopedUserDriver& operator=(const ScopedUserDriver&) = delete;

 private:
  UserDriver* m_previous;
};

}  // namespace standin
