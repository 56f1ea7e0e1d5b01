#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr DWORD kSize = 4096;

HANDLE CreateNamed(LPCWSTR name, DWORD protection = PAGE_READWRITE) {
  return CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, protection | SEC_COMMIT, 0, kSize, name);
}

TEST(FileMappingTest, ASecondCreateOfTheNameSharesTheMemoryAndSaysItExisted) {
  HANDLE first = CreateNamed(L"Local\\Shared");
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), GetLastError());
  auto* written = static_cast<char*>(MapViewOfFile(first, FILE_MAP_WRITE, 0, 0, 0));
  ASSERT_NE(nullptr, written);
  EXPECT_EQ(0, written[kSize - 1]);
  std::strcpy(written, "drawing info");

  HANDLE second = CreateNamed(L"Local\\Shared");
  ASSERT_NE(nullptr, second);
  EXPECT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), GetLastError());
  HANDLE opened = OpenFileMappingW(FILE_MAP_READ, FALSE, L"Local\\Shared");
  ASSERT_NE(nullptr, opened);
  const auto* read = static_cast<const char*>(MapViewOfFile(opened, FILE_MAP_READ, 0, 0, kSize));
  EXPECT_STREQ("drawing info", read);

  EXPECT_TRUE(UnmapViewOfFile(written));
  EXPECT_TRUE(UnmapViewOfFile(read));
  EXPECT_TRUE(CloseHandle(first));
  EXPECT_TRUE(CloseHandle(second));
  EXPECT_TRUE(CloseHandle(opened));
}

TEST(FileMappingTest, TheMemoryLivesWhileAHandleOrAViewRemains) {
  HANDLE handle = CreateNamed(L"Lifetime");
  auto* view = static_cast<char*>(MapViewOfFile(handle, FILE_MAP_WRITE, 0, 0, 0));
  ASSERT_NE(nullptr, view);
  std::strcpy(view, "kept");
  ASSERT_TRUE(CloseHandle(handle));

  HANDLE again = OpenFileMappingW(FILE_MAP_READ, FALSE, L"Lifetime");
  ASSERT_NE(nullptr, again);
  CloseHandle(again);
  EXPECT_STREQ("kept", view);

  ASSERT_TRUE(UnmapViewOfFile(view));
  SetLastError(0);
  EXPECT_EQ(nullptr, OpenFileMappingW(FILE_MAP_READ, FALSE, L"Lifetime"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());

  HANDLE fresh = CreateNamed(L"Lifetime");
  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), GetLastError());
  const auto* zeroed = static_cast<const char*>(MapViewOfFile(fresh, FILE_MAP_READ, 0, 0, 0));
  EXPECT_EQ(0, zeroed[0]);
  UnmapViewOfFile(zeroed);
  CloseHandle(fresh);
}

TEST(FileMappingTest, RefusesWhatWindowsRefuses) {
  HANDLE readOnly = CreateNamed(L"ReadOnly", PAGE_READONLY);
  HANDLE readWrite = CreateNamed(nullptr);
  ASSERT_NE(nullptr, readOnly);
  ASSERT_NE(nullptr, readWrite);

  SetLastError(0);
  EXPECT_EQ(nullptr, MapViewOfFile(readOnly, FILE_MAP_WRITE, 0, 0, 0));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
  EXPECT_EQ(nullptr, MapViewOfFile(readWrite, FILE_MAP_READ, 0, 100, 0));
  EXPECT_EQ(static_cast<DWORD>(ERROR_MAPPED_ALIGNMENT), GetLastError());
  EXPECT_EQ(nullptr, MapViewOfFile(readWrite, FILE_MAP_READ, 0, 0, kSize + 1));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
  EXPECT_EQ(nullptr, CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 0, L"Empty"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  EXPECT_EQ(nullptr, OpenFileMappingW(FILE_MAP_WRITE, FALSE, L"ReadOnly"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());

  int notAView = 0;
  EXPECT_FALSE(UnmapViewOfFile(&notAView));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_ADDRESS), GetLastError());
  EXPECT_TRUE(CloseHandle(readOnly));
  EXPECT_FALSE(CloseHandle(readOnly));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
  CloseHandle(readWrite);
}

}  // namespace
