/*
 * Reads a drawing object's text into its transfer record. The plain characters come first, then
 * the first character's font and the frame's alignment. When NeedsRichTextMarkup asks for it, the
 * text is replaced by markup built paragraph by paragraph through the TextFrame2 interface.
 */
#include "addin/export/ShapeText.h"

#include <CBulletFormat2.h>
#include <CCharacters.h>
#include <CFont0.h>
#include <CFont2.h>
#include <CParagraphFormat2.h>
#include <CTextFrame.h>
#include <CTextFrame2.h>
#include <CTextRange2.h>

#include <exception>
#include <vector>

#include "addin/export/RichTextMarkup.h"
#include "addin/export/VariantValues.h"
#include "common/Utf16Text.h"

namespace {

constexpr long kOfficeTrue = -1;

CCharacters CharactersOf(CTextFrame& frame, VARIANT start, VARIANT length) {
  return CCharacters(frame.Characters(start, length));
}

void ReadFirstCharacterFont(ShapeTransferRecord& record, CTextFrame& frame) {
  CCharacters first = CharactersOf(frame, LongArgument(1), LongArgument(1));
  CFont0 font(first.get_Font());
  // Bold and italic become 0 or 1 from any nonzero value, since Office's true is -1; a value that
  // cannot be read counts as 0.
  record.TextBold = TakeLong(font.get_Bold()).value_or(0) != 0 ? 1 : 0;
  record.TextItalic = TakeLong(font.get_Italic()).value_or(0) != 0 ? 1 : 0;
  record.TextUnderline = TakeLong(font.get_Underline()).value_or(0);
  record.TextFontSize = TakeDouble(font.get_Size()).value_or(0);
  record.TextColor = TakeLong(font.get_Color()).value_or(0);
  record.TextFontName = CutToUtf16Units(TakeText(font.get_Name()), kMaxTextFontName);
}

MarkupParagraph ReadParagraph(CTextRange2& paragraphRange) {
  MarkupParagraph paragraph;
  paragraph.text = paragraphRange.get_Text();
  CParagraphFormat2 format(paragraphRange.get_ParagraphFormat());
  paragraph.indentLevel = format.get_IndentLevel();
  CBulletFormat2 bullet(format.get_Bullet());
  paragraph.bulletType = bullet.get_Type();
  // Only an unnumbered bullet has a font and character worth reading, and only a numbered one has
  // a style and starting number.
  if (paragraph.bulletType == msoBulletUnnumbered) {
    paragraph.bulletFontName = CFont2(bullet.get_Font()).get_Name();
    paragraph.bulletCharacter = static_cast<wchar_t>(bullet.get_Character());
  } else if (paragraph.bulletType == msoBulletNumbered) {
    paragraph.bulletStyle = bullet.get_Style();
    paragraph.bulletNumber = bullet.get_Number();
  }
  CFont2 font(paragraphRange.get_Font());
  // Office true is -1, so any other answer, a mixed one included, leaves the paragraph not bold.
  paragraph.bold = font.get_Bold() == kOfficeTrue;
  paragraph.underline = font.get_UnderlineStyle() != 0;
  return paragraph;
}

// The markup of the shape's paragraphs; throws what Excel throws.
std::wstring MarkupOf(CShape& shape, const std::wstring& textFontName) {
  CTextFrame2 frame(shape.get_TextFrame2());
  CTextRange2 text(frame.get_TextRange());
  // Paragraphs(-1, -1) spans every paragraph and gives the count; each paragraph is then taken as
  // Paragraphs(i, 1), counting from 1.
  const long count = CTextRange2(text.get_Paragraphs(-1, -1)).get_Count();
  std::vector<MarkupParagraph> paragraphs;
  for (long i = 1; i <= count; ++i) {
    CTextRange2 paragraphRange(text.get_Paragraphs(i, 1));
    paragraphs.push_back(ReadParagraph(paragraphRange));
  }
  return BuildRichTextMarkup(textFontName, paragraphs);
}

}  // namespace

void ReadShapeText(ShapeTransferRecord& record, CShape& shape, int& stepCode) {
  stepCode = 1428;
  CTextFrame frame(shape.get_TextFrame());
  // Leaving out both arguments takes the frame's whole text; an empty text returns with the record
  // untouched.
  const std::wstring text = CharactersOf(frame, MissingArgument(), MissingArgument()).get_Text();
  if (text.empty()) return;
  record.Text = CutToUtf16Units(text, kMaxShapeText);
  stepCode = 1453;
  ReadFirstCharacterFont(record, frame);
  stepCode = 1469;
  record.TextHAlign = frame.get_HorizontalAlignment();
  record.TextVAlign = frame.get_VerticalAlignment();
  if (!NeedsRichTextMarkup(record.Text)) return;
  // A failed markup, whether an MFC exception or a standard one, keeps the plain text already
  // stored; the MFC exception object is deleted here.
  try {
    record.Text = CutToUtf16Units(MarkupOf(shape, record.TextFontName), kMaxShapeText);
  } catch (CException* e) {
    e->Delete();
  } catch (const std::exception&) {
  }
}
