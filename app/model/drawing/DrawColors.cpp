/*
 * Maps Excel RGB colours to colour numbers of the active model's colour table. NearestColorIndex
 * reads the 256 entries through mdlColor_elementColorToRGB and searches them. While any
 * NearestColorCache is alive, a shared global keeps the read table and each answer. Constructors
 * and destructors count nesting depth, and only the last destructor discards the table and
 * answers.
 */
#include "app/model/drawing/DrawColors.h"

#include <DgnPlatform/DgnPlatform.h>
#include <Mstn/ISessionMgr.h>
#include <Mstn/MdlApi/mscolor.fdf>

#include <array>
#include <optional>
#include <unordered_map>

using namespace Bentley;
using namespace Bentley::DgnPlatform;

namespace {

constexpr int kColorCount = 256;

struct ColorEntry {
  bool valid = false;
  std::uint32_t r = 0, g = 0, b = 0;
};
using ColorTable = std::array<ColorEntry, kColorCount>;

ColorTable ReadColorTable() {
  ColorTable table;
  DgnModelRefP model = Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelRefP();
  for (int i = 0; i < kColorCount; ++i) {
    RgbColorDef rgb{};
    // Indexes whose lookup fails stay invalid and are never chosen.
    if (mdlColor_elementColorToRGB(&rgb, static_cast<Bentley::UInt32>(i), model) != SUCCESS) continue;
    table[i] = ColorEntry{true, rgb.red, rgb.green, rgb.blue};
  }
  return table;
}

std::uint32_t Nearest(const ColorTable& table, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  const bool grey = r == g && g == b;
  std::optional<std::uint32_t> best;
  std::uint32_t bestDistance = 0;
  for (int i = 0; i < kColorCount; ++i) {
    const ColorEntry& e = table[i];
    if (!e.valid || (e.r == e.g && e.g == e.b) != grey) continue;
    const std::uint32_t dr = r - e.r, dg = g - e.g, db = b - e.b;
    // The distance is squared: (200,0,0) against (255,0,0) gives 3025.
    const std::uint32_t distance = dr * dr + dg * dg + db * db;
    if (!best || distance < bestDistance) {
      best = static_cast<std::uint32_t>(i);
      bestDistance = distance;
    }
  }
  return best.value_or(0);
}

struct CacheState {
  int depth = 0;
  std::optional<ColorTable> table;
  std::unordered_map<std::int32_t, std::uint32_t> answers;
};
CacheState g_colorCache;

}  // namespace

NearestColorCache::NearestColorCache() {
  ++g_colorCache.depth;
}

NearestColorCache::~NearestColorCache() {
  if (--g_colorCache.depth == 0) {
    g_colorCache.table.reset();
    g_colorCache.answers.clear();
  }
}

std::uint32_t NearestColorIndex(std::int32_t rgb) {
  const auto bits = static_cast<std::uint32_t>(rgb);
  const std::uint32_t r = bits & 0xFF, g = (bits >> 8) & 0xFF, b = (bits >> 16) & 0xFF;
  // Pure black and pure white return 0 and 255 without reading the table.
  if (r == 0 && g == 0 && b == 0) return 0;
  if (r == 255 && g == 255 && b == 255) return 255;
  // Without a live cache, every call reads all 256 entries again.
  if (g_colorCache.depth == 0) return Nearest(ReadColorTable(), r, g, b);
  // Answers are keyed by the rgb value exactly as passed.
  if (auto found = g_colorCache.answers.find(rgb); found != g_colorCache.answers.end()) return found->second;
  if (!g_colorCache.table) g_colorCache.table = ReadColorTable();
  const std::uint32_t index = Nearest(*g_colorCache.table, r, g, b);
  g_colorCache.answers.emplace(rgb, index);
  return index;
}

std::uint32_t ColorIndexOption(std::int32_t index) {
  // A negative option becomes a large unsigned value and so draws by level, as does any value of
  // 256 or more.
  return static_cast<std::uint32_t>(index) < 256u ? static_cast<std::uint32_t>(index) : COLOR_BYLEVEL;
}
