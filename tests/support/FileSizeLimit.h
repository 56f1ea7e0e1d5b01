#pragma once
// Runs a write in a child process whose files cannot grow past a given size, as on a full disk:
// the write fails part way through, which no other test arrangement makes happen on demand.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace tessarine::test {

// Runs `write` in a forked child under the limit and returns what it returned (true when the
// write reported a failure as the caller expects), or false when the child died otherwise.
template <typename Write>
bool FailsUnderFileSizeLimit(rlim_t limit, Write write) {
  const pid_t child = fork();
  if (child == 0) {
    // Past the limit write() fails with EFBIG instead of the process being killed.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit bound{limit, limit};
    setrlimit(RLIMIT_FSIZE, &bound);
    _exit(write() ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace tessarine::test
