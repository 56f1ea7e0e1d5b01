/*
 * Exercises CMemFile over its own growing buffer and over a fixed buffer the caller attaches.
 * Writes, seeks and reads move one shared position, Detach hands the buffer back and empties the
 * file, and growing a fixed buffer throws.
 */
#include <afx.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

TEST(MemFileTest, OwnBufferGrowsAndIsHandedOverOnDetach) {
  // A grow step of 4 bytes is smaller than the 10 bytes written, so the write has to grow the
  // buffer.
  CMemFile file(4);
  const char text[] = "0123456789";
  file.Write(text, 10);
  EXPECT_EQ(file.GetLength(), 10u);
  file.Seek(2, CFile::begin);
  char part[4] = {};
  EXPECT_EQ(file.Read(part, 3), 3u);
  EXPECT_EQ(std::string(part), "234");
  file.SeekToEnd();
  EXPECT_EQ(file.Read(part, 3), 0u);
  BYTE* data = file.Detach();
  EXPECT_EQ(std::memcmp(data, text, 10), 0);
  EXPECT_EQ(file.GetLength(), 0u);
  // The detached buffer now belongs to the test, so the test releases it with free.
  std::free(data);
}

TEST(MemFileTest, AttachedFixedBufferIsReadInPlaceAndCannotGrow) {
  BYTE buffer[4] = {1, 2, 3, 4};
  CMemFile file(buffer, 4);
  EXPECT_EQ(file.GetLength(), 4u);
  BYTE got[8] = {};
  EXPECT_EQ(file.Read(got, 8), 4u);
  EXPECT_EQ(got[3], 4);
  file.SeekToBegin();
  const BYTE nine = 9;
  file.Write(&nine, 1);
  EXPECT_EQ(buffer[0], 9);
  file.SeekToEnd();
  try {
    file.Write(&nine, 1);
    ADD_FAILURE() << "no exception";
  } catch (CMemoryException* e) {
    e->Delete();
  }
  EXPECT_EQ(file.Detach(), buffer);
}

TEST(MemFileTest, WritingAfterASeekPastTheEndZeroFillsTheGap) {
  CMemFile file;
  const BYTE one = 1;
  file.Seek(3, CFile::begin);
  file.Write(&one, 1);
  BYTE* data = file.Detach();
  EXPECT_EQ(data[0] + data[1] + data[2], 0);
  EXPECT_EQ(data[3], 1);
  std::free(data);
}

}  // namespace
