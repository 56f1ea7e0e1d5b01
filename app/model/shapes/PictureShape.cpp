/*
 * Places a worksheet picture or chart as a raster attachment in the active model. The constructor
 * stores the box with its top negated. WillAttach and AttachRaster apply the same checks: the
 * import mask, a non-empty path, a size, and an existing file. AttachRaster then opens the file as
 * a raster, positions it from the table's origin, rotation and scale, and adds it to the model.
 */
#include "app/model/shapes/PictureShape.h"

#include "app/model/drawing/Geometry.h"
#include "app/model/options/TessarineSetup.h"
#include "app/session/CurrentSetup.h"

#include <Mstn/ISessionMgr.h>
#include <Mstn/MdlApi/msdefs.h>
#include <shlwapi.h>
#include <winbase.h>
#include <Mstn/MdlApi/msoutput.fdf>
#include <Mstn/MdlApi/msrmatrx.fdf>

#include <cmath>

using namespace Bentley;
using namespace Bentley::DgnPlatform;
using Bentley::MstnPlatform::ISessionMgr;

namespace {

// Bits of the setup's import mask for pictures and charts; other kinds of object are always
// imported.
constexpr std::int32_t kImportPictures = 0x20;
constexpr std::int32_t kImportCharts = 0x40;

// The path from the active design file to the picture, or the full path when there is none.
std::wstring PathFromDesignFile(const std::wstring& path) {
  DgnFileP file = ISessionMgr::GetActiveDgnFile();
  if (file == nullptr) return path;
  // PathRelativePathToW fails when the two paths share no root, such as files on different drives;
  // the full path is then kept.
  wchar_t relative[MAX_PATH] = {};
  if (!PathRelativePathToW(relative, file->GetFileName(), FILE_ATTRIBUTE_NORMAL, path.c_str(),
                           FILE_ATTRIBUTE_NORMAL))
    return path;
  return relative;
}

}  // namespace

CPictureShape::CPictureShape(double left, double top, double width, double height, double /*rotation*/,
                             std::wstring path, std::int32_t kind)
    : m_path(std::move(path)), m_kind(kind) {
  m_left = left;
  m_top = -top;
  m_width = width;
  m_height = height;
}

bool CPictureShape::IsImported() const {
  const TessarineSetup* setup = GetCurrentSetup();
  // Without a setup every bit of 0xFF is set, so pictures and charts are both imported.
  const std::int32_t mask = setup != nullptr ? setup->ImportObj : 0xFF;
  return !((m_kind == msoPicture && (mask & kImportPictures) == 0) ||
           (m_kind == msoChart && (mask & kImportCharts) == 0));
}

bool CPictureShape::HasSize() const {
  return !(std::abs(m_width) <= 1e-6 || std::abs(m_height) <= 1e-6);
}

bool CPictureShape::WillAttach() const {
  return IsImported() && !m_path.empty() && HasSize() && PathFileExistsW(m_path.c_str());
}

int CPictureShape::AttachRaster(const DPoint3d& origin, std::wstring logicalName, const RotMatrix& rotation,
                                const DVec3d& scale, EditElementHandle& /*cellElement*/) {
  if (!IsImported()) return 1;
  if (m_path.empty() || !HasSize()) return 0;
  mdlOutput_printf(MSG_MESSAGE, L"Attaching the image %ls.", m_path.c_str());
  if (!PathFileExistsW(m_path.c_str())) return 0;
  // From here on, m_path holds the relative form, and later calls test that form instead of the
  // full path.
  m_path = PathFromDesignFile(m_path);

  const TessarineSetup* setup = GetCurrentSetup();
  DgnModelRefP model = ISessionMgr::GetActiveDgnModelRefP();
  DgnDocumentMonikerPtr moniker = DgnDocumentMoniker::CreateFromFileName(m_path.c_str(), nullptr);
  DgnRasterOpenParamsPtr params = DgnRasterOpenParams::Create(moniker);
  if (model == nullptr || DgnRaster::Create(m_raster, *params, *model) != SUCCESS) {
    mdlOutput_printf(MSG_MESSAGE, L"ERROR: Can't attach the raster image: %ls.", m_path.c_str());
    return 0;
  }
  m_raster->SetLogicalName(logicalName.c_str());
  m_raster->SetClipState(true);
  m_raster->SetPrintState(true);

  DgnRasterGeoReference geo;
  m_raster->GetGeoReference(geo);
  const double f = setup != nullptr ? setup->GetScaleFactor() : 1.0;
  // The offset of the picture's lower left corner (m_top minus the height, with y upward) in model
  // units, turned by the table's angle about the origin. With alpha = 90°, dx = 10 and dy = -5,
  // the corner lands at origin + (5, 10).
  const double dx = m_left * f * scale.x, dy = (m_top - m_height) * f * scale.y;
  const double alpha = mdlRMatrix_toAngle(&rotation);
  geo.origin = DPoint3d::From(origin.x + dx * std::cos(alpha) - dy * std::sin(alpha),
                              origin.y + dx * std::sin(alpha) + dy * std::cos(alpha), origin.z);
  geo.extent = DPoint2d::From(m_width * f * scale.x, m_height * f * scale.y);
  geo.rotationDegrees = RadToDeg(alpha);
  m_raster->SetGeoReference(geo);

  if (const StatusInt status = m_raster->AddToModel(); status != SUCCESS) {
    mdlOutput_printf(MSG_MESSAGE, L"Failed to attach the image: %d", static_cast<int>(status));
    return 0;
  }
  return 1;
}
