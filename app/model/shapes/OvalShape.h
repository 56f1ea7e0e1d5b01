#pragma once

#include "app/model/shapes/AutoShape.h"

#include <Geom/GeomApi.h>

// An ellipse, filled and outlined as Excel shows it.
class COvalShape : public CAutoShape {
 public:
  COvalShape() = default;
  // The rotation is in degrees.
  COvalShape(double left, double top, double width, double height, double rotation);

  int Draw(Bentley::DgnPlatform::EditElementHandle& cellElement) override;

  Bentley::DPoint3d m_centre{};
  double m_xRadius = 0;
  double m_yRadius = 0;
  double m_ellipseRotation = 0;  // radians
  std::int32_t m_fillColor = 0;
  std::int32_t m_fillVisible = 1;
};

// An elliptical arc given as Excel gives it: a bounding box and two angles in degrees.
class CArcShape : public CAutoShape {
 public:
  CArcShape() = default;
  CArcShape(double left, double top, double width, double height, double rotation, double adjustment1,
            double adjustment2, bool verticalFlip, bool horizontalFlip);

  int Draw(Bentley::DgnPlatform::EditElementHandle& cellElement) override;

  Bentley::DPoint3d m_centre{};
  double m_xRadius = 0;
  double m_yRadius = 0;
  double m_startAngle = 0;  // parametric, radians
  double m_endAngle = 0;
};

// The quadrant of an angle in degrees: 1 [0, 90), 2 [90, 180), 3 [-180, -90), 4 [-90, 0) after
// bringing it into [-180, 180); 0 for none (the message field says so).
int ArcQuadrant(double degrees);
