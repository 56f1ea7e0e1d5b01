/*
 * Turns a drawing object's paragraphs into the add-in's rich-text markup and decides when a text
 * needs it. BuildRichTextMarkup walks the paragraphs in order. For each one it asks BulletPrefix
 * for an optional bullet segment and Header for the formatting segment, both wrapped in U+0002 and
 * U+0003, then adds the trimmed text.
 */
#include "addin/export/RichTextMarkup.h"

#include <algorithm>
#include <cwchar>

#include "common/Utf16Text.h"
#include "common/WhiteSpace.h"

namespace {

constexpr wchar_t kHeaderStart = L'\x02';
constexpr wchar_t kHeaderEnd = L'\x03';
constexpr wchar_t kLineBreak[] = L"\r\n";

std::wstring Header(const std::wstring& fontName, const wchar_t* format, int a, int b) {
  wchar_t items[64];
  std::swprintf(items, std::size(items), format, a, b);
  return kHeaderStart + fontName + items + kHeaderEnd;
}

std::wstring BulletPrefix(const std::wstring& textFontName, const MarkupParagraph& paragraph) {
  wchar_t bullet[32];
  std::wstring fontName;
  if (paragraph.bulletType == msoBulletUnnumbered) {
    // Unnumbered bullets use their own character and font, numbered ones the text font. E.g.
    // number 3 in period style at indent 2 gives a header ending "|h2", then "3." and a tab.
    std::swprintf(bullet, std::size(bullet), L"%lc", static_cast<wint_t>(paragraph.bulletCharacter));
    fontName = paragraph.bulletFontName;
  } else if (paragraph.bulletType == msoBulletNumbered &&
             paragraph.bulletStyle == msoBulletArabicParenRight) {
    std::swprintf(bullet, std::size(bullet), L"%d)", paragraph.bulletNumber);
    fontName = textFontName;
  } else if (paragraph.bulletType == msoBulletNumbered && paragraph.bulletStyle == msoBulletArabicPeriod) {
    std::swprintf(bullet, std::size(bullet), L"%d.", paragraph.bulletNumber);
    fontName = textFontName;
  } else {
    return L"";
  }
  return Header(fontName, L"|b0|i0|u0|h%d", paragraph.indentLevel, 0) + bullet + L'\t';
}

}  // namespace

// Characters are counted as Excel counts them, in UTF-16 units.
bool NeedsRichTextMarkup(const std::wstring& text) {
  return Utf16Length(text) > 20 && std::count(text.begin(), text.end(), L'\n') >= 2;
}

std::wstring BuildRichTextMarkup(const std::wstring& textFontName,
                                 const std::vector<MarkupParagraph>& paragraphs) {
  std::wstring markup;
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    const MarkupParagraph& paragraph = paragraphs[i];
    const std::wstring text = Trim(paragraph.text);
    // An empty trimmed paragraph adds its own CR LF besides the separator. E.g. paragraphs "A",
    // "", "B" give header+A, CR LF CR LF, header, CR LF, header+B.
    if (text.empty()) markup += kLineBreak;
    if (i > 0) markup += kLineBreak;
    markup += BulletPrefix(textFontName, paragraph);
    markup += Header(textFontName, L"|b%d|i0|u%d", paragraph.bold ? 1 : 0, paragraph.underline ? 1 : 0);
    markup += text;
  }
  return markup;
}
