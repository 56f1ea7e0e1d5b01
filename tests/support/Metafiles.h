#pragma once
// Small Windows metafiles built record by record: a picture 100 units wide and 50 high whose left
// half is a red rectangle without outline and whose right half is left empty.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace tessarine::test {

class LittleEndian {
 public:
  LittleEndian& U16(std::uint16_t value) {
    m_bytes.push_back(static_cast<std::uint8_t>(value));
    m_bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    return *this;
  }
  LittleEndian& U32(std::uint32_t value) { return U16(static_cast<std::uint16_t>(value)).U16(value >> 16); }
  LittleEndian& U32s(std::initializer_list<std::uint32_t> values) {
    for (std::uint32_t value : values) U32(value);
    return *this;
  }
  LittleEndian& U16s(std::initializer_list<std::uint16_t> values) {
    for (std::uint16_t value : values) U16(value);
    return *this;
  }
  std::vector<std::uint8_t>& Bytes() { return m_bytes; }

 private:
  std::vector<std::uint8_t> m_bytes;
};

constexpr std::uint32_t kRed = 0x000000FF;  // COLORREF 0x00BBGGRR

// EMF: header, a red solid brush, the stock null pen, the rectangle, end of file. A described
// header carries the application's and the picture's names ("Red", "Half") right after its 88
// bytes, where a longer header would have its pixel format.
inline std::vector<std::uint8_t> HalfRedEmf(bool described = false) {
  const std::u16string description = described ? std::u16string(u"Red\0Half\0\0", 10) : u"";
  const auto headerSize = static_cast<std::uint32_t>(88 + 2 * description.size());
  const std::uint32_t size = headerSize + 24 + 12 + 12 + 24 + 20;
  const auto length = static_cast<std::uint32_t>(description.size());
  LittleEndian emf;
  emf.U32s({1, headerSize})                       // EMR_HEADER
      .U32s({0, 0, 99, 49})                       // bounds, device units
      .U32s({0, 0, 2646, 1323})                   // frame, hundredths of a millimetre
      .U32s({0x464D4520, 0x00010000, size, 6})    // " EMF", version, bytes, records
      .U16s({2, 0})                               // handles, reserved
      .U32s({length, length != 0 ? 88u : 0u, 0})  // description, no palette
      .U32s({1024, 768, 271, 203});               // the reference device: 96 dots an inch
  for (char16_t unit : description) emf.U16(unit);
  emf.U32s({0x27, 24, 1, 0 /* BS_SOLID */, kRed, 0});  // EMR_CREATEBRUSHINDIRECT
  emf.U32s({0x25, 12, 1});                             // EMR_SELECTOBJECT the brush
  emf.U32s({0x25, 12, 0x80000008});                    // EMR_SELECTOBJECT NULL_PEN
  emf.U32s({0x2B, 24, 0, 0, 50, 50});                  // EMR_RECTANGLE
  emf.U32s({0x0E, 20, 0, 16, 20});                     // EMR_EOF
  return emf.Bytes();
}

// The window a WMF sets for itself, if any.
enum class WmfWindow {
  kNone,     // the frame is the picture
  kUpright,  // origin 0,0, extent 100 by 50
  kFlipped,  // origin 0,50, extent 100 by -50: y grows upwards, as drawing programs write
};

// WMF: the placeable header (Aldus) with the frame 100 by 50 units from (frameLeft, frameTop), the
// metafile header, the window, a red solid brush, a null pen, the square, end of file. Windows
// shows the window over the frame, and the frame alone when the file sets no window.
inline std::vector<std::uint8_t> HalfRedWmf(std::int16_t frameLeft = 0, std::int16_t frameTop = 0,
                                            WmfWindow window = WmfWindow::kUpright) {
  LittleEndian records;
  if (window != WmfWindow::kNone) {
    const bool flipped = window == WmfWindow::kFlipped;
    records.U32(5).U16s({0x020B, static_cast<std::uint16_t>(flipped ? 50 : 0), 0});  // META_SETWINDOWORG y, x
    records.U32(5).U16s(
        {0x020C, static_cast<std::uint16_t>(flipped ? -50 : 50), 100});  // META_SETWINDOWEXT y, x
  }
  records.U32(7).U16s({0x02FC, 0 /* BS_SOLID */}).U32(kRed).U16(0);  // META_CREATEBRUSHINDIRECT
  records.U32(4).U16s({0x012D, 0});                                  // META_SELECTOBJECT the brush
  records.U32(8).U16s({0x02FA, 5 /* PS_NULL */, 0, 0}).U32(0);       // META_CREATEPENINDIRECT
  records.U32(4).U16s({0x012D, 1});                                  // META_SELECTOBJECT the pen
  const std::uint16_t left = static_cast<std::uint16_t>(window != WmfWindow::kNone ? 0 : frameLeft);
  const std::uint16_t top = static_cast<std::uint16_t>(window != WmfWindow::kNone ? 0 : frameTop);
  const auto right = static_cast<std::uint16_t>(left + 50), bottom = static_cast<std::uint16_t>(top + 50);
  // A polygon, not META_RECTANGLE: libwmf's SVG device writes a rectangle in a window that turns y
  // upwards with a negative height, which SVG does not draw.
  records.U32(12).U16s({0x0324, 4, left, top, right, top, right, bottom, left, bottom});  // META_POLYGON
  records.U32(3).U16(0);                                                                  // META_EOF

  LittleEndian wmf;
  const auto x = static_cast<std::uint16_t>(frameLeft), y = static_cast<std::uint16_t>(frameTop);
  wmf.U32(0x9AC6CDD7)
      .U16(0)
      .U16s({x, y, static_cast<std::uint16_t>(x + 100), static_cast<std::uint16_t>(y + 50)});
  wmf.U16(96).U32(0);  // units an inch, reserved
  std::uint16_t checksum = 0;
  for (std::size_t i = 0; i < 20; i += 2)
    checksum ^= static_cast<std::uint16_t>(wmf.Bytes()[i] | wmf.Bytes()[i + 1] << 8);
  wmf.U16(checksum);
  const auto words = static_cast<std::uint32_t>(9 + records.Bytes().size() / 2);
  wmf.U16s({1, 9, 0x0300}).U32(words).U16(2).U32(12).U16(0);  // META_HEADER: 2 objects, largest 12 words
  wmf.Bytes().insert(wmf.Bytes().end(), records.Bytes().begin(), records.Bytes().end());
  return wmf.Bytes();
}

}  // namespace tessarine::test
