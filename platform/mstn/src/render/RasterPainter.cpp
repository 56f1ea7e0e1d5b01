// Raster attachments: the image stretched over the attachment's rectangle (origin at its
// bottom-left corner, turned about it), embedded in the picture when the file can be read, and a
// frame around it.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <standin/SimHome.h>
#include "io/TextCodec.h"
#include "render/Painters.h"

namespace tsim::mstn::render {

namespace {

struct Corners {
  DPoint3d bottomLeft, bottomRight, topRight, topLeft;
};

// The corners are the rectangle's, turned about the origin by the rotation. For a 10 by 5 extent
// at 90 degrees (c = 0, s = 1), bottomRight is (o.x, o.y + 10) and topRight is (o.x - 5, o.y +
// 10).
Corners CornersOf(RasterAttachmentData const& raster) {
  double angle = raster.rotationDegrees * M_PI / 180;
  double c = std::cos(angle), s = std::sin(angle);
  DPoint3d o = raster.origin;
  double w = raster.extent.x, h = raster.extent.y;
  auto at = [&](double x, double y) { return DPoint3d::From(o.x + x * c - y * s, o.y + x * s + y * c, o.z); };
  return Corners{at(0, 0), at(w, 0), at(w, h), at(0, h)};
}

// The extension is lowercased first, so ".PNG" and ".png" both match; any other extension gives an
// empty type, which DataUri takes as unshowable.
std::string MimeType(std::filesystem::path const& path) {
  std::string extension = path.extension().string();
  for (char& ch : extension) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (extension == ".png") return "image/png";
  if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
  if (extension == ".gif") return "image/gif";
  if (extension == ".bmp") return "image/bmp";
  if (extension == ".svg") return "image/svg+xml";
  return "";
}

// The image as a data URI; empty when the file cannot be read or is of a kind a viewer cannot show.
std::string DataUri(std::filesystem::path const& path) {
  std::string mime = MimeType(path);
  std::ifstream in(path, std::ios::binary);
  // A file of an unknown kind is never opened for reading, and an unreadable one gives no URI, so
  // the placeholder is drawn instead.
  if (mime.empty() || !in) return "";
  std::vector<byte> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // An empty file also falls back to the placeholder rather than embedding a data URI with no
  // image.
  if (data.empty()) return "";
  return "data:" + mime + ";base64," + io::ToBase64(data);
}

}  // namespace

// All four corners are added because a turned rectangle's range depends on every corner, not only
// the origin and the far one.
void AddRasterBounds(Bounds& bounds, RasterAttachmentData const& raster) {
  Corners corners = CornersOf(raster);
  for (DPoint3d const& corner : {corners.bottomLeft, corners.bottomRight, corners.topRight, corners.topLeft})
    bounds.Add(corner);
}

void PaintRaster(SvgCanvas& canvas, RasterAttachmentData const& raster, std::filesystem::path const& folder) {
  Corners corners = CornersOf(raster);
  DPoint2d topLeft = canvas.ToPixel(corners.topLeft), topRight = canvas.ToPixel(corners.topRight);
  DPoint2d bottomLeft = canvas.ToPixel(corners.bottomLeft), bottomRight = canvas.ToPixel(corners.bottomRight);
  // The frame runs round the rectangle from top-left, so the closing edge returns from
  // bottom-left.
  std::string frame = SvgCanvas::Points({topLeft, topRight, bottomRight, bottomLeft});

  // Monikers are Windows paths: backslashes separate folders, as the raster attachment reads them.
  std::filesystem::path path = standin::NativePath(raster.fileMoniker);
  // A relative moniker is taken from `folder`; an absolute one is used as it stands.
  if (path.is_relative()) path = folder / path;
  std::string uri = DataUri(path);
  if (!uri.empty()) {
    // The image is a unit square mapped by the matrix: (1, 0) lands on top-right, (0, 1) on
    // bottom-left and the origin on top-left, so rotation and mirroring carry over. With top-left
    // (10, 20), top-right (110, 20) and bottom-left (10, 70), the matrix is (100 0 0 50 10 20).
    // preserveAspectRatio none lets the image fill that square.
    canvas.Body() << "<image width=\"1\" height=\"1\" preserveAspectRatio=\"none\" transform=\"matrix("
                  << SvgCanvas::Factor(topRight.x - topLeft.x) << " "
                  << SvgCanvas::Factor(topRight.y - topLeft.y) << " "
                  << SvgCanvas::Factor(bottomLeft.x - topLeft.x) << " "
                  << SvgCanvas::Factor(bottomLeft.y - topLeft.y) << " " << SvgCanvas::Number(topLeft.x) << " "
                  << SvgCanvas::Number(topLeft.y) << ")\" href=\"" << uri << "\"/>\n";
  } else {
    // Without an image, the diagonals are crossed and the moniker is written unrotated at their
    // crossing.
    canvas.Body() << "<polyline points=\"" << SvgCanvas::Points({topLeft, bottomRight})
                  << "\" stroke=\"#808080\"/>\n"
                  << "<polyline points=\"" << SvgCanvas::Points({bottomLeft, topRight})
                  << "\" stroke=\"#808080\"/>\n"
                  << "<text x=\"" << SvgCanvas::Number((topLeft.x + bottomRight.x) / 2) << "\" y=\""
                  << SvgCanvas::Number((topLeft.y + bottomRight.y) / 2)
                  << "\" font-family=\"sans-serif\" font-size=\"12\" text-anchor=\"middle\" fill=\"#404040\">"
                  << SvgCanvas::Escape(raster.fileMoniker) << "</text>\n";
  }
  // The frame comes last so that it lies over the image or the placeholder, with the logical name
  // as its title.
  canvas.Body() << "<polygon points=\"" << frame << "\" fill=\"none\" stroke=\"#404040\" stroke-width=\"1\">"
                << "<title>" << SvgCanvas::Escape(raster.logicalName) << "</title></polygon>\n";
}

}  // namespace tsim::mstn::render
