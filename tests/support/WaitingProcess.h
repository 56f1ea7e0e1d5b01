#pragma once
// A process of this test's own that runs until the test lets it go: one still at work, as a
// writer whose temporary must not be swept or a process whose handle is still active.

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>

namespace tessarine::test {

class WaitingProcess {
 public:
  WaitingProcess() {
    if (pipe(m_ends) != 0) return;
    m_pid = fork();
    if (m_pid == 0) {
      char go = 0;
      _exit(read(m_ends[0], &go, 1) == 1 ? 0 : 1);
    }
  }
  WaitingProcess(const WaitingProcess&) = delete;
  WaitingProcess& operator=(const WaitingProcess&) = delete;
  ~WaitingProcess() { LetGo(); }

  // Its process id; -1 when it could not be started.
  pid_t Pid() const { return m_pid; }

  // Lets it end and waits until it has: its id then names no process of this test.
  void LetGo() {
    if (m_pid > 0) {
      if (write(m_ends[1], "g", 1) == 1) waitpid(m_pid, nullptr, 0);
      m_pid = -1;
    }
    for (int& end : m_ends)
      if (end >= 0) close(std::exchange(end, -1));
  }

 private:
  int m_ends[2] = {-1, -1};
  pid_t m_pid = -1;
};

}  // namespace tessarine::test
