/*
 * Checks the binary forms CArchive writes and reads through memory and disk files. Store and
 * LoadString round-trip bytes through CMemFile, and CauseOf catches MFC's heap-allocated
 * exceptions and returns their m_cause. The string tests pin the length prefix: a wide string
 * starts with FF FE FF and then a one-byte length; FF escapes to a 16-bit length, and FF FF after
 * that escapes to a 32-bit length. Without the wide marker, the same length forms introduce 8-bit
 * text.
 */
#include <afx.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/FreshSimHome.h"

namespace {

using Bytes = std::vector<BYTE>;

// Stores through an archive over a memory file and returns the bytes written.
template <typename Fn>
Bytes Store(Fn&& write) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    write(ar);
    // Close flushes the archive's buffer into the file before its length is read.
    ar.Close();
  }
  // The length is read before Detach hands the buffer over; the caller then owns it and frees it
  // after copying.
  const auto length = static_cast<size_t>(file.GetLength());
  BYTE* data = file.Detach();
  Bytes bytes(data, data + length);
  std::free(data);
  return bytes;
}

// Takes the bytes by value so the vector stays alive under the CMemFile that reads from it.
std::wstring LoadString(Bytes bytes) {
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  std::wstring text;
  ar >> text;
  return text;
}

// Runs fn, which must throw E as the library does (a heap pointer), and gives the cause.
template <typename E, typename Fn>
int CauseOf(Fn&& fn) {
  try {
    fn();
  } catch (E* e) {
    const int cause = e->m_cause;
    e->Delete();
    return cause;
  }
  ADD_FAILURE() << "no exception";
  return -1;
}

Bytes Repeat(BYTE value, size_t count) {
  return Bytes(count, value);
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(ArchiveTest, NumbersAreLittleEndianAtTheirWidths) {
  const Bytes bytes = Store([](CArchive& ar) {
    ar << static_cast<BYTE>(0xAB) << static_cast<WORD>(0x1234) << static_cast<LONG>(-2)
       << static_cast<DWORD>(0x89ABCDEF) << 1.5;
  });
  // 0xAB, then 0x1234 as 34 12, -2 as FE FF FF FF, 0x89ABCDEF as EF CD AB 89, and 1.5 as the eight
  // bytes of 0x3FF8000000000000, low byte first.
  const Bytes expected = {0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0xEF, 0xCD, 0xAB,
                          0x89, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F};
  EXPECT_EQ(bytes, expected);

  Bytes input = expected;
  CMemFile file(input.data(), static_cast<UINT>(input.size()));
  CArchive ar(&file, CArchive::load);
  BYTE b = 0;
  WORD w = 0;
  LONG l = 0;
  DWORD d = 0;
  double x = 0;
  ar >> b >> w >> l >> d >> x;
  EXPECT_EQ(b, 0xAB);
  EXPECT_EQ(w, 0x1234);
  EXPECT_EQ(l, -2);
  EXPECT_EQ(d, 0x89ABCDEFu);
  EXPECT_EQ(x, 1.5);
}

struct StringForm {
  const char* name;
  size_t length;
  Bytes header;
};

TEST(ArchiveTest, WideStringUsesTheLengthFormOfItsSize) {
  // 254 (0xFE) is the largest one-byte length; 255 needs the FF escape and a 16-bit length, here
  // FF 00. 0xFFFE needs FF FF and a 32-bit length, FE FF 00 00.
  const StringForm forms[] = {
      {"empty", 0, {0xFF, 0xFE, 0xFF, 0x00}},
      {"longest one-byte length", 254, {0xFF, 0xFE, 0xFF, 0xFE}},
      {"shortest 16-bit length", 255, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
      {"longest 16-bit length", 0xFFFD, {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}},
      {"shortest 32-bit length", 0xFFFE, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
  };
  for (const StringForm& form : forms) {
    SCOPED_TRACE(form.name);
    const std::wstring text(form.length, L'\x20AC');
    const Bytes bytes = Store([&](CArchive& ar) { ar << text; });
    Bytes body;
    // Each U+20AC is stored as the little-endian code unit AC 20.
    for (size_t i = 0; i < form.length; ++i) body.insert(body.end(), {0xAC, 0x20});
    EXPECT_EQ(bytes, Concat({form.header, body}));
    EXPECT_EQ(LoadString(bytes), text);
  }
}

TEST(ArchiveTest, CharactersBeyondTheBasicPlaneTravelAsSurrogatePairs) {
  const std::wstring text = L"a\U0001F600";
  const Bytes bytes = Store([&](CArchive& ar) { ar << text; });
  // Three UTF-16 code units follow the marker: 'a', then the surrogate pair D83D DE00 for U+1F600.
  EXPECT_EQ(bytes, (Bytes{0xFF, 0xFE, 0xFF, 0x03, 0x61, 0x00, 0x3D, 0xD8, 0x00, 0xDE}));
  EXPECT_EQ(LoadString(bytes), text);
}

TEST(ArchiveTest, UntaggedLengthReadsAnEightBitStringInCodePage1252) {
  // The length is 4, then bytes are mapped through code page 1252: 0x80 to U+20AC, 0xE9 to U+00E9,
  // 0x9F to U+0178.
  EXPECT_EQ(LoadString({0x04, 'C', 0x80, 0xE9, 0x9F}), L"C\x20AC\xE9\x178");
  EXPECT_EQ(LoadString({0x00}), L"");
  // A 16-bit length without the wide marker.
  const Bytes longText = Concat({{0xFF, 0x2C, 0x01}, Repeat('x', 300)});
  EXPECT_EQ(LoadString(longText), std::wstring(300, L'x'));
  // A 32-bit length without the wide marker.
  const Bytes hugeForm = Concat({{0xFF, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0x00}, Bytes{'a', 'b', 'c'}});
  EXPECT_EQ(LoadString(hugeForm), L"abc");
}

TEST(ArchiveTest, TruncatedDataThrowsEndOfFile) {
  const Bytes cases[] = {
      {},                                                            // nothing at all
      {0xFF, 0xFE},                                                  // marker cut short
      {0xFF, 0xFE, 0xFF, 0x03, 0x61, 0x00, 0x62},                    // text shorter than its length
      {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},  // a length far beyond the data
      {0x05, 'a', 'b'},                                              // 8-bit text cut short
  };
  for (const Bytes& bytes : cases) {
    SCOPED_TRACE(bytes.size());
    EXPECT_EQ(CauseOf<CArchiveException>([&] { LoadString(bytes); }), CArchiveException::endOfFile);
  }
  // Three bytes cannot supply a four-byte DWORD.
  Bytes shortNumber = {0x01, 0x02, 0x03};
  CMemFile file(shortNumber.data(), 3);
  CArchive ar(&file, CArchive::load);
  DWORD value = 0;
  EXPECT_EQ(CauseOf<CArchiveException>([&] { ar >> value; }), CArchiveException::endOfFile);
}

TEST(ArchiveTest, WrongDirectionIsRefused) {
  Bytes data = {1, 2, 3, 4};
  CMemFile file(data.data(), 4);
  CArchive loading(&file, CArchive::load);
  EXPECT_TRUE(loading.IsLoading());
  EXPECT_EQ(CauseOf<CArchiveException>([&] { loading << static_cast<DWORD>(1); }),
            CArchiveException::readOnly);
  CMemFile target;
  CArchive storing(&target, CArchive::store);
  // Both archives write to the same file; only the closed one is expected to lose its file pointer
  // and refuse writes.
  CArchive closed(&target, CArchive::store);
  closed.Close();
  EXPECT_EQ(closed.GetFile(), nullptr);
  EXPECT_EQ(CauseOf<CArchiveException>([&] { closed << static_cast<BYTE>(1); }),
            CArchiveException::genericException);
  EXPECT_TRUE(storing.IsStoring());
  DWORD value = 0;
  EXPECT_EQ(CauseOf<CArchiveException>([&] { storing >> value; }), CArchiveException::writeOnly);
}

// Users name their files in every language, so a name outside ASCII is among the cases.
TEST(ArchiveTest, DiskFileRoundTripsAndReportsItsPath) {
  for (const std::wstring name : {L"options.tso", L"Options d'\u00e9t\u00e9 \u65e5\u672c.tso"}) {
    // The first seven characters of both names are ASCII, so narrowing them char by char gives a
    // readable trace.
    SCOPED_TRACE(std::string(name.begin(), name.begin() + 7));
    const std::wstring path = tessarine::test::SimHome().wstring() + L"/" + name;
    {
      CFile file;
      ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
      CArchive ar(&file, CArchive::store);
      ar << static_cast<LONG>(4) << std::wstring(L"Arial") << 2.25;
      ar.Close();
      file.Close();
    }
    CFile file(path, CFile::modeRead);
    // A 4-byte LONG, then "Arial" as the 4-byte wide header FF FE FF 05 and 10 bytes of text, then
    // an 8-byte double.
    EXPECT_EQ(file.GetLength(), 4u + 4u + 10u + 8u);
    EXPECT_EQ(file.GetFilePath(), path);
    EXPECT_EQ(file.GetFileName(), name);
    CArchive ar(&file, CArchive::load);
    LONG version = 0;
    std::wstring font;
    double size = 0;
    ar >> version >> font >> size;
    EXPECT_EQ(version, 4);
    EXPECT_EQ(font, L"Arial");
    EXPECT_EQ(size, 2.25);
    try {
      // Reading past the end is expected to throw, with the exception carrying the file's full
      // path.
      ar >> version;
      ADD_FAILURE() << "no exception";
    } catch (CArchiveException* e) {
      EXPECT_EQ(e->m_strFileName, path);
      e->Delete();
    }

    CFileStatus status;
    EXPECT_TRUE(CFile::GetStatus(path, status));
    EXPECT_EQ(status.m_size, 26u);
    EXPECT_GT(status.m_mtime.GetTime(), 0);
    EXPECT_EQ(status.m_szFullName, path);
  }
}

TEST(ArchiveTest, MissingFileFailsToOpenWithItsCause) {
  const std::wstring path = (tessarine::test::SimHome() / "missing" / "none.afm").wstring();
  CFile file;
  CFileException error;
  // Open reports the failure through the CFileException argument, whereas the constructor throws
  // one instead.
  EXPECT_FALSE(file.Open(path, CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_EQ(CauseOf<CFileException>([&] { CFile opened(path, CFile::modeRead); }),
            CFileException::fileNotFound);
  CFileStatus status;
  EXPECT_FALSE(CFile::GetStatus(path, status));
}

}  // namespace
