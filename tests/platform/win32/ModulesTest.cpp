/*
 * Checks how modules are found and named: the program and the platform library by address and
 * path, loading that library again by a Windows-style path, the error codes for libraries that
 * cannot be loaded, and how GetModuleFileNameW cuts a path to fit a short buffer. ModulePath gives
 * the path of a handle, null meaning the program, and EndsWith compares its tail.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/FreshSimHome.h"

namespace {

std::wstring ModulePath(HMODULE module) {
  WCHAR path[1024];
  // Uses the returned length rather than searching for a terminator; for a path that fills the
  // buffer this is the cut length.
  const DWORD length = GetModuleFileNameW(module, path, 1024);
  return std::wstring(path, length);
}

bool EndsWith(const std::wstring& text, const std::wstring& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(ModulesTest, TheProgramAndTheLibraryOfAnAddressHaveTheirPaths) {
  EXPECT_TRUE(EndsWith(ModulePath(nullptr), L"/test_platform_win32"));
  HMODULE library = nullptr;
  ASSERT_TRUE(GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&RegOpenKeyExW), &library));
  EXPECT_TRUE(EndsWith(ModulePath(library), L"/libtsim_win32.so"));
  HMODULE program = nullptr;
  ASSERT_TRUE(GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&ModulePath), &program));
  EXPECT_EQ(ModulePath(nullptr), ModulePath(program));
}

TEST(ModulesTest, ALibraryLoadsByItsWindowsStylePathAndGivesItsExports) {
  HMODULE known = nullptr;
  ASSERT_TRUE(GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&RegOpenKeyExW), &known));
  std::wstring windowsForm = ModulePath(known);
  // Turns the last slash into a backslash and the trailing ".so" into ".dll", so
  // /x/libtsim_win32.so becomes /x\libtsim_win32.dll.
  windowsForm.replace(windowsForm.rfind(L'/'), 1, L"\\");
  windowsForm.replace(windowsForm.size() - 3, 3, L".dll");

  HMODULE loaded = LoadLibraryW(windowsForm.c_str());
  ASSERT_NE(nullptr, loaded);
  // The Windows form resolves to the library that is already loaded, so the same handle comes
  // back.
  EXPECT_EQ(known, loaded);
  EXPECT_EQ(reinterpret_cast<FARPROC>(&RegOpenKeyExW), GetProcAddress(loaded, "RegOpenKeyExW"));
  SetLastError(0);
  EXPECT_EQ(nullptr, GetProcAddress(loaded, "NoSuchExport"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_PROC_NOT_FOUND), GetLastError());
  EXPECT_TRUE(FreeLibrary(loaded));
  // FreeLibrary drops only the reference LoadLibraryW added; the library stays loaded.
  EXPECT_EQ(known, GetModuleHandleW(L"libtsim_win32.so"));
}

// Windows tells a missing library (126) apart from a file that is there but is no library (193).
TEST(ModulesTest, ALibraryThatCannotBeLoadedSaysWhy) {
  const auto folder = tessarine::test::SimHome() / "modules-refused";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "Text.dll") << "not a library";
  // An empty file is also there but no library, so it gives 193, not 126.
  std::ofstream(folder / "Empty.dll");
  const struct {
    std::wstring path;
    DWORD error;
  } cases[] = {
      {L"C:\\Norvo\\TessarinePW.x64.dll", 126},
      {(folder / "Missing.dll").wstring(), 126},
      {(folder / "Text.dll").wstring(), 193},
      {(folder / "Empty.dll").wstring(), 193},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::filesystem::path(c.path).string());
    SetLastError(0);
    EXPECT_EQ(nullptr, LoadLibraryW(c.path.c_str()));
    EXPECT_EQ(c.error, GetLastError());
  }
  EXPECT_EQ(nullptr, GetModuleHandleW(L"NotLoaded.dll"));
}

TEST(ModulesTest, AShortBufferGetsTheCutPath) {
  const std::wstring full = ModulePath(nullptr);
  WCHAR path[5];
  SetLastError(0);
  // The buffer holds 5 characters, 4 of the path and a terminator; the call returns the buffer
  // size and sets ERROR_INSUFFICIENT_BUFFER.
  EXPECT_EQ(5u, GetModuleFileNameW(nullptr, path, 5));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
  EXPECT_EQ(full.substr(0, 4), std::wstring(path));
}

}  // namespace
