/*
 * Checks memory streams and the global memory blocks behind them: growth on write, reads that stop
 * at the end, seeking, zero-filled gaps and truncation. It also covers a caller-supplied block,
 * clones with their own position, CopyTo and block locking. ReadAll rewinds before reading, so it
 * also moves the stream's position.
 */
#include <gtest/gtest.h>
#include <objbase.h>

#include <cstring>
#include <string>

namespace {

LARGE_INTEGER Offset(LONGLONG value) {
  LARGE_INTEGER offset;
  offset.QuadPart = value;
  return offset;
}

// Rewinds and reads once into 64 bytes, so it sees at most the first 64 bytes and leaves the
// position just after what it read.
std::string ReadAll(IStream* stream) {
  stream->Seek(Offset(0), STREAM_SEEK_SET, nullptr);
  char buffer[64];
  ULONG read = 0;
  EXPECT_EQ(stream->Read(buffer, sizeof buffer, &read), S_OK);
  return std::string(buffer, read);
}

TEST(ComStreamTest, WritesGrowTheStreamAndReadsStopAtItsEnd) {
  IStream* stream = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  ULONG written = 0;
  ASSERT_EQ(stream->Write("Tessarine", 9, &written), S_OK);
  EXPECT_EQ(written, 9u);
  ULARGE_INTEGER position;
  // Four back from the end of 9 bytes lands at position 5, so the read gives the last four.
  ASSERT_EQ(stream->Seek(Offset(-4), STREAM_SEEK_END, &position), S_OK);
  EXPECT_EQ(position.QuadPart, 5u);
  char tail[8] = {};
  ULONG read = 0;
  EXPECT_EQ(stream->Read(tail, sizeof tail, &read), S_OK);
  EXPECT_EQ(std::string(tail, read), "rine");
  // At the end, a read still succeeds but returns no bytes.
  EXPECT_EQ(stream->Read(tail, sizeof tail, &read), S_OK);
  EXPECT_EQ(read, 0u);

  STATSTG stat;
  ASSERT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(stat.type, static_cast<DWORD>(STGTY_STREAM));
  EXPECT_EQ(stat.cbSize.QuadPart, 9u);
  // A seek to before the start is refused.
  EXPECT_EQ(stream->Seek(Offset(-1), STREAM_SEEK_SET, nullptr), STG_E_INVALIDFUNCTION);
  stream->Release();
}

TEST(ComStreamTest, WritingPastTheEndLeavesAZeroGap) {
  IStream* stream = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  // Seeking past the end of an empty stream and writing one byte makes the size 4, with the three
  // skipped bytes zero.
  stream->Seek(Offset(3), STREAM_SEEK_SET, nullptr);
  stream->Write("x", 1, nullptr);
  EXPECT_EQ(ReadAll(stream), std::string("\0\0\0x", 4));
  ULARGE_INTEGER size;
  size.QuadPart = 2;
  // SetSize cuts the stream to 2, keeping the first two zero bytes.
  ASSERT_EQ(stream->SetSize(size), S_OK);
  EXPECT_EQ(ReadAll(stream), std::string("\0\0", 2));
  stream->Release();
}

TEST(ComStreamTest, BlockGivesTheFirstContentsAndReceivesTheWrites) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 5);
  std::memcpy(GlobalLock(block), "image", 5);
  GlobalUnlock(block);
  IStream* stream = nullptr;
  // FALSE leaves the block owned by the caller; the stream reads the block's contents as its
  // start.
  ASSERT_EQ(CreateStreamOnHGlobal(block, FALSE, &stream), S_OK);
  EXPECT_EQ(ReadAll(stream), "image");
  // ReadAll left the position at 5, the end, so this write appends and the size becomes 5 + 6 =
  // 11.
  stream->Write(" bytes", 6, nullptr);
  HGLOBAL current = nullptr;
  // Growing may move or replace the block, so the current handle is fetched and used from here on
  // instead of block.
  ASSERT_EQ(GetHGlobalFromStream(stream, &current), S_OK);
  EXPECT_EQ(GlobalSize(current), 11u);
  stream->Release();
  // Not freed with the stream: the caller still owns the block.
  EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(current)), 11), "image bytes");
  GlobalUnlock(current);
  GlobalFree(current);
}

TEST(ComStreamTest, CloneSharesTheBytesWithItsOwnPosition) {
  IStream* stream = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  stream->Write("abc", 3, nullptr);
  IStream* clone = nullptr;
  // The clone starts at the original's position, 3, so the write below appends.
  ASSERT_EQ(stream->Clone(&clone), S_OK);
  stream->Release();  // the clone keeps the bytes alive
  clone->Write("d", 1, nullptr);
  EXPECT_EQ(ReadAll(clone), "abcd");

  IStream* copy = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &copy), S_OK);
  clone->Seek(Offset(1), STREAM_SEEK_SET, nullptr);
  ULARGE_INTEGER count, read, written;
  count.QuadPart = 100;
  // From position 1 only 3 of the 4 bytes remain, so the count of 100 is cut to 3.
  ASSERT_EQ(clone->CopyTo(copy, count, &read, &written), S_OK);
  EXPECT_EQ(read.QuadPart, 3u);
  EXPECT_EQ(written.QuadPart, 3u);
  EXPECT_EQ(ReadAll(copy), "bcd");
  copy->Release();
  clone->Release();
}

TEST(ComStreamTest, GlobalBlocksKeepTheirSizeAndLocks) {
  // GHND asks for a movable, zero-filled block, which the check of all four bytes relies on.
  HGLOBAL block = GlobalAlloc(GHND, 4);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 4u);
  const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(block));
  EXPECT_EQ(bytes[0] | bytes[1] | bytes[2] | bytes[3], 0);
  // Locking again returns the same address and raises the lock count.
  EXPECT_EQ(GlobalLock(block), bytes);
  // The first unlock leaves one lock and returns TRUE; the second brings the count to zero and
  // returns FALSE.
  EXPECT_TRUE(GlobalUnlock(block));
  EXPECT_FALSE(GlobalUnlock(block));
  block = GlobalReAlloc(block, 8, GMEM_MOVEABLE | GMEM_ZEROINIT);
  EXPECT_EQ(GlobalSize(block), 8u);
  EXPECT_EQ(static_cast<const BYTE*>(block)[7], 0);
  // GlobalFree returns null on success.
  EXPECT_EQ(GlobalFree(block), nullptr);
}

}  // namespace
