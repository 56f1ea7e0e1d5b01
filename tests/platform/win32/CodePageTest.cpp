/*
 * Checks conversions between wide text and byte code pages. The ANSI code page behaves as 1252 in
 * both directions, and the thread code page matches it. UTF-8 covers supplementary characters.
 * Size queries, too-small buffers and invalid input report the expected counts and last-error
 * codes. Two helpers wrap the usual two-call pattern: size first with a null buffer, then convert.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Passes an explicit length rather than -1, so no terminator is counted and the result has no
// trailing NUL. A null default character leaves the code page's own default in use.
std::string ToAnsi(const std::wstring& text, UINT codePage = CP_ACP, BOOL* usedDefault = nullptr,
                   const char* defaultChar = nullptr) {
  const int size = WideCharToMultiByte(codePage, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                       defaultChar, usedDefault);
  // An empty input sizes to 0, which still yields an empty string.
  std::string out(size, '\0');
  WideCharToMultiByte(codePage, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size, defaultChar,
                      usedDefault);
  return out;
}

// Uses the same two-call pattern as ToAnsi. The flags reach both calls, so MB_ERR_INVALID_CHARS
// also affects the size query.
std::wstring FromBytes(const std::string& bytes, UINT codePage = CP_ACP, DWORD flags = 0) {
  const int size =
      MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring out(size, L'\0');
  MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), out.data(), size);
  return out;
}

// Code page 1252's bytes 0x80 to 0x9F; the five it leaves undefined map to the C1 controls.
constexpr wchar_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                               0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

TEST(CodePage1252Test, TheBytes80To9FMapExactlyBothWays) {
  for (int i = 0; i < 32; ++i) {
    // Byte 0x80 + i pairs with kHigh[i]; for example, i = 31 checks byte 0x9F.
    const std::string byte(1, static_cast<char>(0x80 + i));
    EXPECT_EQ(std::wstring(1, kHigh[i]), FromBytes(byte)) << "byte " << 0x80 + i;
    EXPECT_EQ(byte, ToAnsi(std::wstring(1, kHigh[i]))) << "byte " << 0x80 + i;
  }
}

TEST(CodePage1252Test, EveryByteRoundTripsAndTheThreadCodePageIsTheSame) {
  std::string all;
  // Byte 0 is left out. The other 255 bytes must come back unchanged, which needs every byte, even
  // the five undefined ones, to map to a character of its own.
  for (int byte = 1; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  const std::wstring wide = FromBytes(all);
  EXPECT_EQ(L"\u00e9", FromBytes("\xE9"));
  EXPECT_EQ(all, ToAnsi(wide));
  EXPECT_EQ(all, ToAnsi(wide, CP_THREAD_ACP));
  EXPECT_EQ(wide, FromBytes(all, CP_THREAD_ACP));
}

TEST(CodePage1252Test, CharactersOutside1252BecomeTheDefaultCharacter) {
  BOOL usedDefault = FALSE;
  // The emoji is two UTF-16 units yet becomes a single '?', so the result has four bytes.
  EXPECT_EQ("a?b?", ToAnsi(L"a\u4e2db\U0001F600", CP_ACP, &usedDefault));
  EXPECT_TRUE(usedDefault);
  EXPECT_EQ("x#", ToAnsi(L"x\u0100", CP_ACP, &usedDefault, "#"));
  // The flag is written on every call, so a conversion that needs no default resets it to FALSE.
  EXPECT_EQ("plain", ToAnsi(L"plain", CP_ACP, &usedDefault));
  EXPECT_FALSE(usedDefault);
}

TEST(CodePageTest, MinusOneCountsTheNulAndSizeQueriesGiveTheSizeNeeded) {
  // A length of -1 counts the terminator, so five letters give 6.
  EXPECT_EQ(6, WideCharToMultiByte(CP_ACP, 0, L"hello", -1, nullptr, 0, nullptr, nullptr));
  EXPECT_EQ(6, MultiByteToWideChar(CP_ACP, 0, "hello", -1, nullptr, 0));
  char out[6];
  ASSERT_EQ(6, WideCharToMultiByte(CP_THREAD_ACP, 0, L"h\u00e9llo", -1, out, 6, nullptr, nullptr));
  EXPECT_STREQ("h\xE9llo", out);

  char small[3];
  SetLastError(0);
  // A too-small buffer fails the whole call, returning 0 rather than a partial count.
  // SetLastError(0) first proves the error code comes from this call.
  EXPECT_EQ(0, WideCharToMultiByte(CP_ACP, 0, L"hello", -1, small, 3, nullptr, nullptr));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
  WCHAR wideSmall[2];
  EXPECT_EQ(0, MultiByteToWideChar(CP_ACP, 0, "hello", -1, wideSmall, 2));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
  // A zero source length is an error, not an empty success.
  EXPECT_EQ(0, MultiByteToWideChar(CP_ACP, 0, "x", 0, nullptr, 0));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
}

TEST(CodePageTest, Utf8CoversEveryCodePoint) {
  // In UTF-8 the four characters take 1, 2, 3 and 4 bytes, 10 in all. The last one is a surrogate
  // pair on the wide side.
  const std::wstring text = L"a\u00e9\u20ac\U0001F600";
  const std::string utf8 = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
  EXPECT_EQ(utf8, ToAnsi(text, CP_UTF8));
  EXPECT_EQ(text, FromBytes(utf8, CP_UTF8));
}

TEST(CodePageTest, InvalidUtf8BecomesTheReplacementCharacterOrFailsWhenAsked) {
  EXPECT_EQ(L"a\uFFFDb", FromBytes("a\xFF"
                                   "b",
                                   CP_UTF8));
  SetLastError(0);
  // The same bad byte makes the call fail outright once MB_ERR_INVALID_CHARS is given.
  EXPECT_EQ(0, MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xFF", 2, nullptr, 0));
  EXPECT_EQ(static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION), GetLastError());
  BOOL used = FALSE;
  // UTF-8 takes no used-default flag, so passing one is an invalid parameter.
  EXPECT_EQ(0, WideCharToMultiByte(CP_UTF8, 0, L"a", 1, nullptr, 0, nullptr, &used));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
}

}  // namespace
