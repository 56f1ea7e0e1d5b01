#pragma once
// A program run in a child process within limits: its standard input given, its standard output
// taken, its standard error dropped.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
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

// command[0] is the program's path, the rest its arguments. The output when the program exits
// with 0; none when it fails, is killed by a signal, passes a limit (the wall time is kept here:
// the child is killed when it runs out) or writes more than largestOutput bytes. Throws
// std::system_error when the program cannot be started or the child process cannot be made or
// watched.
std::optional<std::vector<std::uint8_t>> RunLimited(const std::vector<std::string>& command,
                                                    const std::vector<std::uint8_t>& input,
                                                    const ChildLimits& limits, std::size_t largestOutput);

}  // namespace excelsim
