#pragma once
// Reads the cells of one range area and sends one cell record per cell, row by row, hidden
// cells included, through the signal window.

#include <CApplication.h>
#include <CRange.h>
#include <CWorkbook.h>
#include <CWorksheet.h>

#include <functional>
#include <string>

#include "addin/export/CSignalDialog.h"

// What the import sets up for the area it is sending.
struct RangeAreaState {
  double left = 0;  // points, the area's Left and Top on the sheet
  double top = 0;
  long rows = 0;
  long columns = 0;
  bool printGridlines = false;
  std::wstring rangeText;  // the area's address or range name, sent in every record
  std::wstring sheetName;
  int excelVersion = 9;
  std::function<void()> stepProgress;  // once per cell sent; may be empty
  // The add-in object's step code, set before each of the cell loop's calls, so an error message
  // tells which call failed; may be null.
  int* stepCode = nullptr;
  // Once per cell whose text was cut to its field, with the cell's address; may be empty.
  std::function<void(const std::wstring&)> textCut;
};

// The Excel objects the area belongs to.
struct AreaExcelObjects {
  CApplication& application;
  CWorkbook& workbook;
  CWorksheet& worksheet;
};

// A COM error while reading a cell's geometry, addresses, text, value, alignment, merge area or
// comment propagates (as the class library's exception pointer) and ends the area; records
// already sent stay sent. Errors reading fonts, fills, borders and conditional formats only
// leave those fields as far as they were read.
void ReadRangeCells(CRange& area, const RangeAreaState& state, AreaExcelObjects& excel,
                    CSignalDialog& signal);
