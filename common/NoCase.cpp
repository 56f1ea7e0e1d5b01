/*
 * Folds letters by fixed code-point ranges instead of the C or Windows locale, and compares
 * strings by their folded units. CompareNoCase lowers both sides unit by unit, EqualsNoCase tests
 * its result for zero, and MakeUpper raises each unit.
 */
#include "common/NoCase.h"

namespace {

// Latin Extended-A pairs capital and small letter as even and odd code, except in the two runs
// U+0139..U+0148 and U+0179..U+017E, where the capital is odd; U+0138, U+0149 and U+017F have no
// partner, and U+0178 pairs with U+00FF.
bool IsLatinExtendedACapital(wchar_t c) {
  // Outside U+0100..U+017E nothing counts. The listed codes are taken out before the parity test,
  // since parity alone would pair them with a neighbour.
  if (c < 0x0100 || c > 0x017E || c == 0x0130 || c == 0x0131 || c == 0x0138 || c == 0x0149 || c == 0x0178)
    return false;
  const bool oddRun = (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E);
  // U+0100 is even outside the runs, so it is a capital with small U+0101. U+0139 is odd inside
  // the first run, so it is a capital with small U+013A, and U+013A is not a capital.
  return oddRun ? (c % 2 == 1) : (c % 2 == 0);
}

bool IsLatinExtendedASmall(wchar_t c) {
  // A small letter is the code right after a capital. The bound c > 0x0100 leaves out U+0100,
  // which is itself a capital.
  return c > 0x0100 && c <= 0x017E && c != 0x0130 && c != 0x0131 && c != 0x0138 && c != 0x0149 &&
         IsLatinExtendedACapital(static_cast<wchar_t>(c - 1));
}

}  // namespace

wchar_t ToLowerNoLocale(wchar_t c) {
  if (c >= L'A' && c <= L'Z') return static_cast<wchar_t>(c + 0x20);
  // Latin-1 capitals lie 0x20 below their small letters; U+00D7 is a sign, not a letter.
  if (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) return static_cast<wchar_t>(c + 0x20);
  if (IsLatinExtendedACapital(c)) return static_cast<wchar_t>(c + 1);
  if (c == 0x0178) return 0x00FF;
  if (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2) return static_cast<wchar_t>(c + 0x20);
  if (c >= 0x0410 && c <= 0x042F) return static_cast<wchar_t>(c + 0x20);
  // These Cyrillic capitals lie 0x50 below their small letters, not 0x20.
  if (c >= 0x0400 && c <= 0x040F) return static_cast<wchar_t>(c + 0x50);
  return c;
}

wchar_t ToUpperNoLocale(wchar_t c) {
  if (c >= L'a' && c <= L'z') return static_cast<wchar_t>(c - 0x20);
  if (c >= 0x00E0 && c <= 0x00FE && c != 0x00F7) return static_cast<wchar_t>(c - 0x20);
  if (c == 0x00FF) return 0x0178;
  if (IsLatinExtendedASmall(c)) return static_cast<wchar_t>(c - 1);
  if (c >= 0x03B1 && c <= 0x03C9 && c != 0x03C2) return static_cast<wchar_t>(c - 0x20);
  if (c >= 0x0430 && c <= 0x044F) return static_cast<wchar_t>(c - 0x20);
  if (c >= 0x0450 && c <= 0x045F) return static_cast<wchar_t>(c - 0x50);
  return c;
}

std::wstring MakeUpper(std::wstring_view text) {
  std::wstring upper(text);
  for (wchar_t& c : upper) c = ToUpperNoLocale(c);
  return upper;
}

int CompareNoCase(std::wstring_view a, std::wstring_view b) {
  // Only the shared prefix is compared unit by unit, and the first folded difference decides. For
  // example, "abc" against "ABD" meets c < d and gives -1.
  const size_t common = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < common; ++i) {
    const wchar_t x = ToLowerNoLocale(a[i]);
    const wchar_t y = ToLowerNoLocale(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  // When the prefixes are equal, the shorter text sorts first, so "ab" comes before "abc".
  return a.size() < b.size() ? -1 : 1;
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
  return CompareNoCase(a, b) == 0;
}
