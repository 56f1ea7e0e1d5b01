/*
 * Checks BSTR allocation. A byte-count prefix sits just before the returned pointer, and a
 * terminator follows the last character. Lengths come from the prefix, so embedded NULs count.
 * Null acts as the empty string: its lengths are 0 and freeing it does nothing.
 */
#include <gtest/gtest.h>
#include <oleauto.h>

#include <cstring>

namespace {

TEST(ComBstrTest, AllocationKeepsLengthPrefixAndTerminator) {
  BSTR text = SysAllocString(L"Tessarine");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(SysStringLen(text), 9u);
  EXPECT_EQ(SysStringByteLen(text), 9u * sizeof(OLECHAR));
  DWORD prefix;
  // memcpy reads the prefix without an unaligned or aliasing pointer access. 9 characters of 2
  // bytes give 18.
  std::memcpy(&prefix, reinterpret_cast<BYTE*>(text) - sizeof(DWORD), sizeof prefix);
  EXPECT_EQ(prefix, 9u * sizeof(OLECHAR));
  EXPECT_EQ(text[9], L'\0');
  EXPECT_STREQ(text, L"Tessarine");
  SysFreeString(text);
}

TEST(ComBstrTest, LengthCountsEmbeddedNulsAndCopiesOnlyThePrefix) {
  const OLECHAR source[] = {L'a', L'\0', L'b', L'c', L'd'};
  // Only 3 characters are copied, the embedded NUL included, and a terminator is added after them.
  BSTR text = SysAllocStringLen(source, 3);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(SysStringLen(text), 3u);
  EXPECT_EQ(text[2], L'b');
  EXPECT_EQ(text[3], L'\0');
  SysFreeString(text);
}

TEST(ComBstrTest, NullSourceGivesZeroFilledStringOfTheLength) {
  BSTR text = SysAllocStringLen(nullptr, 4);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(SysStringLen(text), 4u);
  // Indices 0 to 4 cover the four zero-filled characters and the terminator.
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(text[i], L'\0');
  SysFreeString(text);
}

TEST(ComBstrTest, NullStringIsEmptyAndFreeingItIsHarmless) {
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(SysStringByteLen(nullptr), 0u);
  SysFreeString(nullptr);
  // Unlike null, an empty literal gives a real allocation of length 0.
  BSTR empty = SysAllocString(L"");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(SysStringLen(empty), 0u);
  SysFreeString(empty);
}

}  // namespace
