#pragma once
// Excel's constants, under the enumeration and member names of Excel's type library and with the
// values it gives them. Excel's object model passes them as longs inside VARIANTs; the enumerations
// are based on long so that they pass and compare as the longs they stand for.

// Values of no enumeration of their own (Excel's "Constants").
enum Constants : long {
  xlNone = -4142,
  xlAutomatic = -4105,
  xlGeneral = 1,
  xlLeft = -4131,
  xlCenter = -4108,
  xlRight = -4152,
  xlFill = 5,
  xlJustify = -4130,
  xlCenterAcrossSelection = 7,
  xlDistributed = -4117,
  xlTop = -4160,
  xlBottom = -4107,
};

// Items of a Borders collection. A format condition's borders answer to xlLeft, xlTop, xlBottom
// and xlRight instead.
enum XlBordersIndex : long {
  xlDiagonalDown = 5,
  xlDiagonalUp = 6,
  xlEdgeLeft = 7,
  xlEdgeTop = 8,
  xlEdgeBottom = 9,
  xlEdgeRight = 10,
  xlInsideVertical = 11,
  xlInsideHorizontal = 12,
};

enum XlBorderWeight : long {
  xlHairline = 1,
  xlThin = 2,
  xlMedium = -4138,
  xlThick = 4,
};

enum XlLineStyle : long {
  xlContinuous = 1,
  xlDash = -4115,
  xlDashDot = 4,
  xlDashDotDot = 5,
  xlDot = -4118,
  xlDouble = -4119,
  xlSlantDashDot = 13,
  xlLineStyleNone = -4142,
};

enum XlPattern : long {
  xlPatternAutomatic = -4105,
  xlPatternNone = -4142,
  xlPatternSolid = 1,
  xlPatternGray75 = -4126,
  xlPatternGray50 = -4125,
  xlPatternGray25 = -4124,
  xlPatternGray16 = 17,
  xlPatternGray8 = 18,
  xlPatternHorizontal = -4128,
  xlPatternVertical = -4166,
  xlPatternDown = -4121,
  xlPatternUp = -4162,
  xlPatternChecker = 9,
  xlPatternSemiGray75 = 10,
  xlPatternLightHorizontal = 11,
  xlPatternLightVertical = 12,
  xlPatternLightDown = 13,
  xlPatternLightUp = 14,
  xlPatternGrid = 15,
  xlPatternCrissCross = 16,
  xlPatternLinearGradient = 4000,
  xlPatternRectangularGradient = 4001,
};

enum XlColorIndex : long {
  xlColorIndexAutomatic = -4105,
  xlColorIndexNone = -4142,
};

enum XlHAlign : long {
  xlHAlignGeneral = 1,
  xlHAlignLeft = -4131,
  xlHAlignCenter = -4108,
  xlHAlignRight = -4152,
  xlHAlignFill = 5,
  xlHAlignJustify = -4130,
  xlHAlignCenterAcrossSelection = 7,
  xlHAlignDistributed = -4117,
};

enum XlVAlign : long {
  xlVAlignTop = -4160,
  xlVAlignCenter = -4108,
  xlVAlignBottom = -4107,
  xlVAlignJustify = -4130,
  xlVAlignDistributed = -4117,
};

enum XlOrientation : long {
  xlHorizontal = -4128,
  xlVertical = -4166,
  xlUpward = -4171,
  xlDownward = -4170,
};

enum XlUnderlineStyle : long {
  xlUnderlineStyleNone = -4142,
  xlUnderlineStyleSingle = 2,
  xlUnderlineStyleDouble = -4119,
  xlUnderlineStyleSingleAccounting = 4,
  xlUnderlineStyleDoubleAccounting = 5,
};

enum XlFormatConditionType : long {
  xlCellValue = 1,
  xlExpression = 2,
  xlColorScale = 3,
  xlDatabar = 4,
  xlTop10 = 5,
  xlIconSets = 6,
  xlUniqueValues = 8,
  xlTextString = 9,
  xlBlanksCondition = 10,
  xlTimePeriod = 11,
  xlAboveAverageCondition = 12,
  xlNoBlanksCondition = 13,
  xlErrorsCondition = 16,
  xlNoErrorsCondition = 17,
};

enum XlFormatConditionOperator : long {
  xlBetween = 1,
  xlNotBetween = 2,
  xlEqual = 3,
  xlNotEqual = 4,
  xlGreater = 5,
  xlLess = 6,
  xlGreaterEqual = 7,
  xlLessEqual = 8,
};

enum XlReferenceStyle : long {
  xlA1 = 1,
  xlR1C1 = -4150,
};

enum XlSearchOrder : long {
  xlByRows = 1,
  xlByColumns = 2,
};

enum XlSearchDirection : long {
  xlNext = 1,
  xlPrevious = 2,
};
