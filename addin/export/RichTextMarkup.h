#pragma once
// The rich-text markup of a drawing object's text: per paragraph a header in U+0002 ... U+0003
// ("<font>|b<0|1>|i0|u<0|1>") before its trimmed text, with an optional bullet segment before it
// ("<font>|b0|i0|u0|h<indent level>" and the bullet text and a tab), paragraphs separated by CR LF.

#include <mso.h>

#include <string>
#include <vector>

struct MarkupParagraph {
  std::wstring text;  // as the text frame gives it; trimmed here
  bool bold = false;
  bool underline = false;
  int indentLevel = 1;
  int bulletType = 0;  // msoBulletNone, Unnumbered or Numbered; anything else no bullet text
  wchar_t bulletCharacter = 0;
  std::wstring bulletFontName;  // the unnumbered bullet's own font
  int bulletStyle = 0;          // numbered: msoBulletArabicParenRight gives "1)",
                                // msoBulletArabicPeriod "1.", others no bullet text
  int bulletNumber = 0;
};

// True for a text that is sent as markup: more than 20 characters (UTF-16 units, as Excel counts)
// and at least two line feeds.
bool NeedsRichTextMarkup(const std::wstring& text);

std::wstring BuildRichTextMarkup(const std::wstring& textFontName,
                                 const std::vector<MarkupParagraph>& paragraphs);
