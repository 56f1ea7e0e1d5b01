/*
 * Checks font-family enumeration through EnumFontFamiliesExW against the installed family list
 * from standin::InstalledFontFamilies. Enumerate fills a LOGFONTW filter, and Collect appends each
 * callback's face, style, character set and font type to the vector passed as lParam. The tests
 * then count and inspect what came back. StopAtSecond instead counts its calls and ends the
 * enumeration early.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <standin/Fonts.h>

#include <string>
#include <vector>

namespace {

struct Seen {
  std::wstring face;
  std::wstring style;
  BYTE charSet = 0;
  DWORD type = 0;
};

// The cast to ENUMLOGFONTEXW is there to read elfStyle, which lies past the LOGFONTW the callback
// is typed with; returning 1 asks for the next font.
int CALLBACK Collect(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM lParam) {
  const auto* full = reinterpret_cast<const ENUMLOGFONTEXW*>(font);
  reinterpret_cast<std::vector<Seen>*>(lParam)->push_back(
      {font->lfFaceName, full->elfStyle, font->lfCharSet, type});
  return 1;
}

int CALLBACK StopAtSecond(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM lParam) {
  // Returns 0 on the second call, so the enumeration stops there and EnumFontFamiliesExW hands
  // back that 0.
  return ++*reinterpret_cast<int*>(lParam) == 2 ? 0 : 1;
}

std::vector<Seen> Enumerate(const wchar_t* face, BYTE charSet) {
  LOGFONTW wanted{};
  wanted.lfCharSet = charSet;
  // wanted is zeroed and at most LF_FACESIZE - 1 characters are copied, so the name stays
  // terminated; an empty face asks for all families.
  wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
  std::vector<Seen> seen;
  // Any device context will do: the installed fonts do not depend on it.
  EnumFontFamiliesExW(reinterpret_cast<HDC>(1), &wanted, Collect, reinterpret_cast<LPARAM>(&seen), 0);
  return seen;
}

TEST(FontEnumerationTest, EveryFamilyComesOncePerCharacterSetInItsRegularStyle) {
  const std::vector<Seen> seen = Enumerate(L"", DEFAULT_CHARSET);
  const auto& families = standin::InstalledFontFamilies();
  // With DEFAULT_CHARSET each family comes once per character set, four entries each, so 10
  // installed families would give 40.
  ASSERT_EQ(seen.size(), families.size() * 4);
  int arial = 0;
  for (const Seen& font : seen) {
    EXPECT_EQ(font.style, L"Regular");
    EXPECT_EQ(font.type, static_cast<DWORD>(TRUETYPE_FONTTYPE));
    if (font.face == L"Arial") ++arial;
  }
  EXPECT_EQ(arial, 4);
  // The Windows core fonts and Office's are there.
  for (const wchar_t* face : {L"Arial", L"Times New Roman", L"Courier New", L"Calibri", L"Tahoma"}) {
    EXPECT_NE(std::find(families.begin(), families.end(), face), families.end()) << face;
  }
}

TEST(FontEnumerationTest, OneCharacterSetOrOneFaceNarrowsTheEnumeration) {
  const std::vector<Seen> western = Enumerate(L"", ANSI_CHARSET);
  EXPECT_EQ(western.size(), standin::InstalledFontFamilies().size());
  for (const Seen& font : western) EXPECT_EQ(font.charSet, ANSI_CHARSET);

  // The face is matched without regard to case, and naming one face lists its styles instead of
  // one regular entry per family.
  const std::vector<Seen> tahoma = Enumerate(L"tahoma", GREEK_CHARSET);
  ASSERT_EQ(tahoma.size(), 4u);
  EXPECT_EQ(tahoma[0].face, L"Tahoma");
  EXPECT_EQ(tahoma[1].style, L"Bold");
  EXPECT_EQ(tahoma[3].style, L"Bold Italic");
  EXPECT_TRUE(Enumerate(L"Wingdings", DEFAULT_CHARSET).empty());
}

TEST(FontEnumerationTest, CallbackReturningZeroStopsAndNoDeviceContextEnumeratesNothing) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  int calls = 0;
  EXPECT_EQ(EnumFontFamiliesExW(reinterpret_cast<HDC>(1), &wanted, StopAtSecond,
                                reinterpret_cast<LPARAM>(&calls), 0),
            0);
  EXPECT_EQ(calls, 2);
  calls = 0;
  // A null device context makes the call return 0 before the callback ever runs.
  EXPECT_EQ(EnumFontFamiliesExW(nullptr, &wanted, StopAtSecond, reinterpret_cast<LPARAM>(&calls), 0), 0);
  EXPECT_EQ(calls, 0);
}

}  // namespace
