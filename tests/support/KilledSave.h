#pragma once
// Runs a save in a child process that is killed with SIGKILL part way through, as a user's kill or
// a crash stops it: no destructor, handler or exit code of the save's runs. The kill comes at a
// chosen step, not after a time: at the write that passes a file-size limit, or at the first
// rename (the step that puts a whole file in place).

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <iterator>

namespace tessarine::test {

namespace killed_save {

inline void KillSelf(int) {
  kill(getpid(), SIGKILL);
}

// True when the child running `setUp` then `save` died of SIGKILL.
template <typename SetUp, typename Save>
bool KilledWhile(SetUp setUp, Save save) {
  const pid_t child = fork();
  if (child == 0) {
    if (!setUp()) _exit(2);
    save();
    _exit(0);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return false;
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace killed_save

// Runs `save` killed at the write that takes a file past `limit` bytes.
template <typename Save>
bool KilledAtAWrite(rlim_t limit, Save save) {
  return killed_save::KilledWhile(
      [limit] {
        std::signal(SIGXFSZ, killed_save::KillSelf);
        const rlimit bound{limit, limit};
        return setrlimit(RLIMIT_FSIZE, &bound) == 0;
      },
      save);
}

// Runs `save` killed at its first rename.
template <typename Save>
bool KilledAtTheRename(Save save) {
  return killed_save::KilledWhile(
      [] {
        std::signal(SIGSYS, killed_save::KillSelf);
        sock_filter trapRenames[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_rename, 3, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_renameat, 2, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_renameat2, 1, 0),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
        };
        const sock_fprog program{static_cast<unsigned short>(std::size(trapRenames)), trapRenames};
        return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
               prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
      },
      save);
}

}  // namespace tessarine::test
