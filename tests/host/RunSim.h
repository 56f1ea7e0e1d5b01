#pragma once
// Runs the tessarine-sim built beside the tests, in this test process's simulator home.

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/FreshSimHome.h"

namespace tessarine::test {

struct SimRun {
  int exitCode = -1;
  std::string out;
};

enum class SimErrors { kDropped, kInOutput };

// The environment, when given, is "NAME=value ..." set for this run only.
inline SimRun RunSim(const std::string& arguments, SimErrors errors = SimErrors::kDropped,
                     const std::string& environment = "") {
  SimHome();
  const std::string command = (environment.empty() ? "" : environment + " ") +
                              std::string(TESSARINE_BINARY_DIR) + "/host/tessarine-sim " + arguments +
                              (errors == SimErrors::kInOutput ? " 2>&1" : " 2>/dev/null");
  SimRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    run.out.append(buffer, read);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace tessarine::test
