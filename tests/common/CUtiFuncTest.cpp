#include "common/CUtiFunc.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/FreshSimHome.h"

namespace {

TEST(CUtiFuncTest, DocumentsFolderEndsInABackslash) {
  const std::wstring folder = CUtiFunc::GetDocumentsFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), L'\\');
  const std::filesystem::path path(folder.substr(0, folder.size() - 1));
  EXPECT_TRUE(std::filesystem::equivalent(path, tessarine::test::SimHome() / "Documents"));
}

}  // namespace
