#include "excelsim/LimitedChild.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// glibc 2.36 declares pidfd_open without C linkage for C++.
extern "C" {
#include <sys/pidfd.h>
}

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <optional>
#include <system_error>

#include "excelsim/WriteAll.h"

namespace excelsim {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

class Descriptor {
 public:
  explicit Descriptor(int fd) : m_fd(AboveStandardStreams(fd)) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { Close(); }
  int Get() const { return m_fd; }
  bool Valid() const { return m_fd >= 0; }
  void Close() {
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
  }

 private:
  // A process started without standard input (as a service or CI runs it) hands out descriptor 0
  // first; the child's standard streams are set by number, so none of ours may be one of them.
  static int AboveStandardStreams(int fd) {
    if (fd < 0 || fd > STDERR_FILENO) return fd;
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    close(fd);
    return moved;
  }
  int m_fd;
};

[[noreturn]] void Fail(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

// A child process of ours: whatever way this side leaves (an error, or memory running out while
// its output grows), the child is killed and waited for, so that none is left running or as a
// zombie.
class ChildProcess {
 public:
  explicit ChildProcess(pid_t pid) : m_pid(pid) {}
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() {
    if (m_gone) return;
    kill(m_pid, SIGKILL);
    while (waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }

  void Kill() const { kill(m_pid, SIGKILL); }

  // Its wait status, once it has ended.
  int Wait() {
    int status = 0;
    while (!Reaped(waitpid(m_pid, &status, 0))) {
    }
    return status;
  }

  // Its wait status when it ends before the deadline. Its output has ended, so it is ending too:
  // where nothing tells this side of its end, a few short naps see it.
  std::optional<int> WaitUntil(Clock::time_point deadline) {
    constexpr milliseconds kLongestNap(50);
    milliseconds nap(1);
    for (;;) {
      int status = 0;
      if (Reaped(waitpid(m_pid, &status, WNOHANG))) return status;
      const milliseconds left = std::chrono::ceil<milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) return std::nullopt;
      poll(nullptr, 0, static_cast<int>(std::min(left, nap).count()));
      nap = std::min(nap * 2, kLongestNap);
    }
  }

 private:
  // Whether waitpid's answer is the child's end; throws when the child cannot be waited for.
  bool Reaped(pid_t got) {
    if (got == m_pid) return m_gone = true;
    if (got < 0 && errno != EINTR) {
      // Reaped elsewhere (a SIGCHLD ignored): its number may be another process's by now.
      m_gone = true;
      Fail(errno, "a child process is lost");
    }
    return false;
  }

  pid_t m_pid;
  bool m_gone = false;
};

// In the child: the error number goes to `started`, and the child ends.
[[noreturn]] void NotStarted(int started) {
  const int error = errno;
  [[maybe_unused]] const ssize_t written = write(started, &error, sizeof error);
  _exit(127);
}

// In the child: every descriptor from `first` on closes when the program starts. close_range marks
// them all at once from Linux 5.11; before that, or where a filter forbids it, each descriptor the
// process may hold is marked on its own.
bool CloseOnExecFrom(int first) {
  if (close_range(static_cast<unsigned>(first), ~0U, CLOSE_RANGE_CLOEXEC) == 0) return true;
  rlimit open{};
  if (getrlimit(RLIMIT_NOFILE, &open) != 0) return false;
  const int end = static_cast<int>(std::min<rlim_t>(open.rlim_cur, INT_MAX));
  for (int fd = first; fd < end; ++fd) {
    const int flags = fcntl(fd, F_GETFD);
    if (flags >= 0 && (flags & FD_CLOEXEC) == 0 && fcntl(fd, F_SETFD, flags | FD_CLOEXEC) != 0) return false;
  }
  return true;
}

// In the child, between fork and exec: only calls that are safe after forking a process that may
// have threads. When the program cannot be started, the error number goes to `started`, which
// closes unwritten when the program starts.
[[noreturn]] void StartChild(char* const* argv, int input, int output, int errors, int started,
                             const ChildLimits& limits) {
  if (dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0 || dup2(errors, STDERR_FILENO) < 0)
    NotStarted(started);
  // Nothing else of this process's goes to the program; `started` stays open until it starts.
  if (!CloseOnExecFrom(STDERR_FILENO + 1)) NotStarted(started);
  const auto seconds = static_cast<rlim_t>(limits.processorTime.count());
  // Past the soft limit the child gets SIGXCPU, a second later SIGKILL. No core file of a picture.
  const rlimit processor{seconds, seconds + 1}, core{0, 0};
  if (setrlimit(RLIMIT_CPU, &processor) != 0 || setrlimit(RLIMIT_CORE, &core) != 0) NotStarted(started);
  if (!TESSARINE_ADDRESS_SANITIZER) {
    const rlimit addressSpace{limits.addressSpace, limits.addressSpace};
    if (setrlimit(RLIMIT_AS, &addressSpace) != 0) NotStarted(started);
  }
  execv(argv[0], argv);
  NotStarted(started);
}

// Whether the child started its program: its error number when it could not.
int StartError(int started) {
  int error = 0;
  for (;;) {
    const ssize_t got = read(started, &error, sizeof error);
    if (got < 0 && errno == EINTR) continue;
    return got == sizeof error ? error : 0;
  }
}

enum class Reading { kWhole, kPastDeadline, kTooMuch };

// Reads the child's output until it closes it and, when `exited` tells of the child's end, until
// the child ends too. Throws when the output cannot be read.
Reading ReadOutput(int output, int exited, std::vector<std::uint8_t>& bytes, std::size_t largestOutput,
                   Clock::time_point deadline) {
  // poll passes over a negative descriptor: without `exited`, the output alone is watched.
  pollfd watched[2] = {{output, POLLIN, 0}, {exited, POLLIN, 0}};
  std::uint8_t piece[1 << 16];
  while (watched[0].fd >= 0 || watched[1].fd >= 0) {
    const milliseconds left = std::chrono::ceil<milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return Reading::kPastDeadline;
    const int ready = poll(watched, 2, static_cast<int>(std::min<long long>(left.count(), INT_MAX)));
    if (ready < 0 && errno != EINTR) Fail(errno, "a child process cannot be watched");
    if (ready <= 0) continue;
    if (watched[0].revents != 0) {
      const ssize_t got = read(output, piece, sizeof piece);
      if (got < 0 && errno != EINTR) Fail(errno, "the output of a child process cannot be read");
      if (got == 0) watched[0].fd = -1;
      if (got > 0) {
        if (bytes.size() + static_cast<std::size_t>(got) > largestOutput) return Reading::kTooMuch;
        bytes.insert(bytes.end(), piece, piece + got);
      }
    }
    if (watched[1].revents != 0) watched[1].fd = -1;
  }
  return Reading::kWhole;
}

// How the child ended, by its wait status.
void Ended(int status, ChildRun& run) {
  if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
}

}  // namespace

ChildRun RunLimited(const std::vector<std::string>& command, const std::vector<std::uint8_t>& input,
                    const ChildLimits& limits, std::size_t largestOutput) {
  const auto deadline = Clock::now() + limits.wallTime;
  // The input is a file in memory, so that the child reads it at its own pace while this side
  // reads the output: neither waits on the other.
  Descriptor inputFile(memfd_create("tessarine-child-input", MFD_CLOEXEC));
  if (!inputFile.Valid() || !WriteAll(inputFile.Get(), input) || lseek(inputFile.Get(), 0, SEEK_SET) != 0)
    Fail(errno, "the input of a child process cannot be written");
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) Fail(errno, "no pipe to a child process");
  Descriptor outputRead(ends[0]), outputWrite(ends[1]);
  if (pipe2(ends, O_CLOEXEC) != 0) Fail(errno, "no pipe to a child process");
  Descriptor startedRead(ends[0]), startedWrite(ends[1]);
  Descriptor nothing(open("/dev/null", O_WRONLY | O_CLOEXEC));
  if (!outputRead.Valid() || !outputWrite.Valid() || !startedRead.Valid() || !startedWrite.Valid() ||
      !nothing.Valid())
    Fail(errno, "no pipe to a child process");
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) Fail(errno, "no child process");
  if (pid == 0)
    StartChild(argv.data(), inputFile.Get(), outputWrite.Get(), nothing.Get(), startedWrite.Get(), limits);
  ChildProcess child(pid);
  outputWrite.Close();
  startedWrite.Close();
  if (const int startError = StartError(startedRead.Get()))
    Fail(startError, command[0] + " cannot be started");
  // The kernel tells of the child's end through a descriptor from Linux 5.3, unless a filter
  // forbids it; without one, the end of its output stands for its end.
  const Descriptor exited(pidfd_open(pid, 0));
  ChildRun run;
  const Reading reading = ReadOutput(outputRead.Get(), exited.Get(), run.output, largestOutput, deadline);
  std::optional<int> status;
  if (reading == Reading::kWhole) status = child.WaitUntil(deadline);
  if (!status) {
    run.cut = reading == Reading::kTooMuch ? ChildRun::Cut::kOutput : ChildRun::Cut::kWallTime;
    child.Kill();
    status = child.Wait();
  }
  Ended(*status, run);
  if (!run.Succeeded()) run.output.clear();
  return run;
}

}  // namespace excelsim
