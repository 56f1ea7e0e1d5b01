#pragma once
// A drawing object of a sheet by its place: the index on the sheet, then the index inside each
// group; and the objects of its Office formats.

#include <vector>

#include "com/ExcelObjects.h"

namespace excelcom {

using ShapePath = std::vector<size_t>;

// Throws Excel's error when the path no longer names a shape.
const excelsim::Shape& ResolveShape(const excelsim::Worksheet& sheet, const ShapePath& path);

struct ShapeRef {
  ExcelRef excel;
  WorkbookRef workbook;
  SheetRef sheet;
  ShapePath path;
  const excelsim::Shape& Get() const;
};

IDispatch* NewLineFormat(ShapeRef shape);
IDispatch* NewFillFormat(ShapeRef shape);
IDispatch* NewAdjustments(ShapeRef shape);
IDispatch* NewConnectorFormat(ShapeRef shape);
IDispatch* NewTextFrame(ShapeRef shape);
IDispatch* NewTextFrame2(ShapeRef shape);
IDispatch* NewChart(ShapeRef shape);

}  // namespace excelcom
