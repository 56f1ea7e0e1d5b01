#pragma once

#include <mso.h>

#include "app/model/shapes/PolygonShape.h"

// The arrowhead of a line or connector, made while the line draws. The line stops at its end
// point.
class CArrowShape : public CPolygonShape {
 public:
  CArrowShape() = default;
  // `direction` (radians) points from the line towards the tip; width and length are Excel's
  // codes (1 small, 2 medium, 3 large); the arrowhead turns with the line about `rotationCentre`.
  CArrowShape(const Bentley::DPoint3d& tip, double direction, std::int32_t style, std::int32_t widthCode,
              std::int32_t lengthCode, double lineWeight, double rotation,
              const Bentley::DPoint3d& rotationCentre);

  int Draw(Bentley::DgnPlatform::EditElementHandle& cellElement) override;

  std::int32_t m_arrowheadStyle = 0;
  Bentley::DPoint3d m_endPoint{};
  Bentley::DPoint3d m_rotationCentre{};

 private:
  double m_ovalRadius = 0;
};
