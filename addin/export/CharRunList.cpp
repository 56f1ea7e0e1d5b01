/*
 * Builds a cell's run list from its per-character fonts. An exact comparison decides whether a
 * list is needed at all, and a looser one groups the characters into runs.
 */
#include "addin/export/CharRunList.h"

#include <cwchar>

#include "common/NoCase.h"

namespace {

int RoundedSize(double size) {
  return static_cast<int>(size + 0.5);
}
int UnderlineFlag(int underline) {
  return underline != xlUnderlineStyleNone ? 1 : 0;
}

bool SameFont(const CharFormat& a, const CharFormat& b) {
  return a.fontName == b.fontName && a.size == b.size && a.bold == b.bold && a.italic == b.italic &&
         a.underline == b.underline && a.script == b.script;
}

bool SameRun(const CharFormat& a, const CharFormat& b) {
  return EqualsNoCase(a.fontName, b.fontName) && RoundedSize(a.size) == RoundedSize(b.size) &&
         a.bold == b.bold && a.italic == b.italic &&
         UnderlineFlag(a.underline) == UnderlineFlag(b.underline) && a.script == b.script;
}

std::wstring DescribeRun(const CharFormat& format, size_t lastIndex) {
  wchar_t numbers[96];
  std::swprintf(numbers, std::size(numbers), L"|%d|b%d|i%d|u%d|s%d|%zu", RoundedSize(format.size),
                format.bold ? 1 : 0, format.italic ? 1 : 0, UnderlineFlag(format.underline),
                static_cast<int>(format.script), lastIndex);
  return format.fontName + numbers;
}

}  // namespace

std::wstring BuildCharRunList(const std::vector<CharFormat>& characters) {
  bool mixed = false;
  // The comparison is exact, so names differing only in case still mark the cell mixed, giving a
  // one-run list. Empty input returns empty text.
  for (const CharFormat& format : characters) mixed = mixed || !SameFont(format, characters.front());
  if (!mixed) return L"";

  std::wstring list;
  size_t runStart = 0;
  // When i reaches size, the final run closes. Each run shows its first character's format and its
  // last zero-based index, for example "Arial|10|b1|i0|u0|s0|2:Arial|10|b0|i0|u0|s0|4".
  for (size_t i = 1; i <= characters.size(); ++i) {
    if (i < characters.size() && SameRun(characters[runStart], characters[i])) continue;
    if (!list.empty()) list += L':';
    list += DescribeRun(characters[runStart], i - 1);
    runStart = i;
  }
  return list;
}
