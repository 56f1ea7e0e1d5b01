#pragma once
// Whether a font is a Chinese, Japanese or Korean face, known by its name alone: the workstation
// has none of them, and their half-width Latin letters are far nearer a CJK face's than the
// general fallback face's.

#include <string_view>

namespace standin {

// True for a name written with CJK characters (ideographs, kana, Hangul, full-width forms, as
// "宋体" and "ＭＳ Ｐゴシック" are), and for the Latin names of the CJK faces Windows and Office
// bring ("SimSun", "MS PGothic", "Malgun Gothic", with their styles, as "Yu Gothic Light", and
// the vertical forms named with a leading "@").
bool IsCjkFaceName(std::wstring_view name);

}  // namespace standin
