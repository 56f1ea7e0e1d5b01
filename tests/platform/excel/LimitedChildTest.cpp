// A program run in a child process within limits, with the shell's own programs standing for a
// converter that works, fails, crashes, loops or hangs.

#include <excelsim/LimitedChild.h>
#include <excelsim/MetafileImage.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "support/InChildProcess.h"

namespace excelsim {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using tessarine::test::BoundAddressSpace;
using tessarine::test::DenySystemCall;
using tessarine::test::HoldsInChildProcess;
using Cut = ChildRun::Cut;

constexpr std::size_t kLargestOutput = 1 << 24;

ChildRun Shell(const std::string& script, const std::vector<std::uint8_t>& input = {},
               const ChildLimits& limits = kMetafileLimits, std::size_t largestOutput = kLargestOutput) {
  return RunLimited({"/bin/sh", "-c", script}, input, limits, largestOutput);
}

std::vector<std::uint8_t> Bytes(std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  return bytes;
}

std::vector<std::uint8_t> Text(const std::string& text) {
  return {text.begin(), text.end()};
}

// More than a pipe holds in both directions at once: neither side may wait on the other.
bool TakesInputAndOutput() {
  const std::vector<std::uint8_t> input = Bytes(3 << 20);
  const ChildRun cat = Shell("cat", input);
  return cat.Succeeded() && cat.output == input && Shell("printf done").output == Text("done");
}

TEST(LimitedChild, TheChildReadsItsInputAndItsOutputIsTaken) {
  EXPECT_TRUE(TakesInputAndOutput());
}

TEST(LimitedChild, AChildThatFailsCrashesOrSaysTooMuchGivesNothing) {
  const struct {
    const char* label;
    std::string script;
    std::size_t largestOutput;
    Cut cut;
    int exitStatus, signal;
  } cases[] = {
      {"exits with 1", "printf partial; exit 1", kLargestOutput, Cut::kNone, 1, 0},
      {"killed by SIGSEGV", "printf partial; kill -SEGV $$", kLargestOutput, Cut::kNone, -1, SIGSEGV},
      {"killed by SIGABRT", "kill -ABRT $$", kLargestOutput, Cut::kNone, -1, SIGABRT},
      {"writes past the largest output", "head -c 2000 /dev/zero; sleep 30", 1000, Cut::kOutput, -1, SIGKILL},
      {"runs a program that is not there", "exec /nonexistent/program", kLargestOutput, Cut::kNone, 127, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const ChildRun run = Shell(c.script, {}, kMetafileLimits, c.largestOutput);
    EXPECT_FALSE(run.Succeeded());
    EXPECT_TRUE(run.output.empty());
    EXPECT_EQ(run.cut, c.cut);
    EXPECT_EQ(run.exitStatus, c.exitStatus);
    EXPECT_EQ(run.signal, c.signal);
  }
}

// A program that cannot be started is a fault of the caller's own, not of what the program was
// given: it is an error.
TEST(LimitedChild, AProgramThatCannotBeStartedIsAnError) {
  try {
    RunLimited({"/nonexistent/program"}, {}, kMetafileLimits, kLargestOutput);
    ADD_FAILURE() << "no error";
  } catch (const std::system_error& error) {
    EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
    EXPECT_NE(std::string(error.what()).find("/nonexistent/program cannot be started"), std::string::npos)
        << error.what();
  }
}

// The shell's loop stands for a converter that computes for seconds; it ends by itself, so without
// the limit it would give its output.
TEST(LimitedChild, AChildPastItsProcessorTimeIsEnded) {
  const ChildLimits limits{seconds(1), kMetafileLimits.addressSpace, seconds(300)};
  const ChildRun run = Shell("i=0; while [ $i -lt 20000000 ]; do i=$((i+1)); done; printf done", {}, limits);
  EXPECT_FALSE(run.Succeeded());
  EXPECT_EQ(run.cut, Cut::kNone);
  EXPECT_EQ(run.signal, SIGXCPU);
}

// A child that sleeps takes no processor time: only this side's kill ends it before its 30 s.
// Each of the two ways a child may hang: its output open, or closed while it lives on.
bool KilledAtItsWallTime() {
  const ChildLimits limits{seconds(5), kMetafileLimits.addressSpace, milliseconds(200)};
  for (const char* script : {"exec sleep 30", "exec >&-; exec sleep 30"}) {
    const auto start = std::chrono::steady_clock::now();
    const ChildRun run = Shell(script, {}, limits);
    const auto taken = std::chrono::steady_clock::now() - start;
    if (run.cut != Cut::kWallTime || run.signal != SIGKILL || taken > seconds(10)) {
      std::fprintf(stderr, "%s: cut %d, signal %d, %lld ms\n", script, static_cast<int>(run.cut), run.signal,
                   static_cast<long long>(std::chrono::duration_cast<milliseconds>(taken).count()));
      return false;
    }
  }
  return true;
}

TEST(LimitedChild, AChildPastItsWallTimeIsKilled) {
  EXPECT_TRUE(KilledAtItsWallTime());
}

// The shell keeps 50 MB of text, more than 16 MB of address space holds.
TEST(LimitedChild, AChildPastItsAddressSpaceFails) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "builds with AddressSanitizer bound no address space";
#endif
  const ChildLimits limits{seconds(5), std::size_t{16} << 20, seconds(10)};
  EXPECT_FALSE(Shell("text=$(head -c 50000000 /dev/zero | tr '\\0' a); printf done", {}, limits).Succeeded());
}

// A process started without standard input (as CI starts the tests) hands out descriptor 0 to the
// first file it opens: the child's input must still be the one given.
TEST(LimitedChild, TheChildGetsItsInputWhenThisProcessHasNoStandardInput) {
  const int saved = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
  ASSERT_GE(saved, 0);
  close(STDIN_FILENO);
  const std::vector<std::uint8_t> input = Bytes(1000);
  const ChildRun run = Shell("cat", input);
  dup2(saved, STDIN_FILENO);
  close(saved);
  EXPECT_EQ(run.output, input);
}

// A descriptor this process opened without close-on-exec (as a library may) is not the child's.
bool GetsNoOtherDescriptor() {
  const int open = fcntl(STDERR_FILENO, F_DUPFD, 3);
  if (open < 3) return false;
  const std::string descriptor = std::to_string(open);
  const ChildRun run =
      Shell("if [ -e /proc/self/fd/" + descriptor + " ]; then printf open; else printf closed; fi");
  close(open);
  return run.output == Text("closed");
}

TEST(LimitedChild, TheChildGetsNoOtherDescriptorOfThisProcess) {
  EXPECT_TRUE(GetsNoOtherDescriptor());
}

// close_range fails before Linux 5.9, and before 5.11 for the flag that keeps the descriptors
// open until the program starts; a filter may forbid it anywhere.
TEST(LimitedChild, TheChildGetsNoOtherDescriptorWhereCloseRangeFails) {
  for (const int error : {ENOSYS, EINVAL, EPERM}) {
    SCOPED_TRACE(error);
    EXPECT_TRUE(
        HoldsInChildProcess([&] { return DenySystemCall(SYS_close_range, error); }, GetsNoOtherDescriptor));
  }
}

// Without pidfd_open (before Linux 5.3, or where a filter forbids it) the child is watched by its
// output and waited for: its output is still taken, and a child that hangs still killed.
TEST(LimitedChild, AChildIsRunAndBoundedWithoutPidfdOpen) {
  for (const int error : {ENOSYS, EPERM}) {
    SCOPED_TRACE(error);
    EXPECT_TRUE(HoldsInChildProcess([&] { return DenySystemCall(SYS_pidfd_open, error); },
                                    [] { return TakesInputAndOutput() && KilledAtItsWallTime(); }));
  }
}

// Memory runs out in this process while the child's output grows: the error reaches the caller,
// and the child is neither left running nor left as a zombie.
TEST(LimitedChild, AChildIsReapedWhenMemoryRunsOutAsItsOutputGrows) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "builds with AddressSanitizer bound no address space";
#endif
  const auto check = [] {
    const ChildLimits limits{seconds(5), kMetafileLimits.addressSpace, seconds(60)};
    try {
      Shell("head -c 2000000000 /dev/zero", {}, limits, std::size_t{1} << 32);
      return false;
    } catch (const std::bad_alloc&) {
      return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
    }
  };
  EXPECT_TRUE(HoldsInChildProcess([] { return BoundAddressSpace(std::size_t{128} << 20); }, check));
}

}  // namespace
}  // namespace excelsim
