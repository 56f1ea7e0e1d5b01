/*
 * Tests the archive form of ExcelFontMapArray, in which Store writes a version int, an entry
 * count, and then each entry's three strings and two ints in field order, and Load reads that form
 * back. Store and Load wrap the map's own methods in an in-memory CArchive, and Load turns a
 * thrown CArchiveException into its cause code. The tests check the exact bytes, a round trip that
 * leaves m_widthFactor alone, 8-bit strings, and that input which is cut short or has a bad count
 * fails while leaving the existing entries as they were.
 */
#include "ByteVector.h"
#include "FontMapEntry.h"
#include "app/model/fonts/ExcelFontMap.h"

#include <afx.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

std::vector<std::uint8_t> Store(const ExcelFontMapArray& map) {
  CMemFile file;
  {
    // The archive lives in an inner scope and is closed before the length is read, so its buffered
    // bytes are flushed into the memory file first.
    CArchive ar(&file, CArchive::store);
    map.Store(ar);
    ar.Close();
  }
  const auto length = static_cast<std::size_t>(file.GetLength());
  // Detach gives the caller ownership of the buffer, which CMemFile allocates with malloc by
  // default, so it is released with free once copied.
  BYTE* data = file.Detach();
  std::vector<std::uint8_t> bytes(data, data + length);
  std::free(data);
  return bytes;
}

// Loads bytes into map; returns the archive exception's cause, or -1 when the load succeeded.
int Load(ExcelFontMapArray& map, std::vector<std::uint8_t> bytes) {
  // The bytes are taken by value, so the attached buffer stays alive for the whole load.
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  try {
    CArchive ar(&file, CArchive::load);
    map.Load(ar);
  } catch (CArchiveException* e) {
    const int cause = e->m_cause;
    // MFC exceptions are caught by pointer and must be released with Delete rather than delete.
    e->Delete();
    return cause;
  }
  return -1;
}

using tessarine::test::Entry;

ExcelFontMapArray TwoEntries() {
  ExcelFontMapArray map;
  // The second entry has an empty MS font name and number -1, so the layout test covers an empty
  // wide string and a negative int.
  map.m_entries = {Entry(L"Arial", L"Bold", L"Arial", 3, 2), Entry(L"Gulim", L"Regular", L"", -1, 1)};
  return map;
}

// Strings in the archive's wide form: FF FE FF, a one-byte length, UTF-16LE characters.
std::vector<std::uint8_t> TwoEntriesBytes() {
  // Each entry is written as m_excelFont, m_excelStyle and m_msFontName, then the number and the
  // kind as 4-byte little-endian ints, and no width factor appears anywhere.
  return {0x01, 0x00, 0x00, 0x00,                                                  // version 1
          0x02, 0x00, 0x00, 0x00,                                                  // count 2
          0xFF, 0xFE, 0xFF, 0x05, 'A',  0,    'r',  0,    'i', 0, 'a', 0, 'l', 0,  // Arial
          0xFF, 0xFE, 0xFF, 0x04, 'B',  0,    'o',  0,    'l', 0, 'd', 0,          // Bold
          0xFF, 0xFE, 0xFF, 0x05, 'A',  0,    'r',  0,    'i', 0, 'a', 0, 'l', 0,  // Arial
          0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,                          // 3, TrueType
          0xFF, 0xFE, 0xFF, 0x05, 'G',  0,    'u',  0,    'l', 0, 'i', 0, 'm', 0,  // Gulim
          0xFF, 0xFE, 0xFF, 0x07, 'R',  0,    'e',  0,    'g', 0, 'u', 0, 'l', 0,
          'a',  0,    'r',  0,    0xFF, 0xFE, 0xFF, 0x00,   // empty
          0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00};  // -1, RSC
}

// Compares all five fields position by position, so order matters; m_widthFactor is not compared.
bool SameEntries(const ExcelFontMapArray& a, const ExcelFontMapArray& b) {
  if (a.m_entries.size() != b.m_entries.size()) return false;
  for (std::size_t i = 0; i < a.m_entries.size(); ++i) {
    const auto& x = a.m_entries[i];
    const auto& y = b.m_entries[i];
    if (x.m_excelFont != y.m_excelFont || x.m_excelStyle != y.m_excelStyle ||
        x.m_msFontName != y.m_msFontName || x.m_msFontNumber != y.m_msFontNumber ||
        x.m_fontKind != y.m_fontKind) {
      return false;
    }
  }
  return true;
}

TEST(FontMapArchive, TwoEntriesStoreAsVersionCountAndEntriesInOrder) {
  EXPECT_EQ(Store(TwoEntries()), TwoEntriesBytes());
}

TEST(FontMapArchive, LoadGivesEqualEntriesAndKeepsTheWidthFactor) {
  ExcelFontMapArray map;
  map.m_widthFactor = L"0.8";
  // The single "Old" entry must be gone after the load, which shows that Load replaces the entries
  // rather than appending to them.
  map.m_entries = {Entry(L"Old", L"Regular", L"Old", 1, 2)};
  EXPECT_EQ(Load(map, TwoEntriesBytes()), -1);
  EXPECT_TRUE(SameEntries(map, TwoEntries()));
  // The bytes hold no width factor, so Load must leave the earlier value in place.
  EXPECT_EQ(map.m_widthFactor, L"0.8");
}

// The 4 with no FF FE FF tag marks a narrow string whose 0xE9 byte is converted through the system
// code page; the expected é holds only where that code page maps 0xE9 to U+00E9.
TEST(FontMapArchive, EightBitStringsAreReadInTheSystemCodePage) {
  // Count 1, then "Caf\xE9" as an 8-bit string (no wide tag), two empty strings, 0 and 3.
  const std::vector<std::uint8_t> bytes = {1,    0, 0, 0, 1, 0, 0, 0, 4, 'C', 'a', 'f',
                                           0xE9, 0, 0, 0, 0, 0, 0, 3, 0, 0,   0};
  ExcelFontMapArray map;
  ASSERT_EQ(Load(map, bytes), -1);
  ASSERT_EQ(map.m_entries.size(), 1u);
  EXPECT_EQ(map.m_entries[0].m_excelFont, L"Caf\u00E9");
  EXPECT_EQ(map.m_entries[0].m_fontKind, 3);
}

TEST(FontMapArchive, DataThatEndsEarlyIsAnEndOfFileErrorAndLosesNothing) {
  const auto full = TwoEntriesBytes();
  std::vector<std::vector<std::uint8_t>> broken;
  // Cut 3 falls inside the version, 8 comes right after the count, 20 falls inside the first
  // "Arial", and size - 1 falls inside the last kind int.
  for (std::size_t cut : {std::size_t{3}, std::size_t{8}, std::size_t{20}, full.size() - 1}) {
    broken.emplace_back(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
  }
  // A count far beyond what the data holds must not be taken as a size to allocate.
  auto hugeCount = full;
  tessarine::test::PutLe(hugeCount, 4, 0x7FFFFFFF, 4);
  broken.push_back(hugeCount);
  for (const auto& bytes : broken) {
    SCOPED_TRACE(bytes.size());
    // The map starts with just the Arial entry, so a partial load would show up as a changed size
    // or a changed first entry.
    ExcelFontMapArray map = TwoEntries();
    map.m_entries.pop_back();
    // The test requires that Load changes nothing unless every entry reads in full.
    EXPECT_EQ(Load(map, bytes), CArchiveException::endOfFile);
    ASSERT_EQ(map.m_entries.size(), 1u);
    EXPECT_EQ(map.m_entries[0].m_excelFont, L"Arial");
  }
}

TEST(FontMapArchive, NegativeCountIsRefused) {
  auto bytes = TwoEntriesBytes();
  // Read as a signed int, 0xFFFFFFFF is -1, which must give badIndex rather than an end-of-file
  // error, with the entries left intact.
  tessarine::test::PutLe(bytes, 4, 0xFFFFFFFF, 4);
  ExcelFontMapArray map = TwoEntries();
  EXPECT_EQ(Load(map, bytes), CArchiveException::badIndex);
  EXPECT_TRUE(SameEntries(map, TwoEntries()));
}

}  // namespace
