/*
 * Keeps a 24-bit RGB raster in memory, draws points, rectangles and lines into it with clipping,
 * and writes it out as a minimal PNG. The PNG holds unfiltered rows deflated by zlib, wrapped in
 * IHDR, IDAT and IEND chunks that each carry a CRC.
 */
#include "excelsim/PngImage.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace excelsim::detail {

namespace {

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // Most significant byte first, as PNG stores integers: 0x0102 is written as 00 00 01 02.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // The CRC covers the type and the data but not the length, hence the offset taken after the
  // length is written.
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
  PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

RgbImage::RgbImage(long width, long height, std::uint32_t fill)
    : m_width(std::max(1L, width)), m_height(std::max(1L, height)), m_pixels(m_width * m_height * 3) {
  FillRect(0, 0, m_width - 1, m_height - 1, fill);
}

void RgbImage::Set(long x, long y, std::uint32_t rgb) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  // Three bytes per pixel, row-major: at width 10, pixel (2,1) starts at byte (1 × 10 + 2) × 3 =
  // 36.
  std::uint8_t* p = &m_pixels[(y * m_width + x) * 3];
  p[0] = static_cast<std::uint8_t>(rgb >> 16);
  p[1] = static_cast<std::uint8_t>(rgb >> 8);
  p[2] = static_cast<std::uint8_t>(rgb);
}

void RgbImage::FillRect(long x0, long y0, long x1, long y1, std::uint32_t rgb) {
  // Corners may come in either order and are clipped to the image; both edges are inclusive.
  for (long y = std::max(0L, std::min(y0, y1)); y <= std::min(m_height - 1, std::max(y0, y1)); ++y)
    for (long x = std::max(0L, std::min(x0, x1)); x <= std::min(m_width - 1, std::max(x0, x1)); ++x)
      Set(x, y, rgb);
}

void RgbImage::Line(long x0, long y0, long x1, long y1, std::uint32_t rgb) {
  // Integer stepping for any slope or direction. err tracks the drawn points' distance from the
  // ideal line, both endpoints are drawn, and points off the image are dropped by Set.
  long dx = std::labs(x1 - x0), dy = -std::labs(y1 - y0), sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  long err = dx + dy;
  for (;;) {
    Set(x0, y0, rgb);
    if (x0 == x1 && y0 == y1) break;
    long e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

std::vector<std::uint8_t> RgbImage::EncodePng() const {
  std::vector<std::uint8_t> raw;
  // Each row is one filter byte plus three bytes per pixel, so a 2x1 image gives 7 bytes.
  raw.reserve((m_width * 3 + 1) * m_height);
  for (long y = 0; y < m_height; ++y) {
    raw.push_back(0);  // no filter
    raw.insert(raw.end(), m_pixels.begin() + y * m_width * 3, m_pixels.begin() + (y + 1) * m_width * 3);
  }
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(size);
  // compress2 writes a zlib stream, the form IDAT holds, and updates size to the bytes written;
  // the buffer is then trimmed to that.
  compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED);
  packed.resize(size);

  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  PutBigEndian(header, static_cast<std::uint32_t>(m_width));
  PutBigEndian(header, static_cast<std::uint32_t>(m_height));
  // Bit depth 8, colour type 2 (truecolour), then compression, filter and interlace methods all 0.
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no filter, no interlace
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace excelsim::detail
