#pragma once
// What an icon holds, for tests and for whatever draws a window: the images of the icon file it
// was made from and the size it shows.
//
// A group icon resource here is the icon file itself, as the resource compiler was given it:
// a header (reserved 0, type 1, count), then 16 bytes a directory entry (width and height, 0 for
// 256; colour count; reserved; planes; bits per pixel; the image's size and its offset in the
// file), then the images (each a bitmap without its file header, or a PNG). Numbers little-endian.

#include <windef.h>

#include <optional>
#include <string>
#include <vector>

namespace standin {

struct IconImage {
  int width = 0;
  int height = 0;
  int bitCount = 0;
  std::vector<unsigned char> bytes;  // as the icon file holds the image
};

struct IconDetails {
  std::wstring module;    // the file of the module it was loaded from
  std::wstring resource;  // "#128" for an integer name, the text otherwise
  int width = 0;          // the size it shows
  int height = 0;
  bool shared = false;
  std::vector<IconImage> images;  // in the file's order
  // The image nearest the size (the first of equals with the most colours).
  const IconImage& ImageFor(int cx, int cy) const;
};

// The icon's details; nothing for a handle that is no icon (or no longer one).
std::optional<IconDetails> DescribeIcon(HICON hIcon);

// The images of an icon file; nothing for bytes that are no icon file (a bad header, no images, an
// image outside the file).
std::optional<std::vector<IconImage>> ReadIconFile(const unsigned char* bytes, std::size_t size);

}  // namespace standin
