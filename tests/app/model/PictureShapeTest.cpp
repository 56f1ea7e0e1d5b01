/*
 * Checks how CPictureShape attaches its image as a raster in the active model. It covers whether
 * the import mask lets a picture or chart through, the relative path and placement written into
 * the attachment, turning and scaling with the table, and the inputs that attach nothing. Each
 * test writes a small SVG file near the design file, calls AttachRaster through Attach at the
 * point 100, 200, then reads the model's raster list and the transcript.
 */
#include "DrawFixture.h"
#include "app/model/drawing/Geometry.h"
#include "app/model/shapes/PictureShape.h"
#include "support/FreshSimHome.h"

#include <standin/Transcript.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace tessarine::test {
namespace {

using Bentley::DPoint3d;

class Pictures : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    standin::TranscriptClear();
  }
  static std::wstring WriteImage(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>";
    return path.wstring();
  }
  // The design file's folder, where relative raster paths start.
  static std::filesystem::path DesignFolder() {
    return std::filesystem::path(
               std::wstring(Bentley::MstnPlatform::ISessionMgr::GetActiveDgnFile()->GetFileName()))
        .parent_path();
  }
  int Attach(CPictureShape& picture, const Bentley::RotMatrix& rotation = Bentley::RotMatrix{},
             Bentley::DVec3d scale = Bentley::DVec3d::From(1, 1, 1)) {
    // Every attachment here uses this point, the logical name 1A2B_0 and the fixture's m_cell.
    return picture.AttachRaster(DPoint3d::From(Uors(100), Uors(200)), L"1A2B_0", rotation, scale, m_cell);
  }
  const std::vector<Bentley::DgnPlatform::RasterAttachmentData>& Rasters() {
    return Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelP()->GetRasters();
  }
  bool Said(const std::wstring& text) {
    for (const auto& line : standin::TranscriptLines())
      if (line.find(text) != std::wstring::npos) return true;
    return false;
  }
};

TEST_F(Pictures, TheImportMaskSkipsPicturesOrCharts) {
  const std::wstring path = WriteImage(DesignFolder() / "images" / "p.svg");
  struct Case {
    int mask, kind;
    size_t attached;
  } cases[] = {{0xFF & ~0x20, msoPicture, 0},
               {0xFF & ~0x20, msoChart, 1},
               {0xFF & ~0x40, msoChart, 1},
               {0xFF & ~0x40, msoPicture, 2}};
  // Rasters are not cleared between cases, so the expected counts add up as 0, 1, 1, 2; Attach
  // still returns 1 when the mask skips the picture.
  for (const auto& c : cases) {
    Options().ImportObj = c.mask;
    CPictureShape picture(0, 0, Uors(10), Uors(10), 0, path, c.kind);
    EXPECT_EQ(Attach(picture), 1);
    EXPECT_EQ(Rasters().size(), c.attached);
  }
}

TEST_F(Pictures, AttachedBesideTheDesignFileByARelativePath) {
  CPictureShape picture(Uors(10), Uors(20), Uors(40), Uors(30), 0,
                        WriteImage(DesignFolder() / "images" / "p.svg"), msoPicture);
  ASSERT_EQ(Attach(picture), 1);
  ASSERT_EQ(Rasters().size(), 1u);
  const auto& raster = Rasters()[0];
  // The path is stored relative to the design file's folder, with backslashes.
  EXPECT_EQ(raster.fileMoniker, L".\\images\\p.svg");
  EXPECT_EQ(raster.logicalName, L"1A2B_0");
  EXPECT_TRUE(raster.clipping);
  EXPECT_TRUE(raster.printing);
  // The bottom-left corner of the picture's box, from the placement point.
  EXPECT_DOUBLE_EQ(raster.origin.x, Uors(110));
  // The box's top lies 20 below the point and its height is 30, so its bottom is 50 below 200.
  EXPECT_DOUBLE_EQ(raster.origin.y, Uors(200 - 50));
  EXPECT_DOUBLE_EQ(raster.extent.x, Uors(40));
  EXPECT_DOUBLE_EQ(raster.extent.y, Uors(30));
  EXPECT_TRUE(Said(L"Attaching the image "));
}

TEST_F(Pictures, TurnsAndScalesWithTheTable) {
  CPictureShape picture(Uors(10), 0, Uors(40), Uors(30), 0, WriteImage(DesignFolder() / "p.svg"), msoChart);
  Options().CellDrawingUnits = 2;
  const double alpha = 30 * kPi / 180;
  ASSERT_EQ(
      Attach(picture, Bentley::RotMatrix::FromAxisAndRotationAngle(2, alpha), Bentley::DVec3d::From(1, 3, 1)),
      1);
  const auto& raster = Rasters()[0];
  // The offset to the box's bottom-left corner is scaled by CellDrawingUnits 2 and, in y, by the
  // scale's 3, then turned by 30 degrees. Extents grow the same way: 40 * 2 = 80 and 30 * 2 * 3 =
  // 180.
  const double dx = Uors(10) * 2, dy = -Uors(30) * 2 * 3;
  EXPECT_NEAR(raster.origin.x, Uors(100) + dx * std::cos(alpha) - dy * std::sin(alpha), 1e-6);
  EXPECT_NEAR(raster.origin.y, Uors(200) + dx * std::sin(alpha) + dy * std::cos(alpha), 1e-6);
  EXPECT_DOUBLE_EQ(raster.extent.x, Uors(80));
  EXPECT_DOUBLE_EQ(raster.extent.y, Uors(180));
  EXPECT_NEAR(raster.rotationDegrees, 30, 1e-9);
}

TEST_F(Pictures, NothingToAttachIsAFailure) {
  struct Case {
    const char* name;
    double width;
    std::wstring path;
  } cases[] = {
      {"zero width", 0, WriteImage(DesignFolder() / "z.svg")},
      {"empty path", 10, L""},
      {"missing file", 10, (DesignFolder() / "missing.svg").wstring()},
  };
  // Zero width, an empty path or a missing file each make Attach return 0 and add no raster.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CPictureShape picture(0, 0, Uors(c.width), Uors(10), 0, c.path, msoChart);
    EXPECT_EQ(Attach(picture), 0);
  }
  EXPECT_TRUE(Rasters().empty());
}

}  // namespace
}  // namespace tessarine::test
