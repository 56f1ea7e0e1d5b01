#pragma once
// A small RGB raster that encodes itself as PNG.

#include <cstdint>
#include <vector>

namespace excelsim::detail {

class RgbImage {
 public:
  RgbImage(long width, long height, std::uint32_t fill);
  long Width() const { return m_width; }
  long Height() const { return m_height; }
  void Set(long x, long y, std::uint32_t rgb);  // 0xRRGGBB; outside points are ignored
  void FillRect(long x0, long y0, long x1, long y1, std::uint32_t rgb);
  void Line(long x0, long y0, long x1, long y1, std::uint32_t rgb);
  std::vector<std::uint8_t> EncodePng() const;

 private:
  long m_width, m_height;
  std::vector<std::uint8_t> m_pixels;  // RGB rows
};

}  // namespace excelsim::detail
