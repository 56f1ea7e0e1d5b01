#include <excelsim/MetafileImage.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "support/DecodedPng.h"
#include "support/Metafiles.h"

namespace excelsim {
namespace {

using Decoded = tessarine::test::DecodedPng;
using tessarine::test::GlyphNumberEmf;
using tessarine::test::HalfRedEmf;
using tessarine::test::HalfRedWmf;
using tessarine::test::OwnColoursWmf;
using tessarine::test::WmfWindow;

constexpr std::uint32_t kOpaqueRed = 0xFFFF0000;

// A picture drawn with the whole time of a workbook of its own.
std::vector<std::uint8_t> Render(const std::vector<std::uint8_t>& bytes, MetafileKind kind, long width,
                                 long height) {
  MetafileTime time;
  return RenderMetafilePng(bytes, kind, width, height, time);
}
constexpr std::uint32_t kTransparent = 0;

struct Metafile {
  const char* label;
  std::vector<std::uint8_t> bytes;
  MetafileKind kind;
};

const Metafile kHalfRed[] = {
    {"EMF", HalfRedEmf(), MetafileKind::kEmf},
    {"EMF with a description", HalfRedEmf(true), MetafileKind::kEmf},
    {"WMF", HalfRedWmf(), MetafileKind::kWmf},
    {"WMF whose window lies elsewhere than its frame", HalfRedWmf(20, 10), MetafileKind::kWmf},
    {"WMF that sets no window", HalfRedWmf(-30, 40, WmfWindow::kNone), MetafileKind::kWmf},
    {"WMF whose window turns y upwards", HalfRedWmf(0, 0, WmfWindow::kFlipped), MetafileKind::kWmf},
};

// The picture fills the size asked for, whatever the metafile's own proportions: its left half
// red, its right half see-through.
TEST(MetafileImage, IsDrawnStretchedOverTheSizeAsked) {
  const struct { long width, height; } sizes[] = {{200, 100}, {60, 90}};
  for (const Metafile& metafile : kHalfRed) {
    for (const auto& size : sizes) {
      SCOPED_TRACE(std::string(metafile.label) + " " + std::to_string(size.width) + "x" +
                   std::to_string(size.height));
      const std::vector<std::uint8_t> png = Render(metafile.bytes, metafile.kind, size.width, size.height);
      ASSERT_GT(png.size(), 8u);
      const Decoded picture(png);
      ASSERT_TRUE(picture.Valid());
      EXPECT_EQ(picture.Width(), size.width);
      EXPECT_EQ(picture.Height(), size.height);
      const int y = static_cast<int>(size.height / 2);
      EXPECT_EQ(picture.Pixel(static_cast<int>(size.width / 4), y), kOpaqueRed);
      EXPECT_EQ(picture.Pixel(static_cast<int>(size.width * 3 / 4), y), kTransparent);
    }
  }
}

TEST(MetafileImage, AHugeOrEmptySizeKeepsWithinBounds) {
  const Decoded wide(Render(HalfRedEmf(), MetafileKind::kEmf, 100000, 5000));
  ASSERT_TRUE(wide.Valid());
  EXPECT_EQ(wide.Width(), 4096);
  EXPECT_EQ(wide.Height(), 205);
  const Decoded none(Render(HalfRedWmf(), MetafileKind::kWmf, 0, -3));
  ASSERT_TRUE(none.Valid());
  EXPECT_EQ(none.Width(), 1);
  EXPECT_EQ(none.Height(), 1);
}

TEST(MetafileImage, BytesThatAreNoDrawableMetafileGiveNoPicture) {
  std::vector<std::uint8_t> emfHeaderOnly = HalfRedEmf();
  emfHeaderOnly.resize(60);
  std::vector<std::uint8_t> wmfHeaderOnly = HalfRedWmf();
  wmfHeaderOnly.resize(30);
  // A Macintosh PICT: 512 bytes of file header, then the picture's size and frame.
  std::vector<std::uint8_t> pict(512, 0);
  pict.insert(pict.end(),
              {0x00, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x32, 0x00, 0x64, 0x00, 0x11, 0x02, 0xFF});
  // A header whose largest record is 4 GiB: libwmf would size its record buffer by it.
  std::vector<std::uint8_t> wmfHugeRecord = HalfRedWmf();
  const std::size_t maxRecord = 22 + 12;  // after the placeable header: type, size, version, words, objects
  wmfHugeRecord[maxRecord] = wmfHugeRecord[maxRecord + 1] = wmfHugeRecord[maxRecord + 2] = 0xFF;
  wmfHugeRecord[maxRecord + 3] = 0x7F;
  // A description that starts past the header record, without a length: read to its end, it runs
  // on beyond the file.
  std::vector<std::uint8_t> emfDescriptionOutside = HalfRedEmf();
  emfDescriptionOutside[64] = 0xF0;  // offDescription
  const Metafile cases[] = {
      {"EMF whose description lies outside its header", emfDescriptionOutside, MetafileKind::kEmf},
      {"WMF whose header asks for gigabytes", wmfHugeRecord, MetafileKind::kWmf},
      {"empty EMF", {}, MetafileKind::kEmf},
      {"empty WMF", {}, MetafileKind::kWmf},
      {"EMF cut inside its header", emfHeaderOnly, MetafileKind::kEmf},
      {"WMF cut inside its header", wmfHeaderOnly, MetafileKind::kWmf},
      {"PICT as EMF", pict, MetafileKind::kEmf},
      {"PICT as WMF", pict, MetafileKind::kWmf},
      {"WMF taken for an EMF", HalfRedWmf(), MetafileKind::kEmf},
      {"EMF taken for a WMF", HalfRedEmf(), MetafileKind::kWmf},
  };
  for (const Metafile& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_TRUE(Render(c.bytes, c.kind, 100, 50).empty());
  }
}

// A brush, a pen and a text colour that none of SVG's named colours is are drawn as they are, not
// as the named colour nearest to each.
TEST(MetafileImage, AWmfIsDrawnInItsOwnColours) {
  const Decoded picture(Render(OwnColoursWmf(), MetafileKind::kWmf, 200, 100));
  ASSERT_TRUE(picture.Valid());
  EXPECT_EQ(picture.Pixel(25, 50), 0xFFBFDDFFu);   // the pale blue brush
  EXPECT_EQ(picture.Pixel(75, 50), 0xFFFFBFBFu);   // the pale pink brush
  EXPECT_EQ(picture.Pixel(124, 50), 0xFF4F81BDu);  // the slate blue pen
  EXPECT_TRUE(picture.Holds(0xFFC0504Du, 150, 0, 200, 100)) << "the brick red text";
}

// Pictures made to break the converters: libemf2svg writes past its glyph table for glyph numbers
// in a CJK face, and a second such picture in the same process found fontconfig torn down. Each is
// drawn in a process of its own: the picture is left out, the caller lives on, and a good picture
// drawn after them is whole.
TEST(MetafileImage, APictureThatCrashesItsConverterGivesNoPictureAndHarmsNoOther) {
  const std::vector<std::uint8_t> crashing = GlyphNumberEmf(u"Noto Sans CJK JP", 1);
  EXPECT_TRUE(Render(crashing, MetafileKind::kEmf, 100, 50).empty());
  EXPECT_TRUE(Render(crashing, MetafileKind::kEmf, 100, 50).empty());
  const Decoded after(Render(HalfRedEmf(), MetafileKind::kEmf, 100, 50));
  ASSERT_TRUE(after.Valid());
  EXPECT_EQ(after.Pixel(25, 25), kOpaqueRed);
}

// libemf2svg reads the whole character map of a text's font for every glyph-number text: 5,000 of
// them take many seconds. A drawing that passes its processor time is ended and gives no picture
// (the limit lowered here, so that the test stays short).
TEST(MetafileImage, APictureThatPassesItsProcessorTimeGivesNoPicture) {
  const ChildLimits limits{std::chrono::seconds(1), kMetafileLimits.addressSpace, std::chrono::seconds(120)};
  MetafileTime time(std::chrono::minutes(5), limits);
  EXPECT_TRUE(
      RenderMetafilePng(GlyphNumberEmf(u"DejaVu Sans", 5000), MetafileKind::kEmf, 100, 50, time).empty());
}

// Each picture is drawn within its own bounds, its wall time cut to what its workbook has left;
// once that is spent, no picture is drawn. The times taken are set here, not waited for.
TEST(MetafileImage, EachPictureTakesAtMostTheTimeItsWorkbookHasLeft) {
  using std::chrono::seconds;
  const ChildLimits each{seconds(5), std::size_t{512} << 20, seconds(10)};
  MetafileTime time(seconds(30), each);
  const struct {
    seconds taken;
    std::optional<seconds> nextWallTime;
  } steps[] = {{seconds(0), seconds(10)}, {seconds(10), seconds(10)}, {seconds(15), seconds(5)},
               {seconds(4), seconds(1)},  {seconds(1), std::nullopt}, {seconds(0), std::nullopt}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.taken.count());
    time.Spend(step.taken);
    const std::optional<ChildLimits> next = time.Next();
    ASSERT_EQ(next.has_value(), step.nextWallTime.has_value());
    if (!next) continue;
    EXPECT_EQ(next->wallTime, *step.nextWallTime);
    EXPECT_EQ(next->processorTime, each.processorTime);
    EXPECT_EQ(next->addressSpace, each.addressSpace);
  }
}

}  // namespace
}  // namespace excelsim
