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

// The folder holding testdata/xlsx, the shared workbook corpus.
std::filesystem::path SharedDir();

// Empty when the workbook corpus is there; else why a test of it is skipped: the folder looked for
// and how to give another.
std::string MissingSharedDir();

}  // namespace tessarine::test

// The first statement of a test of the workbook corpus: without the corpus the test is skipped,
// saying so, and the rest of the suite still runs.
#define TESSARINE_NEEDS_SHARED_DIR()                                                                   \
  if (const std::string missingShared = ::tessarine::test::MissingSharedDir(); !missingShared.empty()) \
  GTEST_SKIP() << missingShared
