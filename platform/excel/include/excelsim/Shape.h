#pragma once
// Drawing objects of a sheet: shapes, lines and connectors, text boxes, pictures, charts and
// groups, with their geometry in points from the sheet's top-left corner.

#include <cstdint>
#include <string>
#include <vector>

#include "excelsim/Cell.h"
#include "excelsim/Color.h"
#include "excelsim/XlConstants.h"

namespace excelsim {

struct LineFormat {
  bool visible = true;
  double weight = 0.75;  // points
  XlRgb color = MakeXlRgb(0x44, 0x72, 0xC4);
  double transparency = 0;
  long dashStyle = msoLineSolid;
  long beginArrowStyle = msoArrowheadNone, beginArrowWidth = msoArrowheadWidthMedium,
       beginArrowLength = msoArrowheadLengthMedium;
  long endArrowStyle = msoArrowheadNone, endArrowWidth = msoArrowheadWidthMedium,
       endArrowLength = msoArrowheadLengthMedium;
};

struct FillFormat {
  bool visible = true;
  XlRgb color = MakeXlRgb(0x44, 0x72, 0xC4);
  double transparency = 0;
};

struct TextParagraph {
  std::wstring text;
  std::vector<TextRun> runs;  // fonts of the paragraph's characters
  long indentLevel = 1;       // Office counts from 1
  long bulletType = msoBulletNone;
  long bulletStyle = 0;  // Office's numbered styles: 2 "1)", 3 "1."
  long bulletStart = 1;
  long bulletNumber = 1;  // this paragraph's number in its list
  wchar_t bulletCharacter = 0;
  std::wstring bulletFont;
  long alignment = xlHAlignLeft;
};

struct ShapeText {
  std::vector<TextParagraph> paragraphs;
  long horizontalAlignment = xlHAlignLeft;
  long verticalAlignment = xlVAlignTop;
  std::wstring Text() const;  // the paragraphs joined by "\n", as TextFrame.Characters gives it
};

struct ChartSeries {
  std::wstring name;
  std::vector<double> values;
};

struct Chart {
  std::wstring kind;  // the plot's element name: "barChart", "lineChart", "pieChart", ...
  std::wstring title;
  std::vector<ChartSeries> series;
};

struct Shape {
  long id = 0;
  std::wstring name;
  long type = msoAutoShape;            // msoAutoShape, msoChart, msoGroup, msoLine, msoPicture, ...
  long autoShapeType = msoShapeMixed;  // msoShapeRectangle, ... for auto shapes
  std::wstring preset;                 // the preset geometry's name, "rect", "ellipse", ...
  bool connector = false;
  long connectorType = 0;                           // msoConnectorStraight, Elbow or Curve for connectors
  double left = 0, top = 0, width = 0, height = 0;  // points
  double rotation = 0;                              // degrees clockwise
  bool horizontalFlip = false, verticalFlip = false;
  bool visible = true;
  std::vector<double> adjustments;  // Office's adjustment values, by index from 1
  LineFormat line;
  FillFormat fill;
  ShapeText text;
  std::vector<std::uint8_t> imageBytes;  // pictures: the picture's file as stored
  std::wstring imageType;                // "png", "jpeg", "gif", "emf", ...
  Chart chart;
  std::vector<Shape> children;  // members of a group
};

}  // namespace excelsim
