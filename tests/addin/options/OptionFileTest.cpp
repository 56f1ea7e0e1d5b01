/*
 * Tests ReadOptionFile and WriteOptionFile, both on in-memory files and on disk. The expected
 * bytes come from SampleHeader and SampleBody, which are built with OptionBytes rather than with
 * the archive class. WrittenBytes writes a record into a CMemFile, and ReadBytes reads one back
 * through a BytesFile over a byte vector. The reading tests cover version handling, how the header
 * is matched, and the result for each kind of refused file, which must leave the caller's record
 * as it was. The disk tests check that an existing file is replaced whole and that a failed write
 * keeps the earlier file.
 */
#include "addin/options/OptionFile.h"

#include "ArchiveBytes.h"
#include "SampleOptions.h"
#include "support/FileSizeLimit.h"
#include "support/FreshSimHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

namespace {

// A whole version 4 file: the header carrying version 4, followed by the body laid out for version
// 4.
std::vector<BYTE> SampleFile() {
  return SampleHeader(4).Append(SampleBody(4).Bytes()).Bytes();
}

// A write that reports anything but Ok marks the test as failed without stopping it. Whatever the
// file holds is still returned.
std::vector<BYTE> WrittenBytes(const CTableOptions& options) {
  CMemFile file;
  EXPECT_EQ(WriteOptionFile(file, options), OptionFileResult::Ok);
  return FileBytes(file);
}

OptionFileResult ReadBytes(const std::vector<BYTE>& bytes, CTableOptions& options) {
  BytesFile file(bytes);
  return ReadOptionFile(file, options);
}

// Reads in binary mode so that no bytes are translated. A file that cannot be opened yields an
// empty vector, because the stream iterator then starts at its end.
std::vector<BYTE> ReadDiskFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A record that no file in these tests holds, to see that a refused file changes nothing.
CTableOptions Untouched() {
  CTableOptions options;
  // BorderLevel and LineClrOpt get values that no sample holds. Any partial read would therefore
  // show up when StoredBody is compared.
  options.BorderLevel = L"untouched";
  options.LineClrOpt = 9;
  return options;
}

TEST(OptionFileWriting, WritesTheHeaderAndEveryItemByteForByte) {
  EXPECT_EQ(WrittenBytes(SampleOptions()), SampleFile());
}

TEST(OptionFileWriting, AFreshRecordWritesEmptyTextsAsFourBytes) {
  const std::vector<BYTE> bytes = WrittenBytes(CTableOptions());
  const std::vector<BYTE> header = SampleHeader(4).Bytes();
  // At least the header plus one four-byte item must be written, or the slice taken below would
  // run past the end.
  ASSERT_GT(bytes.size(), header.size() + 4);
  EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
  const std::vector<BYTE> firstItem(bytes.begin() + header.size(), bytes.begin() + header.size() + 4);
  // An empty text is written as the three marker bytes FF FE FF and a length byte of 0.
  EXPECT_EQ(firstItem, (std::vector<BYTE>{0xFF, 0xFE, 0xFF, 0x00}));
}

TEST(OptionFileWriting, ALongTextTakesTheSixteenBitLength) {
  CTableOptions options;
  options.FontSizes = std::wstring(300, L'x');
  const std::vector<BYTE> bytes = WrittenBytes(options);
  // 300 units is 0x012C. The length therefore goes as the escape byte FF followed by 2C 01 in
  // little-endian order.
  const std::vector<BYTE> expectedTail = OptionBytes().Raw({0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01}).Bytes();
  // The test takes FontSizes to be the last item written. Its 300 units take 600 bytes at the end,
  // and the marker and length start six bytes before those.
  const size_t tailStart = bytes.size() - 600 - expectedTail.size();
  EXPECT_TRUE(std::equal(expectedTail.begin(), expectedTail.end(), bytes.begin() + tailStart));
  CTableOptions read;
  ASSERT_EQ(ReadBytes(bytes, read), OptionFileResult::Ok);
  EXPECT_EQ(read.FontSizes, options.FontSizes);
}

TEST(OptionFileReading, ReadsTheSampleAndWritesTheSameBytesAgain) {
  CTableOptions read = Untouched();
  ASSERT_EQ(ReadBytes(SampleFile(), read), OptionFileResult::Ok);
  EXPECT_EQ(read.Version, 4);
  // Reading the sample and writing it again must reproduce every byte.
  EXPECT_EQ(WrittenBytes(read), SampleFile());
}

TEST(OptionFileReading, OlderVersionsLoadAndAreWrittenBackAsVersionFour) {
  CTableOptions read;
  ASSERT_EQ(ReadBytes(SampleHeader(0).Append(SampleBody(0).Bytes()).Bytes(), read), OptionFileResult::Ok);
  EXPECT_EQ(read.Version, 0);
  EXPECT_EQ(read.ThickColorIndex, 13);
  EXPECT_EQ(read.RotationDegree, 0.0);
  EXPECT_EQ(read.DefaultTextWeight, -1);
  // A file read as version 0 still starts with the version 4 header when it is written back.
  const std::vector<BYTE> rewritten = WrittenBytes(read);
  const std::vector<BYTE> header = SampleHeader(4).Bytes();
  EXPECT_TRUE(std::equal(header.begin(), header.end(), rewritten.begin()));
}

TEST(OptionFileReading, ANegativeVersionReadsLikeVersionZero) {
  CTableOptions read;
  // A header version of -3 is accepted, and the body is read with the version 0 layout.
  ASSERT_EQ(ReadBytes(SampleHeader(-3).Append(SampleBody(0).Bytes()).Bytes(), read), OptionFileResult::Ok);
  EXPECT_EQ(read.TextLevel, L"Texts");
  EXPECT_EQ(read.ImportPicture, 1);
}

TEST(OptionFileReading, TheHeaderIsComparedWithoutCase) {
  OptionBytes file;
  // The header name differs only in case from the expected one. Version 3 is paired with a version
  // 3 body.
  file.Text(u"TESSARINE ms OPTIONS").Int(3).Append(SampleBody(3).Bytes());
  CTableOptions read;
  ASSERT_EQ(ReadBytes(file.Bytes(), read), OptionFileResult::Ok);
  EXPECT_EQ(read.PatternLevel, L"Hatch");
}

TEST(OptionFileReading, AnEightBitHeaderIsAccepted) {
  OptionBytes file;
  // A one-byte length of 20 followed by 20 eight-bit characters, without the FF FE FF marker that
  // Text writes.
  file.Raw({20});
  for (char c : std::string("Tessarine MS Options")) file.Raw({static_cast<BYTE>(c)});
  file.Int(4).Append(SampleBody(4).Bytes());
  CTableOptions read;
  EXPECT_EQ(ReadBytes(file.Bytes(), read), OptionFileResult::Ok);
}

TEST(OptionFileReading, BytesAfterTheLastItemAreIgnored) {
  std::vector<BYTE> bytes = SampleFile();
  // Three extra bytes after a complete file do not make the read fail.
  bytes.insert(bytes.end(), {1, 2, 3});
  CTableOptions read;
  EXPECT_EQ(ReadBytes(bytes, read), OptionFileResult::Ok);
}

// Every refused file leaves the caller's record exactly as it was.
TEST(OptionFileReading, RefusedFilesChangeNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // WriteOptionFile writes an infinite rotation and a NaN scale without complaint. These records
  // yield the bytes that the reader must refuse as BadNumber.
  CTableOptions infinite = SampleOptions();
  infinite.RotationDegree = std::numeric_limits<double>::infinity();
  CTableOptions notANumber = SampleOptions();
  notANumber.CellExcelPoints = nan;
  std::vector<BYTE> cutInBody = SampleFile();
  // Dropping the last byte cuts the final item of the body.
  cutInBody.pop_back();
  std::vector<BYTE> cutInHeader = SampleHeader(4).Bytes();
  // Dropping two bytes cuts into the version that ends the header.
  cutInHeader.resize(cutInHeader.size() - 2);

  struct Case {
    const char* name;
    std::vector<BYTE> bytes;
    OptionFileResult expected;
  };
  const Case cases[] = {
      {"header lacks its last letter",
       OptionBytes().Text(u"Tessarine MS Option").Int(4).Append(SampleBody(4).Bytes()).Bytes(),
       OptionFileResult::NotOptionFile},
      {"another file's header", OptionBytes().Text(u"Font Map").Int(1).Bytes(),
       OptionFileResult::NotOptionFile},
      {"version 5", SampleHeader(5).Append(SampleBody(4).Bytes()).Bytes(), OptionFileResult::UnknownVersion},
      {"body cut short", cutInBody, OptionFileResult::CutShort},
      {"version 4 header over a version 3 body", SampleHeader(4).Append(SampleBody(3).Bytes()).Bytes(),
       OptionFileResult::CutShort},
      {"header cut short", cutInHeader, OptionFileResult::CutShort},
      {"empty file", {}, OptionFileResult::CutShort},
      {"text length beyond the data",
       OptionBytes().Raw({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}).Bytes(),
       OptionFileResult::CutShort},
      {"infinite rotation", WrittenBytes(infinite), OptionFileResult::BadNumber},
      {"scale not a number", WrittenBytes(notANumber), OptionFileResult::BadNumber},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CTableOptions options = Untouched();
    EXPECT_EQ(ReadBytes(c.bytes, options), c.expected);
    // StoredBody compares every stored item. Version stays 4, the value of a fresh record, so a
    // refused version 5 is never copied in.
    EXPECT_EQ(StoredBody(options), StoredBody(Untouched()));
    EXPECT_EQ(options.Version, 4);
  }
}

class OptionFileOnDisk : public testing::Test {
 protected:
  // Each file lives in the folder that tessarine::test::SimHome returns.
  std::filesystem::path Path(const char* name) const { return tessarine::test::SimHome() / name; }
};

TEST_F(OptionFileOnDisk, WritesAndReadsAFile) {
  const auto path = Path("written.opt");
  ASSERT_EQ(WriteOptionFile(path.wstring(), SampleOptions()), OptionFileResult::Ok);
  // The disk file must match the in-memory writer's output byte for byte.
  EXPECT_EQ(ReadDiskFile(path), SampleFile());
  CTableOptions read;
  ASSERT_EQ(ReadOptionFile(path.wstring(), read), OptionFileResult::Ok);
  EXPECT_EQ(StoredBody(read), StoredBody(SampleOptions()));
}

TEST_F(OptionFileOnDisk, AnExistingFileIsReplacedWhole) {
  const auto path = Path("replaced.opt");
  {
    std::ofstream out(path, std::ios::binary);
    // The 5000-byte file is longer than the sample. A write that only overwrote the start would
    // leave a tail, and the compare below would catch it.
    out << std::string(5000, 'z');
  }
  ASSERT_EQ(WriteOptionFile(path.wstring(), SampleOptions()), OptionFileResult::Ok);
  EXPECT_EQ(ReadDiskFile(path), SampleFile());
}

TEST_F(OptionFileOnDisk, AWriteThatFailsHalfwayKeepsTheEarlierFile) {
  const auto path = Path("earlier.opt");
  const std::vector<BYTE> earlier = SampleFile();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(earlier.data()), static_cast<std::streamsize>(earlier.size()));
  CTableOptions changed = SampleOptions();
  changed.BorderLevel = L"changed";
  // The write runs under a file size limit of 16, so it fails partway. The lambda returns true
  // only if the result is CannotWrite.
  EXPECT_TRUE(tessarine::test::FailsUnderFileSizeLimit(
      16, [&] { return WriteOptionFile(path.wstring(), changed) == OptionFileResult::CannotWrite; }));
  // The earlier bytes survive, and the folder holds just that one file, so no partial or extra
  // file is left behind.
  EXPECT_EQ(ReadDiskFile(path), earlier);
  EXPECT_EQ(
      std::distance(std::filesystem::directory_iterator(Path("")), std::filesystem::directory_iterator()), 1);
}

TEST_F(OptionFileOnDisk, AMissingFileOrFolderIsReported) {
  CTableOptions options = Untouched();
  // A missing file on read and a missing folder on write both give CannotOpen. The failed read
  // leaves the record untouched.
  EXPECT_EQ(ReadOptionFile(Path("missing.opt").wstring(), options), OptionFileResult::CannotOpen);
  EXPECT_EQ(StoredBody(options), StoredBody(Untouched()));
  EXPECT_EQ(WriteOptionFile((Path("no-such-folder") / "x.opt").wstring(), options),
            OptionFileResult::CannotOpen);
}

}  // namespace
