// A program run in a child process within limits, with the shell's own programs standing for a
// converter that works, fails, crashes, loops or hangs.

#include <excelsim/LimitedChild.h>
#include <excelsim/MetafileImage.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>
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
      {"runs a program that is not there", "exec /nonexistent/program", kLargestOutput},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_FALSE(Shell(c.script, {}, kMetafileLimits, c.largestOutput).has_value());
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
  EXPECT_FALSE(
      Shell("i=0; while [ $i -lt 20000000 ]; do i=$((i+1)); done; printf done", {}, limits).has_value());
}

TEST(LimitedChild, AChildPastItsWallTimeIsKilled) {
  const ChildLimits limits{seconds(5), kMetafileLimits.addressSpace, milliseconds(200)};
  EXPECT_FALSE(Shell("sleep 30; printf done", {}, limits).has_value());
}

// The shell keeps 50 MB of text, more than 16 MB of address space holds.
TEST(LimitedChild, AChildPastItsAddressSpaceFails) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "builds with AddressSanitizer bound no address space";
#endif
  const ChildLimits limits{seconds(5), std::size_t{16} << 20, seconds(10)};
  EXPECT_FALSE(Shell("text=$(head -c 50000000 /dev/zero | tr '\\0' a); printf done", {}, limits).has_value());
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

// A descriptor this process opened without close-on-exec (as a library may) is not the child's.
TEST(LimitedChild, TheChildGetsNoOtherDescriptorOfThisProcess) {
  const int open = fcntl(STDERR_FILENO, F_DUPFD, 3);
  ASSERT_GE(open, 3);
  const std::string descriptor = std::to_string(open);
  const auto output =
      Shell("if [ -e /proc/self/fd/" + descriptor + " ]; then printf open; else printf closed; fi");
  close(open);
  EXPECT_EQ(output, (std::vector<std::uint8_t>{'c', 'l', 'o', 's', 'e', 'd'}));
}

}  // namespace
}  // namespace excelsim
