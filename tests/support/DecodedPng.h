/*
 * Decodes PNG bytes into a cairo image surface and reads single pixels from it. Each constructor
 * copies the bytes and then calls Decode. Decode gives cairo the Read callback, which takes the
 * bytes in order from the m_at offset. Pixel and Holds then index rows by the surface's stride.
 */
#pragma once
// A PNG decoded by cairo, so that a test can read its pixels: premultiplied 0xAARRGGBB words.

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace tessarine::test {

class DecodedPng {
 public:
  explicit DecodedPng(const std::vector<std::uint8_t>& png) : m_png(png.begin(), png.end()) { Decode(); }
  explicit DecodedPng(const std::string& png) : m_png(png.begin(), png.end()) { Decode(); }
  // A failed decode still leaves cairo's error surface in place, so this call is false.
  bool Valid() const { return cairo_surface_status(m_surface.get()) == CAIRO_STATUS_SUCCESS; }
  int Width() const { return cairo_image_surface_get_width(m_surface.get()); }
  int Height() const { return cairo_image_surface_get_height(m_surface.get()); }
  std::uint32_t Pixel(int x, int y) const {
    // Flushing makes cairo finish any pending drawing before the raw bytes are read.
    cairo_surface_flush(m_surface.get());
    const unsigned char* row =
        cairo_image_surface_get_data(m_surface.get()) +
        static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(m_surface.get());
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, row + x * 4, 4);
    return pixel;
  }
  // Whether a pixel of the rectangle from (left, top), right and bottom excluded, is this one.
  bool Holds(std::uint32_t pixel, int left, int top, int right, int bottom) const {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (Pixel(x, y) == pixel) return true;
    return false;
  }

 private:
  void Decode() { m_surface.reset(cairo_image_surface_create_from_png_stream(&DecodedPng::Read, this)); }
  static cairo_status_t Read(void* self, unsigned char* data, unsigned int length) {
    auto* decoded = static_cast<DecodedPng*>(self);
    // Subtracting first cannot overflow, because m_at never passes the size; a short read fails
    // the decode.
    if (decoded->m_png.size() - decoded->m_at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, decoded->m_png.data() + decoded->m_at, length);
    decoded->m_at += length;
    return CAIRO_STATUS_SUCCESS;
  }
  std::vector<std::uint8_t> m_png;
  std::size_t m_at = 0;
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> m_surface{nullptr,
                                                                               &cairo_surface_destroy};
};

}  // namespace tessarine::test
