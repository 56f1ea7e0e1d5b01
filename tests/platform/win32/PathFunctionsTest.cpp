/*
 * Checks the path and string helpers from shlwapi as this program's Windows layer provides them.
 * Paths may be in Windows form with drive letters and backslashes, or in native form with forward
 * slashes. Most tests copy each table input into a MAX_PATH buffer, call the helper and compare
 * the exact resulting text. The last test checks that a drive letter maps to a folder under the
 * home folder, and that files written there are then found through the drive path.
 */
#include <shlwapi.h>
#include <windows.h>

#include <gtest/gtest.h>
#include <standin/SimHome.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/FreshSimHome.h"

namespace {

// One input path and the exact text the helper must leave or produce, shared by the tables whose
// helper only rewrites text.
struct TextCase {
  const wchar_t* input;
  const wchar_t* expected;
};

// A separator is added only when the path does not already end in one. A trailing forward slash
// counts ("/tmp/home/" stays as it is), but a native path without one still gets a backslash
// ("/tmp/home" becomes "/tmp/home\\"). An empty path stays empty.
TEST(PathFunctionsTest, AddBackslashAddsOneOnlyWhenMissing) {
  const TextCase cases[] = {{L"C:\\Docs", L"C:\\Docs\\"},
                            {L"C:\\Docs\\", L"C:\\Docs\\"},
                            {L"/tmp/home", L"/tmp/home\\"},
                            {L"/tmp/home/", L"/tmp/home/"},
                            {L"", L""}};
  for (const TextCase& c : cases) {
    WCHAR path[MAX_PATH];
    std::wcscpy(path, c.input);
    const LPWSTR end = PathAddBackslashW(path);
    EXPECT_EQ(std::wstring(c.expected), path) << c.input;
    // The returned pointer must land on the terminating NUL of the result, so a caller can go on
    // writing a file name from it.
    EXPECT_EQ(path + std::wcslen(path), end);
  }
  // MAX_PATH-1 letters plus the NUL fill the buffer, so there is no slot for a separator; the
  // helper must refuse with nullptr rather than write past the end.
  WCHAR full[MAX_PATH];
  std::wmemset(full, L'a', MAX_PATH - 1);
  full[MAX_PATH - 1] = L'\0';
  EXPECT_EQ(nullptr, PathAddBackslashW(full));
}

TEST(PathFunctionsTest, RemoveFileSpecKeepsTheFolderAndTheRoot) {
  // removed is the BOOL the helper must return. It is FALSE only when nothing was stripped, as for
  // the bare root "C:\\".
  struct Case {
    const wchar_t* input;
    const wchar_t* expected;
    BOOL removed;
  };
  // Edge cases: a root is kept after its last name goes ("C:\\", "/"), a bare file name leaves ""
  // but still reports TRUE, and a trailing backslash is what gets removed from "C:\\Work\\".
  const Case cases[] = {{L"C:\\Work\\Drawing.dgn", L"C:\\Work", TRUE},
                        {L"C:\\Drawing.dgn", L"C:\\", TRUE},
                        {L"C:\\", L"C:\\", FALSE},
                        {L"/tmp/x/a.dgn", L"/tmp/x", TRUE},
                        {L"/a.dgn", L"/", TRUE},
                        {L"a.dgn", L"", TRUE},
                        {L"C:\\Work\\", L"C:\\Work", TRUE}};
  for (const Case& c : cases) {
    WCHAR path[MAX_PATH];
    std::wcscpy(path, c.input);
    EXPECT_EQ(c.removed, PathRemoveFileSpecW(path)) << c.input;
    EXPECT_EQ(std::wstring(c.expected), path) << c.input;
  }
}

// A ".." cannot climb above the root ("C:\\a\\..\\..\\b" gives "C:\\b"). Backslash parts inside a
// native path are resolved too, and an empty input yields a single backslash.
TEST(PathFunctionsTest, CanonicalizeResolvesDotsWithinTheRoot) {
  const TextCase cases[] = {
      {L"C:\\a\\b\\..\\c", L"C:\\a\\c"}, {L"C:\\a\\.\\b", L"C:\\a\\b"},
      {L"C:\\a\\..\\..\\b", L"C:\\b"},   {L"/home/u/docs\\..\\book.xlsx", L"/home/u/book.xlsx"},
      {L"C:\\a\\b\\", L"C:\\a\\b\\"},    {L"", L"\\"}};
  for (const TextCase& c : cases) {
    WCHAR out[MAX_PATH];
    // ASSERT rather than EXPECT, because out is not compared when the call fails.
    ASSERT_TRUE(PathCanonicalizeW(out, c.input)) << c.input;
    EXPECT_EQ(std::wstring(c.expected), out) << c.input;
  }
}

// Separators at the join collapse to one, and a leading ".." in the appended part is resolved
// against the path: "C:\\Work\\sub" plus "..\\book.xlsx" gives "C:\\Work\\book.xlsx".
TEST(PathFunctionsTest, AppendJoinsWithOneSeparator) {
  const struct {
    const wchar_t* path;
    const wchar_t* more;
    const wchar_t* expected;
  } cases[] = {{L"C:\\Work", L"book.xlsx", L"C:\\Work\\book.xlsx"},
               {L"C:\\Work\\", L"\\book.xlsx", L"C:\\Work\\book.xlsx"},
               {L"C:\\Work\\sub", L"..\\book.xlsx", L"C:\\Work\\book.xlsx"}};
  for (const auto& c : cases) {
    WCHAR path[MAX_PATH];
    std::wcscpy(path, c.path);
    ASSERT_TRUE(PathAppendW(path, c.more));
    EXPECT_EQ(std::wstring(c.expected), path);
  }
}

// fromAttributes 0 makes the folder of from the base; FILE_ATTRIBUTE_DIRECTORY makes from itself
// the base. Names compare ignoring case ("c:\\work" matches "C:\\Work"), a same-folder target
// starts with ".\\", and native paths also get backslashes.
TEST(PathFunctionsTest, RelativePathStartsWithAFullStop) {
  const struct {
    const wchar_t* from;
    DWORD fromAttributes;
    const wchar_t* to;
    const wchar_t* expected;
  } cases[] = {
      {L"C:\\Work\\drawing.dgn", 0, L"C:\\Work\\book.xlsx", L".\\book.xlsx"},
      {L"C:\\Work\\dgn\\drawing.dgn", 0, L"C:\\Work\\book.xlsx", L"..\\book.xlsx"},
      {L"C:\\Work\\drawing.dgn", 0, L"C:\\Work\\xls\\book.xlsx", L".\\xls\\book.xlsx"},
      {L"C:\\Work\\a\\b\\d.dgn", 0, L"c:\\work\\x\\book.xlsx", L"..\\..\\x\\book.xlsx"},
      {L"C:\\Work", FILE_ATTRIBUTE_DIRECTORY, L"C:\\Work\\book.xlsx", L".\\book.xlsx"},
      {L"/home/u/d.dgn", 0, L"/home/u/book.xlsx", L".\\book.xlsx"},
  };
  for (const auto& c : cases) {
    WCHAR out[MAX_PATH];
    ASSERT_TRUE(PathRelativePathToW(out, c.from, c.fromAttributes, c.to, FILE_ATTRIBUTE_NORMAL)) << c.from;
    EXPECT_EQ(std::wstring(c.expected), out) << c.from;
  }
  WCHAR out[MAX_PATH];
  // Paths on different drives have no relative form.
  EXPECT_FALSE(PathRelativePathToW(out, L"C:\\a\\d.dgn", 0, L"D:\\a\\b.xlsx", 0));
  // Neither path has a root, so no relation between them can be established.
  EXPECT_FALSE(PathRelativePathToW(out, L"a\\d.dgn", 0, L"a\\b.xlsx", 0));
}

TEST(PathFunctionsTest, FileExistsAcceptsEitherSeparator) {
  const auto file = tessarine::test::SimHome() / "exists.txt";
  std::ofstream(file) << "x";
  std::wstring windowsForm = file.wstring();
  // Swaps only the separator before the file name, giving a path that mixes both separators; rfind
  // relies on the native path containing a '/'.
  windowsForm.replace(windowsForm.rfind(L'/'), 1, L"\\");
  EXPECT_TRUE(PathFileExistsW(file.wstring().c_str()));
  EXPECT_TRUE(PathFileExistsW(windowsForm.c_str()));
  EXPECT_FALSE(PathFileExistsW((file.wstring() + L".missing").c_str()));
}

TEST(StrStrITest, FindsIgnoringCase) {
  const wchar_t* text = L"Sheet1!$A$1:$C$3";
  // The match is found at index 6 of "Sheet1!$A$1:$C$3", the '!', despite "a" being lowercase in
  // the pattern.
  EXPECT_EQ(text + 6, StrStrIW(text, L"!$a$1"));
  EXPECT_EQ(nullptr, StrStrIW(text, L"$D"));
  // A pattern longer than the text can never match.
  EXPECT_EQ(nullptr, StrStrIW(L"ab", L"abc"));
}

}  // namespace

namespace {

TEST(PathFunctionsTest, ADriveIsAFolderUnderTheSimulatorsHome) {
  const std::filesystem::path home = standin::SimHomeFolder();
  // The drive letter becomes an uppercase folder under home/drives. A lowercase letter with
  // forward slashes maps to the same place, and the bare root maps to the drive folder itself.
  EXPECT_EQ(standin::NativePath(L"Q:\\Links\\Book.xlsx"), home / "drives" / "Q" / "Links" / "Book.xlsx");
  EXPECT_EQ(standin::NativePath(L"q:/Links/Book.xlsx"), home / "drives" / "Q" / "Links" / "Book.xlsx");
  EXPECT_EQ(standin::NativePath(L"Q:\\"), home / "drives" / "Q");
  // Paths without a drive stay this machine's own.
  EXPECT_EQ(standin::NativePath(L"/tmp/Book.xlsx"), std::filesystem::path("/tmp/Book.xlsx"));
  // "1" is not a letter, so there is no drive mapping, only the backslash turned into a slash.
  EXPECT_EQ(standin::NativePath(L"1:\\Book.xlsx"), std::filesystem::path("1:/Book.xlsx"));

  // The drive's root exists as Windows' does, and files written there are found through it.
  EXPECT_TRUE(PathFileExistsW(L"Q:\\"));
  // The file is not there until it is written into the mapped folder below.
  EXPECT_FALSE(PathFileExistsW(L"Q:\\Links\\Book.xlsx"));
  std::filesystem::create_directories(home / "drives" / "Q" / "Links");
  std::ofstream(home / "drives" / "Q" / "Links" / "Book.xlsx") << "x";
  EXPECT_TRUE(PathFileExistsW(L"Q:\\Links\\Book.xlsx"));
}

}  // namespace
