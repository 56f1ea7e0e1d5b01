/*
 * Checks MFC exception objects: the cause and formatted text of a thrown archive exception, how
 * GetErrorMessage cuts its text to the caller's buffer, and that a base exception made on the
 * stack has no text and survives Delete.
 */
#include <afx.h>
#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ExceptionTest, ThrownArchiveExceptionCarriesItsCauseAndText) {
  try {
    AfxThrowArchiveException(CArchiveException::endOfFile, L"map.afm");
  } catch (CException* e) {
    auto* archive = dynamic_cast<CArchiveException*>(e);
    ASSERT_NE(archive, nullptr);
    EXPECT_EQ(archive->m_cause, CArchiveException::endOfFile);
    wchar_t text[128];
    EXPECT_TRUE(e->GetErrorMessage(text, 128));
    EXPECT_EQ(std::wstring(text), L"An unexpected end of file was reached while reading map.afm.");
    e->Delete();
  }
}

// A buffer of 5 holds four characters and a null, so only "abc " survives; a zero-sized buffer
// returns FALSE.
TEST(ExceptionTest, ErrorMessageIsCutToTheCallersBuffer) {
  CFileException e(CFileException::fileNotFound, 2, L"abc", FALSE);
  wchar_t text[5] = {L'x', L'x', L'x', L'x', L'x'};
  EXPECT_TRUE(e.GetErrorMessage(text, 5));
  EXPECT_EQ(std::wstring(text), L"abc ");
  EXPECT_FALSE(e.GetErrorMessage(text, 0));
}

// Even when GetErrorMessage returns FALSE it empties the buffer, so "old" becomes "".
TEST(ExceptionTest, BaseExceptionHasNoTextAndStackExceptionSurvivesDelete) {
  CException e(FALSE);
  wchar_t text[8] = L"old";
  EXPECT_FALSE(e.GetErrorMessage(text, 8));
  EXPECT_EQ(std::wstring(text), L"");
  e.Delete();  // must not free storage it does not own; the sanitizer build catches a bad free
}

}  // namespace
