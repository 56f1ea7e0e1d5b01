#include <libwmf/api.h>
#include <libwmf/ipa.h>
#include <libwmf/svg.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "MetafileSvg.h"

namespace excelsim {
namespace {

// The colours a drawing call paints with: a fill's, a stroke's.
struct Colours {
  std::optional<wmfRGB> fill, stroke;
};

// libwmf writes the document through a stream of ours, into a string. Its SVG device names every
// colour by the nearest of SVG's named colours (a brush of #bfddff becomes "paleturquoise"), so
// each of its drawing calls is passed through here, and the colours named in the styles the call
// wrote become the colours it paints with: the picture keeps its own.
struct Output {
  std::string svg;
  wmfFunctionReference device{};  // the SVG device's own drawing calls
};

int AppendText(char* text, void* context) {
  static_cast<Output*>(context)->svg.append(text);
  return 0;
}
int ClearText(void* context) {
  static_cast<Output*>(context)->svg.clear();
  return 0;
}

// The style with "PROPERTY:NAME" turned into the colour itself; "none" stays.
std::string InColour(std::string_view style, std::string_view property, const std::optional<wmfRGB>& colour) {
  std::string coloured;
  std::size_t at = 0;
  for (std::size_t found; colour && (found = style.find(property, at)) != std::string_view::npos;) {
    const std::size_t name = found + property.size();
    std::size_t end = name;
    while (end < style.size() && style[end] >= 'a' && style[end] <= 'z') ++end;
    if (end == name || style.substr(name, end - name) == "none") {
      coloured.append(style.substr(at, end - at));
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "#%02x%02x%02x", colour->r, colour->g, colour->b);
      coloured.append(style.substr(at, name - at)).append(hex);
    }
    at = end;
  }
  return coloured.append(style.substr(at));
}

// The styles of the tags written from `from` on, in the colours given. A text's own characters,
// between its tags, stay as they are.
void ColourStyles(std::string& svg, std::size_t from, const Colours& colours) {
  constexpr std::string_view kStyle = "style=\"";
  for (std::size_t tag = svg.find('<', from); tag != std::string::npos; tag = svg.find('<', tag + 1)) {
    const std::size_t close = svg.find('>', tag);
    const std::size_t style = svg.find(kStyle, tag);
    if (style >= close) continue;
    const std::size_t start = style + kStyle.size(), end = svg.find('"', start);
    if (end == std::string::npos) return;
    const std::string coloured =
        InColour(InColour(std::string_view(svg).substr(start, end - start), "fill:", colours.fill),
                 "stroke:", colours.stroke);
    svg.replace(start, end - start, coloured);
  }
}

Output& OutputOf(wmfAPI* api) {
  return *static_cast<Output*>(WMF_SVG_GetData(api)->out->context);
}

// A shape is filled with the brush and outlined with the pen; a text is filled with the text
// colour; a pixel has its own.
template <typename Draw>
Colours ShapeColours(const Draw& draw) {
  Colours colours;
  if (draw.dc && draw.dc->brush) colours.fill = draw.dc->brush->lbColor;
  if (draw.dc && draw.dc->pen) colours.stroke = draw.dc->pen->lopnColor;
  return colours;
}
Colours TextColours(const wmfDrawText_t& text) {
  return text.dc ? Colours{text.dc->textcolor, std::nullopt} : Colours{};
}
Colours PixelColours(const wmfDrawPixel_t& pixel) {
  return {pixel.color, std::nullopt};
}

template <typename Draw, void (*wmfFunctionReference::*kCall)(wmfAPI*, Draw*),
          Colours (*kColours)(const Draw&)>
void InOwnColours(wmfAPI* api, Draw* draw) {
  Output& output = OutputOf(api);
  const std::size_t from = output.svg.size();
  (output.device.*kCall)(api, draw);
  ColourStyles(output.svg, from, kColours(*draw));
}

template <typename Draw, void (*wmfFunctionReference::*kCall)(wmfAPI*, Draw*),
          Colours (*kColours)(const Draw&)>
void PassThrough(wmfFunctionReference& device) {
  if (device.*kCall) device.*kCall = InOwnColours<Draw, kCall, kColours>;
}

// Every call of the SVG device that names a colour is passed through ColourStyles.
void DrawInOwnColours(wmfAPI* api, Output& output) {
  auto& device = *static_cast<wmfFunctionReference*>(api->function_reference);
  output.device = device;
  using F = wmfFunctionReference;
  PassThrough<wmfDrawPixel_t, &F::draw_pixel, PixelColours>(device);
  PassThrough<wmfDrawArc_t, &F::draw_pie, ShapeColours<wmfDrawArc_t>>(device);
  PassThrough<wmfDrawArc_t, &F::draw_chord, ShapeColours<wmfDrawArc_t>>(device);
  PassThrough<wmfDrawArc_t, &F::draw_arc, ShapeColours<wmfDrawArc_t>>(device);
  PassThrough<wmfDrawArc_t, &F::draw_ellipse, ShapeColours<wmfDrawArc_t>>(device);
  PassThrough<wmfDrawLine_t, &F::draw_line, ShapeColours<wmfDrawLine_t>>(device);
  PassThrough<wmfPolyLine_t, &F::poly_line, ShapeColours<wmfPolyLine_t>>(device);
  PassThrough<wmfPolyLine_t, &F::draw_polygon, ShapeColours<wmfPolyLine_t>>(device);
  PassThrough<wmfPolyPoly_t, &F::draw_polypolygon, ShapeColours<wmfPolyPoly_t>>(device);
  PassThrough<wmfDrawRectangle_t, &F::draw_rectangle, ShapeColours<wmfDrawRectangle_t>>(device);
  PassThrough<wmfPolyRectangle_t, &F::region_frame, ShapeColours<wmfPolyRectangle_t>>(device);
  PassThrough<wmfPolyRectangle_t, &F::region_paint, ShapeColours<wmfPolyRectangle_t>>(device);
  PassThrough<wmfDrawText_t, &F::draw_text, TextColours>(device);
}

constexpr std::size_t kPlaceableHeaderSize = 22;
constexpr std::uint16_t kSetWindowOrg = 0x020B;
constexpr std::uint16_t kSetWindowExt = 0x020C;

std::uint16_t U16At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

float SignedAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::int16_t>(U16At(bytes, at));
}

// The window a placeable metafile sets for itself with its first META_SETWINDOWORG and
// META_SETWINDOWEXT records, in logical units.
struct Window {
  std::optional<wmfD_Coord> origin, extent;
};

Window WindowOf(const std::vector<std::uint8_t>& bytes) {
  Window window;
  if (bytes.size() < kPlaceableHeaderSize + 4) return window;
  std::size_t at = kPlaceableHeaderSize + 2 * std::size_t{U16At(bytes, kPlaceableHeaderSize + 2)};
  while (at + 10 <= bytes.size() && !(window.origin && window.extent)) {
    const std::size_t words = U16At(bytes, at) | std::size_t{U16At(bytes, at + 2)} << 16;
    const std::uint16_t function = U16At(bytes, at + 4);
    if (words < 3 || words > (bytes.size() - at) / 2 || function == 0) break;
    std::optional<wmfD_Coord>& point = function == kSetWindowOrg ? window.origin : window.extent;
    if ((function == kSetWindowOrg || function == kSetWindowExt) && words >= 5 && !point)
      point = wmfD_Coord{SignedAt(bytes, at + 8), SignedAt(bytes, at + 6)};
    at += 2 * words;
  }
  return window;
}

// The part of the device plane the picture shows. libwmf takes the drawing's own extent; Windows
// shows a placeable metafile's window (the frame when the file sets no window of its own), margins
// included. libwmf's device units are points from the window origin, at the frame's units an inch,
// turned where the window's extent is negative, whatever its size.
wmfD_Rect PictureArea(wmfAPI* api, const std::vector<std::uint8_t>& bytes, wmfD_Rect drawn) {
  if (!api->File->placeable || !api->File->pmh) return drawn;
  const wmfPlaceableMetaHeader& frame = *api->File->pmh;
  if (frame.Inch == 0) return drawn;
  const Window window = WindowOf(bytes);
  const wmfD_Coord origin = window.origin.value_or(wmfD_Coord{0, 0});
  const wmfD_Coord extent = window.extent.value_or(wmfD_Coord{1, 1});
  wmfD_Coord from{static_cast<float>(frame.Left), static_cast<float>(frame.Top)};
  wmfD_Coord to{static_cast<float>(frame.Right), static_cast<float>(frame.Bottom)};
  if (window.extent && extent.x != 0 && extent.y != 0) {
    from = origin;
    to = {origin.x + extent.x, origin.y + extent.y};
  }
  const float points = 72.0f / frame.Inch;
  const auto device = [&](float logical, float start, float direction) {
    return (logical - start) * points * (direction < 0 ? -1 : 1);
  };
  const float x1 = device(from.x, origin.x, extent.x), x2 = device(to.x, origin.x, extent.x);
  const float y1 = device(from.y, origin.y, extent.y), y2 = device(to.y, origin.y, extent.y);
  if (x1 == x2 || y1 == y2) return drawn;
  return {{std::min(x1, x2), std::min(y1, y2)}, {std::max(x1, x2), std::max(y1, y2)}};
}

// libwmf sizes its buffers by the header's counts, so a damaged header can ask for gigabytes. No
// block of a picture Excel could draw comes near this; libwmf takes a refused block as a picture it
// cannot read.
constexpr std::size_t kLargestBlock = 64u << 20;

void* Allocate(void*, std::size_t size) {
  return size <= kLargestBlock ? std::malloc(size) : nullptr;
}
void* Reallocate(void*, void* block, std::size_t size) {
  return size <= kLargestBlock ? std::realloc(block, size) : nullptr;
}
void Release(void*, void* block) {
  std::free(block);
}

}  // namespace

std::string WmfSvg(std::vector<std::uint8_t> bytes) {
  if (bytes.empty()) return {};
  wmfAPI_Options options{};
  options.function = wmf_svg_function;
  options.malloc = Allocate;
  options.realloc = Reallocate;
  options.free = Release;
  wmfAPI* api = nullptr;
  // Errors go to the caller as results, not to standard error.
  constexpr unsigned long kFlags = WMF_OPT_ALLOC | WMF_OPT_FUNCTION | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
  if (wmf_api_create(&api, kFlags, &options) != wmf_E_None) {
    if (api) wmf_api_destroy(api);
    return {};
  }
  Output output;
  wmfStream stream{&output, AppendText, ClearText};
  DrawInOwnColours(api, output);
  wmf_svg_t* device = WMF_SVG_GetData(api);
  device->out = &stream;
  device->flags |= WMF_SVG_INLINE_IMAGES;
  wmfD_Rect bounds{};
  unsigned int width = 0, height = 0;
  wmf_error_t error = wmf_mem_open(api, bytes.data(), static_cast<long>(bytes.size()));
  if (error == wmf_E_None) error = wmf_scan(api, 0, &bounds);
  if (error == wmf_E_None) error = wmf_display_size(api, &width, &height, 96, 96);
  if (error == wmf_E_None) {
    device->bbox = PictureArea(api, bytes, bounds);
    device->width = width;
    device->height = height;
    error = wmf_play(api, 0, &bounds);
  }
  wmf_api_destroy(api);
  return error == wmf_E_None ? output.svg : std::string();
}

}  // namespace excelsim
