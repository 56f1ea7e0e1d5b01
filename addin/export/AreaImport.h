#pragma once
// One range area of an import: its set-up (print gridlines, geometry, the progress text and bar,
// the begin message), its cells, then its drawing objects.

#include <CApplication.h>
#include <CRange.h>
#include <CWorkbook.h>
#include <CWorksheet.h>

#include <string>

#include "addin/export/CProgressDialog.h"
#include "addin/export/CSignalDialog.h"
#include "addin/export/CellReader.h"

struct AreaImport {
  CApplication& application;
  CWorkbook& workbook;
  CWorksheet& worksheet;
  CProgressDialog& progress;
  CSignalDialog& signal;
  int& stepCode;  // the add-in object's, shown in the import's error message
  int excelVersion;
  std::wstring sheetName;
  std::wstring workbookFolder;  // empty for a workbook never saved
  std::wstring workbookName;
  bool drawObjects = false;        // import-object bit 0x10
  bool pictures = false;           // 0x20
  bool charts = false;             // 0x40
  bool selected = false;           // a selection or print area: only objects inside the area are sent
  std::wstring firstCutText = {};  // the address of the first cell of any area whose text was cut
};

// Sends one area: the begin message with its rows and columns, a record per cell, then (with
// drawObjects) its drawing objects. A COM error of the set-up or the cell loop propagates. An area
// too large to read (see ExtentToRead) is refused with a message naming its size, and nothing of
// it is sent: false.
bool ReadRangeCells(AreaImport& import, CRange& area, const std::wstring& rangeText);
