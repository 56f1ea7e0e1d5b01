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

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const ssize_t put = write(fd, bytes.data() + at, bytes.size() - at);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    at += static_cast<std::size_t>(put);
  }
  return true;
}

// In the child, between fork and exec: only calls that are safe after forking a process that may
// have threads. Returns only when the program could not be started.
[[noreturn]] void StartChild(char* const* argv, int input, int output, int errors,
                             const ChildLimits& limits) {
  if (dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0 || dup2(errors, STDERR_FILENO) < 0)
    _exit(127);
  close_range(STDERR_FILENO + 1, ~0U, 0);
  const auto seconds = static_cast<rlim_t>(limits.processorTime.count());
  // Past the soft limit the child gets SIGXCPU, a second later SIGKILL. No core file of a picture.
  const rlimit processor{seconds, seconds + 1}, core{0, 0};
  if (setrlimit(RLIMIT_CPU, &processor) != 0 || setrlimit(RLIMIT_CORE, &core) != 0) _exit(127);
  if (!TESSARINE_ADDRESS_SANITIZER) {
    const rlimit addressSpace{limits.addressSpace, limits.addressSpace};
    if (setrlimit(RLIMIT_AS, &addressSpace) != 0) _exit(127);
  }
  execv(argv[0], argv);
  _exit(127);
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
    return std::nullopt;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
  Descriptor outputRead(ends[0]), outputWrite(ends[1]);
  Descriptor nothing(open("/dev/null", O_WRONLY | O_CLOEXEC));
  if (!outputRead.Valid() || !outputWrite.Valid() || !nothing.Valid()) return std::nullopt;
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) StartChild(argv.data(), inputFile.Get(), outputWrite.Get(), nothing.Get(), limits);
  outputWrite.Close();
  Descriptor exited(pidfd_open(child, 0));
  std::vector<std::uint8_t> output;
  const bool whole =
      exited.Valid() && ReadUntilExit(outputRead.Get(), exited.Get(), output, largestOutput, deadline);
  if (!whole) kill(child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return std::nullopt;
  if (!whole || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

}  // namespace excelsim
