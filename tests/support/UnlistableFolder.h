#pragma once
// A folder the user may write but not list (mode 0333), and the processes that meet it so. Root
// reads any folder; a test running as root runs them in a user namespace of their own, where the
// folder belongs to nobody, an owner the namespace does not map: root's override of permissions
// does not reach a file whose owner it cannot see, so the folder's mode holds for root as for any
// user. Where such namespaces are not allowed, a root test cannot meet the folder so and says why.

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace tessarine::test {

namespace unlistable {

inline constexpr uid_t kNobody = 65534;

inline bool WriteProcFile(const char* name, const char* text) {
  const int file = open(name, O_WRONLY | O_CLOEXEC);
  if (file < 0) return false;
  const auto length = static_cast<ssize_t>(std::char_traits<char>::length(text));
  const bool written = write(file, text, static_cast<std::size_t>(length)) == length;
  close(file);
  return written;
}

// Puts this process (single-threaded: a child) in a user namespace that maps root alone.
inline bool LeaveRootsOverride() {
  return geteuid() != 0 ||
         (unshare(CLONE_NEWUSER) == 0 && WriteProcFile("/proc/self/setgroups", "deny") &&
          WriteProcFile("/proc/self/uid_map", "0 0 1") && WriteProcFile("/proc/self/gid_map", "0 0 1"));
}

}  // namespace unlistable

// Runs `run` in a child process that meets unlistable folders as such: true when it returned true.
template <typename Run>
bool InUnlistingChild(Run run) {
  const pid_t child = fork();
  if (child == 0) _exit(!unlistable::LeaveRootsOverride() ? 2 : run() ? 0 : 1);
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Empty when the test's child processes can meet an unlistable folder as such; else why not.
inline std::string UnlistableUnreachable() {
  static const bool reachable = InUnlistingChild([] { return true; });
  return reachable ? std::string()
                   : "running as root, the test cannot start a process in a user namespace of its own "
                     "(unshare(CLONE_NEWUSER) refused), so root would read a folder of mode 0333";
}

// What goes before a shell command so that it meets unlistable folders as such.
inline std::string UnlistingCommandPrefix() {
  return geteuid() == 0 ? "unshare --user --map-root-user" : "";
}

// Makes `folder` writable and searchable but not readable: mode 0333, and owned by nobody when the
// test runs as root.
[[nodiscard]] inline bool MakeUnlistable(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return !error && (geteuid() != 0 || chown(folder.c_str(), unlistable::kNobody, unlistable::kNobody) == 0) &&
         chmod(folder.c_str(), 0333) == 0;
}

// Gives the folder back to the test (mode 0755), so that its home can be removed.
[[nodiscard]] inline bool MakeListable(const std::filesystem::path& folder) {
  return (geteuid() != 0 || chown(folder.c_str(), 0, 0) == 0) && chmod(folder.c_str(), 0755) == 0;
}

}  // namespace tessarine::test

// The first statement of a test that needs an unlistable folder.
#define TESSARINE_NEEDS_UNLISTABLE_FOLDERS()                                                            \
  if (const std::string unreachable = ::tessarine::test::UnlistableUnreachable(); !unreachable.empty()) \
  GTEST_SKIP() << unreachable
