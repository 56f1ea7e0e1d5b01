#include "common/CUtiFunc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/FreshSimHome.h"

namespace {

TEST(CUtiFuncTest, DocumentsFolderEndsInABackslash) {
  const std::wstring folder = CUtiFunc::GetDocumentsFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), L'\\');
  const std::filesystem::path path(folder.substr(0, folder.size() - 1));
  EXPECT_TRUE(std::filesystem::equivalent(path, tessarine::test::SimHome() / "Documents"));
}

TEST(CUtiFuncTest, DocumentsFolderIsTheCurrentFolderWhenTheShellCannotGiveIt) {
  // A file where the folder belongs keeps the shell from making the folder.
  const std::filesystem::path documents = tessarine::test::SimHome() / "Documents";
  std::filesystem::remove_all(documents);
  std::ofstream(documents) << "not a folder";
  EXPECT_EQ(CUtiFunc::GetDocumentsFolder(), L".\\");
  std::filesystem::remove(documents);
}

}  // namespace
