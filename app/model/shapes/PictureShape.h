#pragma once

#include "app/model/shapes/AutoShape.h"

#include <Geom/GeomApi.h>
#include <RasterCore/DgnRaster.h>
#include <mso.h>

#include <string>

// A picture or chart of the worksheet: an image file attached to the model as a raster once the
// table's cell is placed. It draws nothing into the cell.
class CPictureShape : public CAutoShape {
 public:
  CPictureShape() = default;
  // The rotation is not kept: pictures turn with the table only.
  CPictureShape(double left, double top, double width, double height, double rotation, std::wstring path,
                std::int32_t kind);

  // Attaches the image at its place in the table placed at `origin` with the table's rotation and
  // scale. 0 when no raster could be made or added (reported on the message line), else 1, also
  // when the import mask leaves this kind of object out.
  virtual int AttachRaster(const Bentley::DPoint3d& origin, std::wstring logicalName,
                           const Bentley::RotMatrix& rotation, const Bentley::DVec3d& scale,
                           Bentley::DgnPlatform::EditElementHandle& cellElement);
  // Whether AttachRaster would attach an image: the import mask takes this kind of object, and
  // its file is there, with a size to show it at.
  bool WillAttach() const;

  Bentley::DgnPlatform::DgnRasterPtr m_raster;
  std::wstring m_path;
  std::int32_t m_kind = msoPicture;

 private:
  bool IsImported() const;
  bool HasSize() const;
};
