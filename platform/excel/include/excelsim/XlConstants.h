#pragma once
// Excel's and Office's constants, with the values their type libraries give them.

namespace excelsim {

inline constexpr long xlNone = -4142;
inline constexpr long xlAutomatic = -4105;

// Horizontal and vertical alignment.
inline constexpr long xlGeneral = 1;
inline constexpr long xlLeft = -4131;
inline constexpr long xlCenter = -4108;
inline constexpr long xlRight = -4152;
inline constexpr long xlFill = 5;
inline constexpr long xlJustify = -4130;
inline constexpr long xlCenterAcrossSelection = 7;
inline constexpr long xlDistributed = -4117;
inline constexpr long xlTop = -4160;
inline constexpr long xlBottom = -4107;

// Orientation.
inline constexpr long xlHorizontal = -4128;
inline constexpr long xlVertical = -4166;
inline constexpr long xlUpward = -4171;
inline constexpr long xlDownward = -4170;

// Font underline.
inline constexpr long xlUnderlineStyleNone = -4142;
inline constexpr long xlUnderlineStyleSingle = 2;
inline constexpr long xlUnderlineStyleDouble = -4119;
inline constexpr long xlUnderlineStyleSingleAccounting = 4;
inline constexpr long xlUnderlineStyleDoubleAccounting = 5;

// Border line styles and weights.
inline constexpr long xlContinuous = 1;
inline constexpr long xlDash = -4115;
inline constexpr long xlDashDot = 4;
inline constexpr long xlDashDotDot = 5;
inline constexpr long xlDot = -4118;
inline constexpr long xlDouble = -4119;
inline constexpr long xlSlantDashDot = 13;
inline constexpr long xlLineStyleNone = -4142;
inline constexpr long xlHairline = 1;
inline constexpr long xlThin = 2;
inline constexpr long xlMedium = -4138;
inline constexpr long xlThick = 4;

// Border items.
inline constexpr long xlDiagonalDown = 5;
inline constexpr long xlDiagonalUp = 6;
inline constexpr long xlEdgeLeft = 7;
inline constexpr long xlEdgeTop = 8;
inline constexpr long xlEdgeBottom = 9;
inline constexpr long xlEdgeRight = 10;

// Interior patterns.
inline constexpr long xlPatternSolid = 1;
inline constexpr long xlPatternGray75 = -4126;
inline constexpr long xlPatternGray50 = -4125;
inline constexpr long xlPatternGray25 = -4124;
inline constexpr long xlPatternGray16 = 17;
inline constexpr long xlPatternGray8 = 18;
inline constexpr long xlPatternHorizontal = -4128;
inline constexpr long xlPatternVertical = -4166;
inline constexpr long xlPatternDown = -4121;
inline constexpr long xlPatternUp = -4162;
inline constexpr long xlPatternChecker = 9;
inline constexpr long xlPatternSemiGray75 = 10;
inline constexpr long xlPatternLightHorizontal = 11;
inline constexpr long xlPatternLightVertical = 12;
inline constexpr long xlPatternLightDown = 13;
inline constexpr long xlPatternLightUp = 14;
inline constexpr long xlPatternGrid = 15;
inline constexpr long xlPatternCrissCross = 16;
inline constexpr long xlPatternLinearGradient = 4000;
inline constexpr long xlPatternRectangularGradient = 4001;

// Format condition types and operators.
inline constexpr long xlCellValue = 1;
inline constexpr long xlExpression = 2;
inline constexpr long xlColorScale = 3;
inline constexpr long xlDatabar = 4;
inline constexpr long xlTop10 = 5;
inline constexpr long xlIconSets = 6;
inline constexpr long xlUniqueValues = 8;
inline constexpr long xlTextString = 9;
inline constexpr long xlBlanksCondition = 10;
inline constexpr long xlTimePeriod = 11;
inline constexpr long xlAboveAverageCondition = 12;
inline constexpr long xlNoBlanksCondition = 13;
inline constexpr long xlErrorsCondition = 16;
inline constexpr long xlNoErrorsCondition = 17;
inline constexpr long xlBetween = 1;
inline constexpr long xlNotBetween = 2;
inline constexpr long xlEqual = 3;
inline constexpr long xlNotEqual = 4;
inline constexpr long xlGreater = 5;
inline constexpr long xlLess = 6;
inline constexpr long xlGreaterEqual = 7;
inline constexpr long xlLessEqual = 8;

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

// Office text alignment in a text frame.
inline constexpr long xlHAlignLeft = -4131;
inline constexpr long xlVAlignTop = -4160;

// Office bullets.
inline constexpr long msoBulletNone = 0;
inline constexpr long msoBulletUnnumbered = 1;
inline constexpr long msoBulletNumbered = 2;

}  // namespace excelsim
