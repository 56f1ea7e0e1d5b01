#pragma once
// A program run in a child process within limits: its standard input given, its standard output
// taken, its standard error dropped.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace excelsim {

// What a child process may take.
struct ChildLimits {
  std::chrono::seconds processorTime;
  std::size_t addressSpace;  // bytes; not bounded in builds with AddressSanitizer, whose shadow
                             // memory alone takes terabytes of address space
  std::chrono::milliseconds wallTime;
};

// How a child process ended, and what it wrote.
struct ChildRun {
  // Why this side killed the child, when it did.
  enum class Cut { kNone, kWallTime, kOutput };
  Cut cut = Cut::kNone;
  int exitStatus = -1;               // its exit status when it exited; -1 when a signal ended it
  int signal = 0;                    // the signal that ended it (SIGKILL when killed here, SIGXCPU past its
                                     // processor time); 0 when it exited
  std::vector<std::uint8_t> output;  // all of it when the child succeeded; empty otherwise

  bool Succeeded() const { return cut == Cut::kNone && exitStatus == 0; }
};

// command[0] is the program's path, the rest its arguments. The child is ended and waited for
// before this returns, or throws. Throws std::system_error when the program cannot be started or
// the child process cannot be made, read or waited for.
ChildRun RunLimited(const std::vector<std::string>& command, const std::vector<std::uint8_t>& input,
                    const ChildLimits& limits, std::size_t largestOutput);

}  // namespace excelsim
