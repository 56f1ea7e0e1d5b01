#pragma once

#include <filesystem>
#include <string>

namespace tessarine::test {

// The small workbooks kept beside the tests (made by make-test-workbooks.py there), so that a test
// whose subject is not the shared workbook corpus runs without it.
inline std::filesystem::path TestWorkbooksFolder() {
  return std::filesystem::path(TESSARINE_SOURCE_DIR) / "tests" / "workbooks";
}

inline std::filesystem::path TestWorkbook(const std::string& name) {
  return TestWorkbooksFolder() / name;
}

}  // namespace tessarine::test
