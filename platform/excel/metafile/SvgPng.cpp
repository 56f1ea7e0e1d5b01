/*
 * Draws an SVG document as a PNG: PixelSize bounds the requested size, librsvg reads the document
 * and gives its intrinsic size, cairo scales that size over an image surface of the bounded size,
 * and the surface is encoded into bytes through AppendPng. Every failure gives an empty vector.
 */
#include "SvgPng.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace excelsim {
namespace {

// Enough for a picture as wide as a screen many times over, and far below what an image surface
// can hold.
constexpr long kLargestSide = 4096;

struct Size {
  int width, height;
};

// Sides below 1 count as 1, and the longer side is brought down to kLargestSide with the other in
// proportion: 8192 by 2048 gives a scale of 0.5, so 4096 by 1024.
Size PixelSize(long widthPixels, long heightPixels) {
  const double width = std::max(1L, widthPixels), height = std::max(1L, heightPixels);
  const double scale = std::min(1.0, kLargestSide / std::max(width, height));
  return {std::max(1, static_cast<int>(std::lround(width * scale))),
          std::max(1, static_cast<int>(std::lround(height * scale)))};
}

// `png` is the vector handed to cairo_surface_write_to_png_stream; each piece of the encoding is
// appended.
cairo_status_t AppendPng(void* png, const unsigned char* data, unsigned int length) {
  auto& bytes = *static_cast<std::vector<std::uint8_t>*>(png);
  bytes.insert(bytes.end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<std::uint8_t> SvgPng(const std::string& svg, long widthPixels, long heightPixels) {
  const Size size = PixelSize(widthPixels, heightPixels);
  GError* error = nullptr;
  std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error),
      &g_object_unref);
  if (!handle) {
    g_clear_error(&error);
    return {};
  }
  double width = 0, height = 0;
  // The negated comparisons also refuse NaN, so a document without a positive, finite size is
  // never scaled.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height) || !(width > 0) ||
      !(height > 0) || !std::isfinite(width) || !std::isfinite(height))
    return {};
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height), &cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()), &cairo_destroy);
  // Each axis is scaled on its own, so the document fills the whole surface even when its
  // proportions differ.
  cairo_scale(context.get(), size.width / width, size.height / height);
  const RsvgRectangle viewport{0, 0, width, height};
  const bool drawn = rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error);
  g_clear_error(&error);
  if (!drawn || cairo_status(context.get()) != CAIRO_STATUS_SUCCESS) return {};
  std::vector<std::uint8_t> png;
  if (cairo_surface_write_to_png_stream(surface.get(), AppendPng, &png) != CAIRO_STATUS_SUCCESS) return {};
  return png;
}

}  // namespace excelsim
