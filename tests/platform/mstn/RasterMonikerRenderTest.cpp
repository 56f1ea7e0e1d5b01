// A raster attached by a relative Windows path (".\images\p.png", as attachments beside the design
// file are stored) is found and embedded when the model is rendered.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DgnPlatform/DgnSvgRenderer.h"
#include "support/FreshSimHome.h"

namespace tessarine::test {
namespace {

using namespace Bentley;
using namespace Bentley::DgnPlatform;

TEST(RasterMonikerRender, RelativeWindowsPathsStartAtTheDesignFile) {
  const std::filesystem::path folder = SimHome() / "moniker";
  std::filesystem::create_directories(folder / "images");
  std::ofstream(folder / "images" / "pixel.png", std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8);
  DgnFile file{(folder / "render.dgn").wstring().c_str()};
  RasterAttachmentData raster;
  raster.fileMoniker = L".\\images\\pixel.png";
  raster.extent = DPoint2d::From(10, 10);
  file.GetDefaultModel()->AddRaster(raster);
  std::string svg;
  WString error;
  ASSERT_EQ(DgnSvgRenderer::RenderModel(file, *file.GetDefaultModel(), svg, error), SUCCESS);
  EXPECT_NE(svg.find("href=\"data:image/png;base64,iVBORw0KGgo=\""), std::string::npos) << svg;
}

}  // namespace
}  // namespace tessarine::test
