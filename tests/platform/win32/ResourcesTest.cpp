// A module's resources, read from its file: found by type and name (text or number), their bytes
// as the files they were built from hold them.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Reads the file in binary mode, so its bytes reach the comparison with no newline translation. If
// the file cannot be opened, the range is empty and an empty string comes back.
std::string FileBytes(const char* name) {
  const std::filesystem::path path =
      std::filesystem::path(TESSARINE_SOURCE_DIR) / "tests/platform/win32/resources" / name;
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Gives "(missing)" rather than failing, so a lookup that finds nothing shows up as a readable
// mismatch in EXPECT_EQ. The length comes from SizeofResource because resource data carries no
// terminator.
std::string ResourceText(HMODULE module, LPCWSTR name, LPCWSTR type) {
  const HRSRC resource = FindResourceW(module, name, type);
  if (resource == nullptr) return "(missing)";
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, resource)));
  return std::string(bytes, SizeofResource(module, resource));
}

TEST(ResourcesTest, TheProgramsResourcesAreFoundByTypeAndName) {
  // A null module means the running program. The name is a numeric id made with MAKEINTRESOURCEW,
  // while the type is given as text.
  EXPECT_EQ(ResourceText(nullptr, MAKEINTRESOURCEW(7), L"TEXT"), FileBytes("greeting.txt"));
  // Types and names are compared without regard to case, as Windows does.
  EXPECT_EQ(ResourceText(nullptr, L"NOTES", L"text"), FileBytes("notes.txt"));
  // GetModuleHandleW(nullptr) must name the same module that a null handle stands for.
  EXPECT_EQ(ResourceText(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(101), L"REGISTRY"),
            FileBytes("registration.rgs"));
}

TEST(ResourcesTest, AMissingResourceSaysWhatIsMissing) {
  struct Case {
    HMODULE module;
    LPCWSTR name;
    LPCWSTR type;
    DWORD error;
  };
  // The library is looked up by its file name. Its case expects the data-not-found error, which
  // differs from the name-not-found and type-not-found errors of the cases run against the
  // program.
  const HMODULE library = GetModuleHandleW(L"libtsim_win32.so");
  ASSERT_NE(library, nullptr);
  for (const Case& test : {Case{nullptr, MAKEINTRESOURCEW(8), L"TEXT", ERROR_RESOURCE_NAME_NOT_FOUND},
                           Case{nullptr, MAKEINTRESOURCEW(7), L"IMAGE", ERROR_RESOURCE_TYPE_NOT_FOUND},
                           Case{nullptr, MAKEINTRESOURCEW(7), RT_DIALOG, ERROR_RESOURCE_TYPE_NOT_FOUND},
                           Case{library, MAKEINTRESOURCEW(7), L"TEXT", ERROR_RESOURCE_DATA_NOT_FOUND}}) {
    // Clearing the error first keeps a value left over from an earlier call from satisfying the
    // check.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(FindResourceW(test.module, test.name, test.type), nullptr);
    EXPECT_EQ(GetLastError(), test.error);
  }
  // Null handles must give null and zero rather than fault.
  EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
  EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
}

TEST(ResourcesTest, ALockedResourceStaysWhereItIs) {
  const HRSRC first = FindResourceW(nullptr, MAKEINTRESOURCEW(7), L"TEXT");
  const void* bytes = LockResource(LoadResource(nullptr, first));
  // A second lookup of the same type and name must give back the very same handle.
  EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(7), L"TEXT"), first);
  // Loading and locking again must give the same address, so earlier pointers stay valid.
  EXPECT_EQ(LockResource(LoadResource(nullptr, first)), bytes);
}

}  // namespace
