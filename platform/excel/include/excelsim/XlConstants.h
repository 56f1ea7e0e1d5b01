#pragma once
// Excel's constants (from ExcelConstants.h, shared with the product) and Office's, with the values
// their type libraries give them.

#include <ExcelConstants.h>

namespace excelsim {

using enum Constants;
using enum XlBordersIndex;
using enum XlBorderWeight;
using enum XlLineStyle;
using enum XlPattern;
using enum XlColorIndex;
using enum XlHAlign;
using enum XlVAlign;
using enum XlOrientation;
using enum XlUnderlineStyle;
using enum XlFormatConditionType;
using enum XlFormatConditionOperator;
using enum XlReferenceStyle;
using enum XlSearchOrder;
using enum XlSearchDirection;

// Office shape types and auto shape types.
inline constexpr long msoAutoShape = 1;
inline constexpr long msoChart = 3;
inline constexpr long msoFreeform = 5;
inline constexpr long msoGroup = 6;
inline constexpr long msoLine = 9;
inline constexpr long msoPicture = 13;
inline constexpr long msoTextBox = 17;
inline constexpr long msoTable = 19;
inline constexpr long msoSmartArt = 24;
inline constexpr long msoShapeMixed = -2;
inline constexpr long msoShapeRectangle = 1;
inline constexpr long msoShapeNotPrimitive = 138;
inline constexpr long msoConnectorStraight = 1;
inline constexpr long msoConnectorElbow = 2;
inline constexpr long msoConnectorCurve = 3;
inline constexpr long msoTrue = -1;
inline constexpr long msoFalse = 0;

// Office line dash styles and arrowheads.
inline constexpr long msoLineSolid = 1;
inline constexpr long msoLineSquareDot = 2;
inline constexpr long msoLineRoundDot = 3;
inline constexpr long msoLineDash = 4;
inline constexpr long msoLineDashDot = 5;
inline constexpr long msoLineDashDotDot = 6;
inline constexpr long msoLineLongDash = 7;
inline constexpr long msoLineLongDashDot = 8;
inline constexpr long msoArrowheadNone = 1;
inline constexpr long msoArrowheadTriangle = 2;
inline constexpr long msoArrowheadOpen = 3;
inline constexpr long msoArrowheadStealth = 4;
inline constexpr long msoArrowheadDiamond = 5;
inline constexpr long msoArrowheadOval = 6;
inline constexpr long msoArrowheadNarrow = 1;
inline constexpr long msoArrowheadWidthMedium = 2;
inline constexpr long msoArrowheadWide = 3;
inline constexpr long msoArrowheadShort = 1;
inline constexpr long msoArrowheadLengthMedium = 2;
inline constexpr long msoArrowheadLong = 3;

// Office bullets.
inline constexpr long msoBulletNone = 0;
inline constexpr long msoBulletUnnumbered = 1;
inline constexpr long msoBulletNumbered = 2;

}  // namespace excelsim
