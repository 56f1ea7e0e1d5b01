/*
 * Checks named memory sections that are backed by no file. It covers how CreateFileMappingW,
 * OpenFileMappingW and MapViewOfFile share one block of memory under a name, how long that memory
 * lives, which requests are refused and with which codes, and how VirtualQuery measures a view.
 * CreateNamed makes sections of kSize bytes, so a view of size 0 covers the whole section.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr DWORD kSize = 4096;

HANDLE CreateNamed(LPCWSTR name, DWORD protection = PAGE_READWRITE) {
  // INVALID_HANDLE_VALUE backs the section with memory instead of a file, and SEC_COMMIT commits
  // all of it at creation.
  return CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, protection | SEC_COMMIT, 0, kSize, name);
}

TEST(FileMappingTest, ASecondCreateOfTheNameSharesTheMemoryAndSaysItExisted) {
  HANDLE first = CreateNamed(L"Local\\Shared");
  ASSERT_NE(nullptr, first);
  // A new name leaves ERROR_SUCCESS, in contrast with the second create below.
  EXPECT_EQ(static_cast<DWORD>(ERROR_SUCCESS), GetLastError());
  auto* written = static_cast<char*>(MapViewOfFile(first, FILE_MAP_WRITE, 0, 0, 0));
  ASSERT_NE(nullptr, written);
  // New memory is zeroed up to its last byte.
  EXPECT_EQ(0, written[kSize - 1]);
  std::strcpy(written, "drawing info");

  // Creating an existing name returns a handle to the same section and sets ERROR_ALREADY_EXISTS
  // instead of failing.
  HANDLE second = CreateNamed(L"Local\\Shared");
  ASSERT_NE(nullptr, second);
  EXPECT_EQ(static_cast<DWORD>(ERROR_ALREADY_EXISTS), GetLastError());
  HANDLE opened = OpenFileMappingW(FILE_MAP_READ, FALSE, L"Local\\Shared");
  ASSERT_NE(nullptr, opened);
  const auto* read = static_cast<const char*>(MapViewOfFile(opened, FILE_MAP_READ, 0, 0, kSize));
  // A read-only view through a third handle sees what was written through the first.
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
  // Closing the only handle does not end the section while the view stays mapped: the name still
  // opens and the text is still there.
  ASSERT_TRUE(CloseHandle(handle));

  HANDLE again = OpenFileMappingW(FILE_MAP_READ, FALSE, L"Lifetime");
  ASSERT_NE(nullptr, again);
  CloseHandle(again);
  EXPECT_STREQ("kept", view);

  ASSERT_TRUE(UnmapViewOfFile(view));
  SetLastError(0);
  // Unmapping the last view released the last reference, so the name is gone.
  EXPECT_EQ(nullptr, OpenFileMappingW(FILE_MAP_READ, FALSE, L"Lifetime"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());

  // The same name now makes a new section, which is reported as new and is zeroed.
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
  // A read-only section cannot be mapped for writing.
  EXPECT_EQ(nullptr, MapViewOfFile(readOnly, FILE_MAP_WRITE, 0, 0, 0));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
  // An offset of 100 does not fall on an allocation boundary.
  EXPECT_EQ(nullptr, MapViewOfFile(readWrite, FILE_MAP_READ, 0, 100, 0));
  EXPECT_EQ(static_cast<DWORD>(ERROR_MAPPED_ALIGNMENT), GetLastError());
  // A view one byte longer than the section is refused.
  EXPECT_EQ(nullptr, MapViewOfFile(readWrite, FILE_MAP_READ, 0, 0, kSize + 1));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());
  // A section backed by memory needs a nonzero size.
  EXPECT_EQ(nullptr, CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 0, L"Empty"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  // Opening the read-only section for writing asks for more than it grants.
  EXPECT_EQ(nullptr, OpenFileMappingW(FILE_MAP_WRITE, FALSE, L"ReadOnly"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), GetLastError());

  int notAView = 0;
  // An address at which no view starts cannot be unmapped.
  EXPECT_FALSE(UnmapViewOfFile(&notAView));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_ADDRESS), GetLastError());
  EXPECT_TRUE(CloseHandle(readOnly));
  // The handle was already closed on the line before.
  EXPECT_FALSE(CloseHandle(readOnly));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
  CloseHandle(readWrite);
}

// A reader learns from VirtualQuery how far it may read: to the end of the view's last page.
TEST(FileMappingTest, AViewSpansWholePagesThatVirtualQueryMeasures) {
  struct Case {
    DWORD size;
    SIZE_T regionSize;
  };
  // Sizes round up to whole pages: 10 and 4096 each give one page of 4096 bytes, and 4097 gives
  // two pages, 8192 bytes.
  for (const Case& c : {Case{10, 4096}, Case{4096, 4096}, Case{4097, 8192}}) {
    SCOPED_TRACE(c.size);
    HANDLE handle = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, c.size, L"Measured");
    auto* view = static_cast<unsigned char*>(MapViewOfFile(handle, FILE_MAP_WRITE, 0, 0, 0));
    ASSERT_NE(nullptr, view);
    // Only the requested size is written, and the loop below checks that the rest of the last page
    // stayed zero.
    std::memset(view, 0xAB, c.size);
    MEMORY_BASIC_INFORMATION info{};
    ASSERT_EQ(sizeof(info), VirtualQuery(view, &info, sizeof(info)));
    EXPECT_EQ(view, info.BaseAddress);
    EXPECT_EQ(view, info.AllocationBase);
    EXPECT_EQ(c.regionSize, info.RegionSize);
    EXPECT_EQ(static_cast<DWORD>(MEM_COMMIT), info.State);
    EXPECT_EQ(static_cast<DWORD>(MEM_MAPPED), info.Type);
    EXPECT_EQ(static_cast<DWORD>(PAGE_READWRITE), info.Protect);
    for (SIZE_T i = c.size; i < c.regionSize; ++i) ASSERT_EQ(0, view[i]) << i;
    // From inside a later page the region starts at that page.
    ASSERT_EQ(sizeof(info), VirtualQuery(view + c.regionSize - 1, &info, sizeof(info)));
    // The query at the last byte finds only the last page: for 4097 the region starts at view +
    // 4096 and is 4096 bytes long, and for 10 or 4096 it starts at view itself.
    EXPECT_EQ(view + c.regionSize - 4096, info.BaseAddress);
    EXPECT_EQ(SIZE_T{4096}, info.RegionSize);
    UnmapViewOfFile(view);
    CloseHandle(handle);
  }
  int notAView = 0;
  MEMORY_BASIC_INFORMATION info{};
  // The test expects the address of a local variable to report MEM_FREE.
  ASSERT_EQ(sizeof(info), VirtualQuery(&notAView, &info, sizeof(info)));
  EXPECT_EQ(static_cast<DWORD>(MEM_FREE), info.State);
  // A buffer smaller than the structure makes VirtualQuery return 0 and set
  // ERROR_INVALID_PARAMETER.
  EXPECT_EQ(SIZE_T{0}, VirtualQuery(&notAView, &info, sizeof(info) - 1));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
}

}  // namespace
