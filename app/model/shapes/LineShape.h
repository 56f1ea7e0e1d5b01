#pragma once

#include "app/model/shapes/ArrowShape.h"
#include "app/model/shapes/AutoShape.h"

#include <Geom/GeomApi.h>
#include <mso.h>

// A straight line with optional arrowheads at either end.
class CLineShape : public CAutoShape {
 public:
  CLineShape() = default;
  // The end points from the box and its flips; the box itself is not kept.
  CLineShape(double left, double top, double width, double height, double rotation, bool verticalFlip,
             bool horizontalFlip);

  int Draw(Bentley::DgnPlatform::EditElementHandle& cellElement) override;

  std::int32_t m_beginArrowheadStyle = msoArrowheadNone;
  std::int32_t m_endArrowheadStyle = msoArrowheadNone;
  std::int32_t m_beginArrowheadLength = 2;
  std::int32_t m_beginArrowheadWidth = 2;
  std::int32_t m_endArrowheadLength = 2;
  std::int32_t m_endArrowheadWidth = 2;
  Bentley::DPoint3d m_start{};
  Bentley::DPoint3d m_end{};

 protected:
  // Draws the arrowhead whose tip is `tip`, pointing from `from`, and moves the tip to where the
  // line must stop. Nothing for the style "none".
  void DrawArrowhead(Bentley::DgnPlatform::EditElementHandle& cellElement, bool begin, Bentley::DPoint3d& tip,
                     const Bentley::DPoint3d& from, const Bentley::DPoint3d& centre);
  // One line of the shape, turned with it; false when it could not be made.
  bool DrawSegment(Bentley::DgnPlatform::EditElementHandle& cellElement, const Bentley::DPoint3d& start,
                   const Bentley::DPoint3d& end, const Bentley::DPoint3d& centre);
};

// A connector: straight like a line, or an elbow of three lines.
class CConnectorShape : public CLineShape {
 public:
  CConnectorShape() = default;
  CConnectorShape(double left, double top, double width, double height, double rotation, bool verticalFlip,
                  bool horizontalFlip, std::int32_t connectorType, double adjustment);

  int Draw(Bentley::DgnPlatform::EditElementHandle& cellElement) override;

  std::int32_t m_connectorType = msoConnectorStraight;
  double m_adjustment = 0;
};
