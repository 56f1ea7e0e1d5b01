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
#include <system_error>

#include "excelsim/WriteAll.h"

namespace excelsim {
namespace {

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

// In the child: the error number goes to `started`, and the child ends.
[[noreturn]] void NotStarted(int started) {
  const int error = errno;
  [[maybe_unused]] const ssize_t written = write(started, &error, sizeof error);
  _exit(127);
}

// In the child, between fork and exec: only calls that are safe after forking a process that may
// have threads. When the program cannot be started, the error number goes to `started`, which
// closes unwritten when the program starts.
[[noreturn]] void StartChild(char* const* argv, int input, int output, int errors, int started,
                             const ChildLimits& limits) {
  if (dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0 || dup2(errors, STDERR_FILENO) < 0)
    NotStarted(started);
  // Nothing else of this process's goes to the program; `started` stays open until it starts.
  close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC);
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

// Reads the child's output until the child closes it and exits; false when the deadline comes first
// or the output passes largestOutput.
bool ReadUntilExit(int output, int exited, std::vector<std::uint8_t>& bytes, std::size_t largestOutput,
                   std::chrono::steady_clock::time_point deadline) {
  pollfd watched[2] = {{output, POLLIN, 0}, {exited, POLLIN, 0}};
  std::uint8_t piece[1 << 16];
  while (watched[0].fd >= 0 || watched[1].fd >= 0) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    const int ready = poll(watched, 2, static_cast<int>(std::min<long long>(left.count(), INT_MAX)));
    if (ready < 0 && errno != EINTR) return false;
    if (ready <= 0) continue;
    if (watched[0].revents != 0) {
      const ssize_t got = read(output, piece, sizeof piece);
      if (got < 0 && errno != EINTR) return false;
      if (got == 0) watched[0].fd = -1;
      if (got > 0) {
        if (bytes.size() + static_cast<std::size_t>(got) > largestOutput) return false;
        bytes.insert(bytes.end(), piece, piece + got);
      }
    }
    if (watched[1].revents != 0) watched[1].fd = -1;
  }
  return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> RunLimited(const std::vector<std::string>& command,
                                                    const std::vector<std::uint8_t>& input,
                                                    const ChildLimits& limits, std::size_t largestOutput) {
  const auto deadline = std::chrono::steady_clock::now() + limits.wallTime;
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

  const pid_t child = fork();
  if (child < 0) Fail(errno, "no child process");
  if (child == 0)
    StartChild(argv.data(), inputFile.Get(), outputWrite.Get(), nothing.Get(), startedWrite.Get(), limits);
  outputWrite.Close();
  startedWrite.Close();
  const int startError = StartError(startedRead.Get());
  Descriptor exited(pidfd_open(child, 0));
  const int exitedError = errno;
  std::vector<std::uint8_t> output;
  const bool whole = startError == 0 && exited.Valid() &&
                     ReadUntilExit(outputRead.Get(), exited.Get(), output, largestOutput, deadline);
  if (!whole) kill(child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) Fail(errno, "a child process is lost");
  if (startError != 0) Fail(startError, command[0] + " cannot be started");
  if (!exited.Valid()) Fail(exitedError, "a child process cannot be watched");
  if (!whole || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

}  // namespace excelsim
