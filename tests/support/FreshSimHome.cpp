#include "support/FreshSimHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <system_error>

namespace tessarine::test {
namespace {

class FreshSimHomeEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { SimHome(); }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(SimHome(), ignored);
  }
};

const auto* const kRegistered =
    ::testing::AddGlobalTestEnvironment(new FreshSimHomeEnvironment);

}  // namespace

const std::filesystem::path& SimHome() {
  static const std::filesystem::path home = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessarine-test-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    if (made == nullptr) std::abort();
    setenv("TESSARINE_SIM_HOME", made, 1);
    return std::filesystem::path(made);
  }();
  return home;
}

std::filesystem::path SharedDir() {
  if (const char* dir = std::getenv("TESSARINE_SHARED_DIR"); dir != nullptr && *dir != '\0') return dir;
  return TESSARINE_SHARED_DIR;
}

}  // namespace tessarine::test
