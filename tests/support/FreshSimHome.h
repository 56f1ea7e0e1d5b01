#pragma once

#include <filesystem>
#include <string>

namespace tessarine::test {

// The simulator home of the running test: a new, empty temporary folder for every test, set as
// TESSARINE_SIM_HOME before the test starts, with the registry in memory dropped so the test sees
// an empty one. Tests therefore pass in any order in one process; the folder is removed when the
// next test starts or the process ends.
const std::filesystem::path& SimHome();

// A folder that lasts as long as the test process, for what the process configures once.
const std::filesystem::path& ProcessFolder();

// The folder holding data/ and testdata/ (colour tables, the workbook corpus).
std::filesystem::path SharedDir();

}  // namespace tessarine::test
