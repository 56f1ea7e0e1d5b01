/*
 * Tests both halves of the text markup. NeedsRichTextMarkup decides from length and line feeds
 * whether a shape's text needs markup. BuildRichTextMarkup writes, for each paragraph, a header
 * between U+0002 and U+0003 naming the font and the bold, italic and underline flags, and puts CR
 * LF between paragraphs. Plain and Bulleted build the paragraphs fed to it.
 */
#include "addin/export/RichTextMarkup.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

MarkupParagraph Plain(const wchar_t* text, bool bold = false, bool underline = false) {
  MarkupParagraph paragraph;
  paragraph.text = text;
  paragraph.bold = bold;
  paragraph.underline = underline;
  return paragraph;
}

// Every bullet here uses U+2022 in Symbol, so the unnumbered case can show the bullet's own font
// in its header.
MarkupParagraph Bulleted(const wchar_t* text, int type, int style, int number, int level) {
  MarkupParagraph paragraph = Plain(text);
  paragraph.bulletType = type;
  paragraph.bulletStyle = style;
  paragraph.bulletNumber = number;
  paragraph.indentLevel = level;
  paragraph.bulletCharacter = L'\x2022';
  paragraph.bulletFontName = L"Symbol";
  return paragraph;
}

// Both rules must hold: more than 20 characters and at least two line feeds.
TEST(RichTextMarkupTest, OnlyLongTextsWithTwoLineFeedsUseMarkup) {
  EXPECT_FALSE(NeedsRichTextMarkup(L"a\nb\nc"));                 // short
  EXPECT_FALSE(NeedsRichTextMarkup(L"exactly twenty\n\nchar"));  // 20 characters
  EXPECT_TRUE(NeedsRichTextMarkup(L"exactly twenty\n\nchars"));  // 21
  EXPECT_FALSE(NeedsRichTextMarkup(L"a long line of text\nwith one break"));
  // Characters beyond the basic plane count twice, as Excel counts them.
  EXPECT_FALSE(NeedsRichTextMarkup(std::wstring(10, L'\x263A') + L"\n\n"));
  // Ten basic-plane characters and two breaks make 12, under the limit. The same ten from beyond
  // the plane count as 20, and with the breaks come to 22.
  EXPECT_TRUE(NeedsRichTextMarkup(std::wstring(10, L'\U0001F600') + L"\n\n"));
}

struct MarkupCase {
  const char* name;
  std::vector<MarkupParagraph> paragraphs;
  std::wstring expected;
};

// Worked rules. Paragraph text is trimmed of leading and trailing blanks. A blank paragraph emits
// an extra CR LF, then its header with no text. A bullet paragraph gets a first header carrying |h
// and its indent level, then the bullet and a tab, then a second header in the text font. Numbered
// style 2 writes N) and style 3 writes N., where N is bulletNumber. Other styles and picture
// bullets write neither a prefix nor |h.
TEST(RichTextMarkupTest, BuildsHeadersBulletsAndBreaks) {
  const MarkupCase cases[] = {
      {"two plain paragraphs, the first bold",
       {Plain(L"  First line ", true), Plain(L"Second")},
       L"\x02"
       L"Arial|b1|i0|u0\x03"
       L"First line\r\n\x02"
       L"Arial|b0|i0|u0\x03"
       L"Second"},
      {"underline",
       {Plain(L"u", false, true)},
       L"\x02"
       L"Arial|b0|i0|u1\x03"
       L"u"},
      {"an empty paragraph adds its own break",
       {Plain(L"a"), Plain(L" \t"), Plain(L"b")},
       L"\x02"
       L"Arial|b0|i0|u0\x03"
       L"a\r\n\r\n\x02"
       L"Arial|b0|i0|u0\x03\r\n\x02"
       L"Arial|b0|i0|u0\x03"
       L"b"},
      {"unnumbered bullet uses its own font and character",
       {Bulleted(L"item", msoBulletUnnumbered, 0, 0, 2)},
       L"\x02"
       L"Symbol|b0|i0|u0|h2\x03\x2022\t\x02"
       L"Arial|b0|i0|u0\x03"
       L"item"},
      {"numbered bullets of styles 2 and 3",
       {Bulleted(L"one", msoBulletNumbered, 2, 1, 1), Bulleted(L"two", msoBulletNumbered, 3, 2, 1)},
       L"\x02"
       L"Arial|b0|i0|u0|h1\x03"
       L"1)\t\x02"
       L"Arial|b0|i0|u0\x03"
       L"one\r\n"
       L"\x02"
       L"Arial|b0|i0|u0|h1\x03"
       L"2.\t\x02"
       L"Arial|b0|i0|u0\x03"
       L"two"},
      {"other numbering styles and picture bullets have no prefix",
       {Bulleted(L"x", msoBulletNumbered, 5, 1, 1), Bulleted(L"y", 3, 0, 0, 1)},
       L"\x02"
       L"Arial|b0|i0|u0\x03"
       L"x\r\n\x02"
       L"Arial|b0|i0|u0\x03"
       L"y"},
  };
  for (const MarkupCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BuildRichTextMarkup(L"Arial", c.paragraphs), c.expected);
  }
}

}  // namespace
