#include "support/FreshSimHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "standin/Registry.h"

namespace tessarine::test {
namespace {

std::filesystem::path& CurrentHome() {
  static std::filesystem::path home;
  return home;
}

// Points the simulator at a new, empty home and drops the registry held in memory, so the next
// use of the registry starts from nothing, as on a machine of its own.
void StartFreshHome() {
  static int made = 0;
  std::filesystem::path& home = CurrentHome();
  std::error_code ignored;
  if (!home.empty()) std::filesystem::remove_all(home, ignored);
  home = ProcessFolder() / ("home-" + std::to_string(++made));
  std::filesystem::create_directories(home);
  setenv("TESSARINE_SIM_HOME", home.c_str(), 1);
  standin::ReloadRegistry();
}

class FreshHomePerTest : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override { StartFreshHome(); }
};

class FreshSimHomeEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { SimHome(); }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(ProcessFolder(), ignored);
  }
};

const auto* const kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshHomePerTest);
  return ::testing::AddGlobalTestEnvironment(new FreshSimHomeEnvironment);
}();

}  // namespace

// Made before the first test and removed when the process ends; each test's home is inside it.
const std::filesystem::path& ProcessFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "tessarine-test-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    if (made == nullptr) std::abort();
    return std::filesystem::path(made);
  }();
  return folder;
}

const std::filesystem::path& SimHome() {
  if (CurrentHome().empty()) StartFreshHome();
  return CurrentHome();
}

std::filesystem::path SharedDir() {
  if (const char* dir = std::getenv("TESSARINE_SHARED_DIR"); dir != nullptr && *dir != '\0') return dir;
  return TESSARINE_SHARED_DIR;
}

std::string MissingSharedDir() {
  const std::filesystem::path shared = SharedDir();
  std::error_code error;
  if (std::filesystem::is_directory(shared / "testdata" / "xlsx", error)) return {};
  return "a test of the shared workbook corpus: " + (shared / "testdata" / "xlsx").string() +
         " is not there; give the shared folder with -DTESSARINE_SHARED_DIR=FOLDER when configuring or "
         "the environment variable TESSARINE_SHARED_DIR";
}

}  // namespace tessarine::test
