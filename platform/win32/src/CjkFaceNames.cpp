#include "CjkFaceNames.h"

#include <algorithm>

#include "standin/NoCase.h"

namespace standin {

namespace {

struct Block {
  char32_t first;
  char32_t last;
};

// The blocks whose characters only a CJK face's name is written with.
constexpr Block kCjkBlocks[] = {
    {0x1100, 0x11FF},  // Hangul Jamo
    {0x2E80, 0x2FDF},  // CJK and Kangxi radicals
    {0x3000, 0x303F},  // CJK symbols and punctuation, the ideographic space among them
    {0x3040, 0x30FF},  // Hiragana, Katakana
    {0x3130, 0x318F},  // Hangul compatibility Jamo
    {0x31F0, 0x31FF},  // Katakana phonetic extensions
    {0x3400, 0x4DBF},  // CJK unified ideographs extension A
    {0x4E00, 0x9FFF},  // CJK unified ideographs
    {0xAC00, 0xD7AF},  // Hangul syllables
    {0xF900, 0xFAFF},  // CJK compatibility ideographs
    {0xFF00, 0xFFEF},  // half-width and full-width forms
};

// Families of CJK faces named in Latin letters; a name is one of them when it is the family's
// name, alone or followed by a style.
constexpr std::wstring_view kLatinNamedFamilies[] = {
    // Chinese
    L"SimSun", L"NSimSun", L"SimSun-ExtB", L"SimHei", L"KaiTi", L"FangSong", L"Microsoft YaHei", L"DengXian",
    L"Microsoft JhengHei", L"PMingLiU", L"MingLiU", L"MingLiU_HKSCS", L"PMingLiU-ExtB", L"MingLiU-ExtB",
    L"DFKai-SB", L"STSong", L"STHeiti", L"STKaiti", L"STFangsong", L"STXihei", L"KaiTi_GB2312",
    L"FangSong_GB2312",
    // Japanese
    L"MS Mincho", L"MS PMincho", L"MS Gothic", L"MS PGothic", L"MS UI Gothic", L"Meiryo", L"Yu Gothic",
    L"Yu Mincho", L"HGGothicM", L"HGGothicE", L"HGMinchoB", L"HGMinchoE", L"HGPGothicM", L"HGPGothicE",
    L"HGPMinchoB", L"HGPMinchoE", L"HGSGothicM", L"HGSMinchoB",
    // Korean
    L"Malgun Gothic", L"Batang", L"BatangChe", L"Gulim", L"GulimChe", L"Dotum", L"DotumChe", L"Gungsuh",
    L"GungsuhChe",
    // Free faces that cover all three
    L"Noto Sans CJK", L"Noto Serif CJK", L"Source Han Sans", L"Source Han Serif"};

bool InCjkBlock(wchar_t character) {
  auto code = static_cast<char32_t>(character);
  return std::any_of(std::begin(kCjkBlocks), std::end(kCjkBlocks),
                     [code](Block const& block) { return code >= block.first && code <= block.last; });
}

bool NamesFamily(std::wstring_view name, std::wstring_view family) {
  if (name.size() < family.size() || !EqualNoCase(name.substr(0, family.size()), family)) return false;
  return name.size() == family.size() || name[family.size()] == L' ';
}

}  // namespace

bool IsCjkFaceName(std::wstring_view name) {
  // Windows names the vertical form of a face by the face's name after an "@".
  if (!name.empty() && name.front() == L'@') name.remove_prefix(1);
  if (std::any_of(name.begin(), name.end(), InCjkBlock)) return true;
  return std::any_of(std::begin(kLatinNamedFamilies), std::end(kLatinNamedFamilies),
                     [name](std::wstring_view family) { return NamesFamily(name, family); });
}

}  // namespace standin
