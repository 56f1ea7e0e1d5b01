#pragma once
// Runs a check in a forked child process made different from this one in a way a test cannot make
// its own process: a system call that fails as on an older kernel or under a filter, a bounded
// address space. The child's outcome comes back as its exit status.

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <iterator>

namespace tessarine::test {

// True when `setUp` and then `check` returned true in the child. What the check throws fails it.
template <typename SetUp, typename Check>
bool HoldsInChildProcess(SetUp setUp, Check check) {
  std::fflush(nullptr);  // nothing buffered here is written twice
  const pid_t child = fork();
  if (child == 0) {
    bool held = false;
    try {
      held = setUp() && check();
    } catch (...) {
    }
    _exit(held ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// In the calling process and its children from now on, the system call `number` fails with
// `error` without running.
inline bool DenySystemCall(long number, int error) {
  sock_filter deny[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(number), 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & SECCOMP_RET_DATA)),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  const sock_fprog program{static_cast<unsigned short>(std::size(deny)), deny};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// The calling process can take `more` bytes of address space beyond what it holds now; its
// children may take more again.
inline bool BoundAddressSpace(std::size_t more) {
  unsigned long pages = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  const bool read = statm && std::fscanf(statm, "%lu", &pages) == 1;
  if (statm) std::fclose(statm);
  rlimit bound{};
  if (!read || getrlimit(RLIMIT_AS, &bound) != 0) return false;
  bound.rlim_cur = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + more;
  return setrlimit(RLIMIT_AS, &bound) == 0;
}

}  // namespace tessarine::test
