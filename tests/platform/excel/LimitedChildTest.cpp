// A program run in a child process within limits, with the shell's own programs standing for a
// converter that works, fails, crashes, loops or hangs.

#include <excelsim/LimitedChild.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace excelsim {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr std::size_t kLargestOutput = 1 << 24;

std::optional<std::vector<std::uint8_t>> Shell(const std::string& script,
                                               const std::vector<std::uint8_t>& input = {},
                                               const ChildLimits& limits = kMetafileLimits,
                                               std::size_t largestOutput = kLargestOutput) {
  return RunLimited({"/bin/sh", "-c", script}, input, limits, largestOutput);
}

std::vector<std::uint8_t> Bytes(std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  return bytes;
}

// More than a pipe holds in both directions at once: neither side may wait on the other.
TEST(LimitedChild, TheChildReadsItsInputAndItsOutputIsTaken) {
  const std::vector<std::uint8_t> input = Bytes(3 << 20);
  EXPECT_EQ(Shell("cat", input), input);
  EXPECT_EQ(Shell("printf done"), (std::vector<std::uint8_t>{'d', 'o', 'n', 'e'}));
}

TEST(LimitedChild, AChildThatFailsCrashesOrSaysTooMuchGivesNothing) {
  const struct {
    const char* label;
    std::string script;
    std::size_t largestOutput;
  } cases[] = {
      {"exits with 1", "printf partial; exit 1", kLargestOutput},
      {"killed by SIGSEGV", "printf partial; kill -SEGV $$", kLargestOutput},
      {"killed by SIGABRT", "kill -ABRT $$", kLargestOutput},
      {"writes past the largest output", "head -c 2000 /dev/zero", 1000},
      {"cannot be started", "exec /nonexistent/program", kLargestOutput},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_FALSE(Shell(c.script, {}, kMetafileLimits, c.largestOutput).has_value());
  }
}

// The shell's loop stands for a converter that computes for seconds; it ends by itself, so without
// the limit it would give its output.
TEST(LimitedChild, AChildPastItsProcessorTimeIsEnded) {
  const ChildLimits limits{seconds(1), kMetafileLimits.addressSpace, seconds(300)};
  EXPECT_FALSE(
      Shell("i=0; while [ $i -lt 20000000 ]; do i=$((i+1)); done; printf done", {}, limits).has_value());
}

TEST(LimitedChild, AChildPastItsWallTimeIsKilled) {
  const ChildLimits limits{seconds(5), kMetafileLimits.addressSpace, milliseconds(200)};
  EXPECT_FALSE(Shell("sleep 30; printf done", {}, limits).has_value());
}

TEST(LimitedChild, AChildPastItsAddressSpaceFails) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "builds with AddressSanitizer bound no address space";
#endif
  const ChildLimits limits{seconds(5), std::size_t{1} << 20, seconds(10)};
  EXPECT_FALSE(Shell("printf done", {}, limits).has_value());
}

// A process started without standard input (as CI starts the tests) hands out descriptor 0 to the
// first file it opens: the child's input must still be the one given.
TEST(LimitedChild, TheChildGetsItsInputWhenThisProcessHasNoStandardInput) {
  const int saved = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
  ASSERT_GE(saved, 0);
  close(STDIN_FILENO);
  const std::vector<std::uint8_t> input = Bytes(1000);
  const auto output = Shell("cat", input);
  dup2(saved, STDIN_FILENO);
  close(saved);
  EXPECT_EQ(output, input);
}

}  // namespace
}  // namespace excelsim
