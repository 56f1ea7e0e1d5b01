#pragma once
// Small Windows metafiles built record by record, each a picture 100 units wide and 50 high.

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

// EMF: the header, then the records (count of them, end of file included). A described header
// carries its description right after its 88 bytes, where a longer header would have its pixel
// format.
inline std::vector<std::uint8_t> Emf(const std::vector<std::uint8_t>& records, std::uint32_t count,
                                     const std::u16string& description = u"") {
  const auto headerSize = static_cast<std::uint32_t>(88 + 2 * description.size());
  const auto size = static_cast<std::uint32_t>(headerSize + records.size());
  const auto length = static_cast<std::uint32_t>(description.size());
  LittleEndian emf;
  emf.U32s({1, headerSize})                             // EMR_HEADER
      .U32s({0, 0, 99, 49})                             // bounds, device units
      .U32s({0, 0, 2646, 1323})                         // frame, hundredths of a millimetre
      .U32s({0x464D4520, 0x00010000, size, count + 1})  // " EMF", version, bytes, records
      .U16s({2, 0})                                     // handles, reserved
      .U32s({length, length != 0 ? 88u : 0u, 0})        // description, no palette
      .U32s({1024, 768, 271, 203});                     // the reference device: 96 dots an inch
  for (char16_t unit : description) emf.U16(unit);
  emf.Bytes().insert(emf.Bytes().end(), records.begin(), records.end());
  return emf.Bytes();
}

inline void EmfEnd(LittleEndian& records) {
  records.U32s({0x0E, 20, 0, 16, 20});  // EMR_EOF
}

// EMF whose left half is a red rectangle without outline and whose right half is left empty: a red
// solid brush, the stock null pen, the rectangle. A described header carries the application's
// and the picture's names ("Red", "Half").
inline std::vector<std::uint8_t> HalfRedEmf(bool described = false) {
  LittleEndian records;
  records.U32s({0x27, 24, 1, 0 /* BS_SOLID */, kRed, 0});  // EMR_CREATEBRUSHINDIRECT
  records.U32s({0x25, 12, 1});                             // EMR_SELECTOBJECT the brush
  records.U32s({0x25, 12, 0x80000008});                    // EMR_SELECTOBJECT NULL_PEN
  records.U32s({0x2B, 24, 0, 0, 50, 50});                  // EMR_RECTANGLE
  EmfEnd(records);
  return Emf(records.Bytes(), 5, described ? std::u16string(u"Red\0Half\0\0", 10) : u"");
}

// EMF whose texts are given as glyph numbers of the face (ETO_GLYPH_INDEX), as programs that lay
// out their own text write them: a font of that face, then texts of two glyph numbers each, 88
// bytes a text. libemf2svg turns each text back into characters by reading the whole character
// map of the face's font file: for "Noto Sans CJK JP" it writes far past its table, and it takes
// that time for every text.
inline std::vector<std::uint8_t> GlyphNumberEmf(const std::u16string& face, std::uint32_t texts) {
  LittleEndian records;
  records.U32s({0x52, 104, 1});  // EMR_EXTCREATEFONTINDIRECTW
  records.U32s({static_cast<std::uint32_t>(-16), 0, 0, 0, 400})
      .U32s({0x01000000, 0});  // 16 pixels, DEFAULT_CHARSET
  for (std::size_t i = 0; i < 32; ++i) records.U16(i < face.size() ? face[i] : 0);
  records.U32s({0x25, 12, 1});  // EMR_SELECTOBJECT the font
  for (std::uint32_t i = 0; i < texts; ++i) {
    records.U32s({0x54, 88, 0, 0, 99, 49, 1, 0, 0});  // EMR_EXTTEXTOUTW: bounds, GM_COMPATIBLE, no scale
    records.U32s({10, 30, 2, 76, 0x10});              // reference point, 2 glyphs at 76, ETO_GLYPH_INDEX
    records.U32s({0, 0, 0, 0, 80});                   // no clipping rectangle, advances at 80
    records.U16s({36, 68}).U32s({9, 9});              // the glyph numbers, their advances
  }
  EmfEnd(records);
  return Emf(records.Bytes(), 3 + texts);
}

// WMF: the placeable header (Aldus) with the frame 100 by 50 units from (frameLeft, frameTop) at 96
// units an inch, the metafile header (objects, the largest record in words), then the records.
inline std::vector<std::uint8_t> PlaceableWmf(const std::vector<std::uint8_t>& records,
                                              std::int16_t frameLeft, std::int16_t frameTop,
                                              std::uint16_t objects, std::uint32_t largestRecord) {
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
  const auto words = static_cast<std::uint32_t>(9 + records.size() / 2);
  wmf.U16s({1, 9, 0x0300}).U32(words).U16(objects).U32(largestRecord).U16(0);  // META_HEADER
  wmf.Bytes().insert(wmf.Bytes().end(), records.begin(), records.end());
  return wmf.Bytes();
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
  return PlaceableWmf(records.Bytes(), frameLeft, frameTop, 2, 12);
}

// Colours that none of SVG's named colours is (COLORREF 0x00BBGGRR).
constexpr std::uint32_t kPaleBlue = 0x00FFDDBF;   // #bfddff
constexpr std::uint32_t kPalePink = 0x00BFBFFF;   // #ffbfbf
constexpr std::uint32_t kSlateBlue = 0x00BD814F;  // #4f81bd
constexpr std::uint32_t kBrickRed = 0x004D50C0;   // #c0504d

// WMF in colours of its own, in a window over its frame: the left quarter pale blue and the next
// pale pink (brushes, without outline), a line 10 units wide in slate blue down x = 62 (a pen), and
// "II" 40 units high in brick red from x = 75 (the text colour).
inline std::vector<std::uint8_t> OwnColoursWmf() {
  LittleEndian records;
  records.U32(5).U16s({0x020B, 0, 0});                                    // META_SETWINDOWORG y, x
  records.U32(5).U16s({0x020C, 50, 100});                                 // META_SETWINDOWEXT y, x
  records.U32(8).U16s({0x02FA, 5 /* PS_NULL */, 0, 0}).U32(0);            // META_CREATEPENINDIRECT: object 0
  records.U32(4).U16s({0x012D, 0});                                       // META_SELECTOBJECT
  records.U32(7).U16s({0x02FC, 0 /* BS_SOLID */}).U32(kPaleBlue).U16(0);  // META_CREATEBRUSHINDIRECT: 1
  records.U32(4).U16s({0x012D, 1});
  records.U32(12).U16s({0x0324, 4, 0, 0, 25, 0, 25, 50, 0, 50});  // META_POLYGON
  records.U32(7).U16s({0x02FC, 0}).U32(kPalePink).U16(0);         // object 2
  records.U32(4).U16s({0x012D, 2});
  records.U32(12).U16s({0x0324, 4, 25, 0, 50, 0, 50, 50, 25, 50});
  records.U32(8).U16s({0x02FA, 0 /* PS_SOLID */, 10, 0}).U32(kSlateBlue);  // object 3
  records.U32(4).U16s({0x012D, 3});
  records.U32(5).U16s({0x0214, 5, 62});   // META_MOVETO y, x
  records.U32(5).U16s({0x0213, 45, 62});  // META_LINETO y, x
  // META_CREATEFONTINDIRECT: 40 units high, normal weight, then the face: object 4.
  records.U32(28).U16s({0x02FB, 40, 0, 0, 0, 400, 0, 0, 0, 0});
  const std::string face = std::string("Arial") + std::string(27, '\0');
  for (char unit : face) records.Bytes().push_back(static_cast<std::uint8_t>(unit));
  records.U32(4).U16s({0x012D, 4});
  records.U32(5).U16(0x0209).U32(kBrickRed);  // META_SETTEXTCOLOR
  records.U32(4).U16s({0x0102, 1});           // META_SETBKMODE TRANSPARENT
  records.U32(7)
      .U16s({0x0521, 2})
      .U16(static_cast<std::uint16_t>('I' | 'I' << 8))
      .U16s({5, 75});     // META_TEXTOUT y, x
  records.U32(3).U16(0);  // META_EOF
  return PlaceableWmf(records.Bytes(), 0, 0, 5, 28);
}

}  // namespace tessarine::test
