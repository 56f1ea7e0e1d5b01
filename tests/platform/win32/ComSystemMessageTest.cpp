/*
 * Checks the text FormatMessageW returns for system error codes, and how it fails. SystemText
 * formats into a fixed 256-character buffer and keeps exactly the returned length, so the expected
 * strings include the trailing "\r\n" that system text ends with. The other tests pass buffers and
 * flags directly to reach the failure paths and the allocating form.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

std::wstring SystemText(DWORD code) {
  WCHAR buffer[256];
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                      code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), buffer, 256, nullptr);
  // On failure the length is 0, so the result is an empty string and none of the uninitialised
  // buffer is read.
  return std::wstring(buffer, length);
}

TEST(ComSystemMessageTest, TextEndsWithTheLineEndOfTheSystem) {
  EXPECT_EQ(SystemText(ERROR_FILE_NOT_FOUND), L"The system cannot find the file specified.\r\n");
  // An HRESULT that wraps a Win32 code is expected to give the same text as the bare code.
  EXPECT_EQ(SystemText(static_cast<DWORD>(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND))),
            L"The system cannot find the file specified.\r\n");
  EXPECT_EQ(SystemText(static_cast<DWORD>(REGDB_E_CLASSNOTREG)), L"Class not registered\r\n");
  EXPECT_EQ(SystemText(static_cast<DWORD>(HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE))),
            L"The RPC server is unavailable.\r\n");
}

TEST(ComSystemMessageTest, CodesWithoutTextAndShortBuffersFail) {
  WCHAR buffer[8];
  // A code the system has no text for makes the call return 0 and set ERROR_MR_MID_NOT_FOUND.
  EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 0x800A03EC, 0, buffer, 8, nullptr), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MR_MID_NOT_FOUND));
  // The eight-character buffer is too short for the text of E_FAIL, so the call fails instead of
  // truncating.
  EXPECT_EQ(
      FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, static_cast<DWORD>(E_FAIL), 0, buffer, 8, nullptr),
      0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  // Without FORMAT_MESSAGE_FROM_SYSTEM and with a null source there is no message to read, so the
  // call is rejected as a bad parameter.
  EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, static_cast<DWORD>(E_FAIL), 0, buffer, 8,
                           nullptr),
            0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(ComSystemMessageTest, AllocatedBufferIsFreedWithLocalFree) {
  LPWSTR text = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the buffer argument is read as the address of a pointer,
  // hence &text cast to LPWSTR, and the system allocates the text.
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM, nullptr,
                     static_cast<DWORD>(E_FAIL), 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::wstring(text, length), L"Unspecified error\r\n");
  // LocalFree returns null when it succeeds.
  EXPECT_EQ(LocalFree(text), nullptr);
}

}  // namespace
