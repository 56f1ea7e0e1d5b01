/*
 * Checks that RenderChartPng produces a well-formed PNG. ReadPng walks the chunk list, verifies
 * each chunk's CRC and the IHDR header, inflates the joined IDAT data with zlib and returns the
 * scanlines. The tests then check the image size and scan the pixels for a series colour.
 * Degenerate sizes and flat data must also give a readable image.
 */
#include <excelsim/ChartImage.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>

namespace excelsim {
namespace {

// Reads four bytes most significant first, as PNG stores lengths, sizes and CRCs; bytes at through
// at + 3 must exist.
std::uint32_t BigEndian(const std::vector<std::uint8_t>& b, size_t at) {
  return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) |
         b[at + 3];
}

// Walks the chunks, checking each CRC, and returns the inflated image rows.
std::vector<std::uint8_t> ReadPng(const std::vector<std::uint8_t>& png, std::uint32_t& width,
                                  std::uint32_t& height) {
  const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), png.begin()));
  std::vector<std::uint8_t> packed;
  // Each chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so a chunk takes 12 +
  // length bytes; the loop stops once fewer than 12 bytes remain.
  for (size_t at = 8; at + 12 <= png.size();) {
    std::uint32_t length = BigEndian(png, at);
    std::string type(png.begin() + at + 4, png.begin() + at + 8);
    // The CRC covers the type and the data, which is length + 4 bytes starting at the type.
    EXPECT_EQ(crc32(0, png.data() + at + 4, length + 4), BigEndian(png, at + 8 + length)) << type;
    if (type == "IHDR") {
      width = BigEndian(png, at + 8);
      height = BigEndian(png, at + 12);
      // Bit depth 8 with colour type 2 means 3 bytes per pixel and no alpha, which the buffer size
      // below relies on.
      EXPECT_EQ(png[at + 16], 8);  // bit depth
      EXPECT_EQ(png[at + 17], 2);  // RGB
    }
    // IDAT data may be split across several chunks and forms one zlib stream only when joined in
    // order.
    if (type == "IDAT") packed.insert(packed.end(), png.begin() + at + 8, png.begin() + at + 8 + length);
    at += 12 + length;
  }
  // Each scanline is one filter byte followed by width * 3 colour bytes; for 120 x 80 that is 361
  // * 80 = 28880 bytes. The filter bytes are left in the returned rows.
  std::vector<std::uint8_t> raw((width * 3 + 1) * height);
  uLongf size = raw.size();
  // uncompress is given the exact expected size, and the check below requires the stream to fill
  // it completely.
  EXPECT_EQ(uncompress(raw.data(), &size, packed.data(), packed.size()), Z_OK);
  EXPECT_EQ(size, raw.size());
  return raw;
}

TEST(ChartImage, IsAValidPngOfTheChartsSize) {
  // Two series, one of them with a negative value, so the renderer must place bars on both sides
  // of zero.
  Chart chart{L"barChart", L"", {{L"Sales", {1, 4, 2}}, {L"Costs", {2, -1, 3}}}};
  std::uint32_t width = 0, height = 0;
  auto raw = ReadPng(RenderChartPng(chart, 120, 80), width, height);
  EXPECT_EQ(width, 120u);
  EXPECT_EQ(height, 80u);
  // Bars in the first series' colour appear somewhere in the picture.
  bool blue = false;
  for (size_t y = 0; y < height; ++y)
    for (size_t x = 0; x < width; ++x) {
      // Skips the row's leading filter byte; for x = 2, y = 1 at width 120 this reads bytes 361 +
      // 1 + 6 = 368 onward.
      const std::uint8_t* p = &raw[y * (width * 3 + 1) + 1 + x * 3];
      blue = blue || (p[0] == 0x44 && p[1] == 0x72 && p[2] == 0xC4);
    }
  EXPECT_TRUE(blue);
}

TEST(ChartImage, EmptyOrDegenerateChartsStillGiveAPicture) {
  std::uint32_t width = 0, height = 0;
  // A zero width and a negative height are both expected to come back as a 1 x 1 image.
  ReadPng(RenderChartPng(Chart{}, 0, -5), width, height);
  EXPECT_EQ(width, 1u);
  EXPECT_EQ(height, 1u);
  // Equal values give the line chart a value range of zero, and the image must still decode at the
  // requested size.
  ReadPng(RenderChartPng(Chart{L"lineChart", L"", {{L"flat", {2, 2, 2}}}}, 10, 10), width, height);
  EXPECT_EQ(width, 10u);
}

}  // namespace
}  // namespace excelsim
