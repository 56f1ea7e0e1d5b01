#pragma once
// Excel's and Office's constants in the stand-in's namespace: the ones the product uses too, from
// Excel's and Office's own headers.

#include <ExcelConstants.h>
#include <mso.h>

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

using enum MsoTriState;
using enum MsoShapeType;
using enum MsoAutoShapeType;
using enum MsoConnectorType;
using enum MsoLineDashStyle;
using enum MsoArrowheadStyle;
using enum MsoArrowheadWidth;
using enum MsoArrowheadLength;
using enum MsoBulletType;
using enum MsoNumberedBulletStyle;

}  // namespace excelsim
