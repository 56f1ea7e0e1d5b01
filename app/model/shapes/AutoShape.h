#pragma once

#include <DgnPlatform/ElementHandle.h>

#include <cstdint>
#include <string>

// A drawing object of the worksheet (AutoShape, picture or chart) that a table owns. Lengths are in
// the table's plane, x to the right and y upward from the range's top-left corner.
class CAutoShape {
 public:
  virtual ~CAutoShape() = default;

  // Adds the object's elements to the cell element being built; 1 on success, 0 when the object
  // cannot be drawn. The base draws nothing.
  virtual int Draw(Bentley::DgnPlatform::EditElementHandle& cellElement);

  // Excel's line dash style as a MicroStation line style; other values leave the style as it is.
  void SetDashStyle(std::int32_t dashStyle);

  double m_left = 0;
  double m_top = 0;
  double m_width = 0;
  double m_height = 0;
  double m_rotation = 0;  // degrees
  double m_fillTransparency = 0;
  double m_lineWeight = 0;  // points
  std::int32_t m_autoShapeType = 0;
  std::int32_t m_lineColor = 0;  // RGB
  std::int32_t m_lineVisible = 1;
  std::int32_t m_excelVersion = 9;
  std::wstring m_lineStyleName;
  std::int32_t m_lineStyleNumber = 0;

 protected:
  // Whether the import mask lets drawing objects be drawn.
  static bool ShapesImported();
  // The level every drawing object is drawn on.
  static std::uint32_t ShapeLevel();
  // A line weight in points as what is sized by it (arrowheads) takes it: from 1 on as it is, up
  // to Excel's heaviest line (1,584 points), which a heavier weight counts as; below 1 or not
  // finite, 0.
  static double SizingWeight(double lineWeight);
  // The line weight as an element weight: the whole points of the sizing weight, at most the
  // heaviest weight an element holds. Every drawing object converts its weight here.
  std::uint32_t ElementWeight() const;
};
