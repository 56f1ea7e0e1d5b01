#pragma once

#include <filesystem>
#include <string>

namespace tessarine::test {

// The simulator home of this test process: a new temporary folder, set as TESSARINE_SIM_HOME
// before the first test runs and removed when the process ends.
const std::filesystem::path& SimHome();

// The folder holding data/ and testdata/ (colour tables, the workbook corpus).
std::filesystem::path SharedDir();

}  // namespace tessarine::test
