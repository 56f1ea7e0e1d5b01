#pragma once

#include "app/model/shapes/AutoShape.h"

#include <Geom/GeomApi.h>
#include <mso.h>

#include <vector>

// A closed AutoShape outline: rectangles, rounded rectangles, octagons, triangles, hexagons and
// block arrows, filled and outlined as Excel shows them.
class CPolygonShape : public CAutoShape {
 public:
  CPolygonShape() = default;
  // Builds the vertices for the AutoShape type; other types get none. The rotation turns
  // rectangles and block arrows.
  CPolygonShape(std::int32_t excelVersion, double left, double top, double width, double height,
                double rotation, double adjustment1, double adjustment2, std::int32_t autoShapeType);

  int Draw(Bentley::DgnPlatform::EditElementHandle& cellElement) override;

  Bentley::DPoint3d m_centre{};
  std::vector<Bentley::DPoint3d> m_vertices;
  std::int32_t m_fillColor = 0;
  std::int32_t m_fillVisible = 1;

 protected:
  // A filled shape in the fill colour when the fill shows, then the outline when it is visible.
  int DrawOutline(Bentley::DgnPlatform::EditElementHandle& cellElement);

 private:
  int DrawRoundedRectangle(Bentley::DgnPlatform::EditElementHandle& cellElement);
};
