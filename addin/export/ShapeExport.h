#pragma once
// The drawing objects of a worksheet sent after the cells of a range area: one shape record per
// AutoShape, line, connector, text box, picture, chart or group member that lies where the user
// asked, with the image files of pictures and charts saved beside.

#include <CApplication.h>
#include <CShape.h>
#include <CWorksheet.h>

#include <string>

#include "addin/export/CShapeGeoExt.h"
#include "addin/export/CSignalDialog.h"
#include "common/TransferRecords.h"

// What the import passes on about the area whose drawing objects follow its cells.
struct ShapeExportArea {
  double left = 0;  // points, the area's place and size on the sheet
  double top = 0;
  double width = 0;
  double height = 0;
  bool drawingObjects = false;  // import-object bit 0x10: without it nothing is sent
  bool pictures = false;        // 0x20
  bool charts = false;          // 0x40
  // Range Import or a print area: only the objects lying wholly inside the area are sent.
  bool selected = false;
  std::wstring workbookFolder;  // the workbook's Path, empty when never saved
  std::wstring workbookName;
  int excelVersion = 9;
};

// Sends the sheet's drawing objects for one area. On Excel 12 or later the active window is
// zoomed to 100 first, so objects are read and copied as at full size; it is left so.
// A COM error of the loop itself (the Shapes collection, an item, its types, the zoom) reaches
// the caller as the class library's exception; errors while exporting one object only drop it.
// stepCode is set before each group of Excel calls, for the import's error message.
void ExportDrawingObjects(CApplication& application, CWorksheet& worksheet, const ShapeExportArea& area,
                          CSignalDialog& signal, int& stepCode);

// Fills and sends the record of one object whose ShapeType, AutoShapeType and Connector the
// record already holds, or sends nothing: a hidden or empty object, one equal in geometry to an
// object already sent for the area, one outside a selected area, a picture or chart not asked
// for or without an image file, a group (its members are exported instead). Never throws.
void ExportSheetShape(ShapeTransferRecord& record, CShape& shape, const ShapeExportArea& area,
                      CShapeGeoExtArray& sent, CSignalDialog& signal, int& stepCode);
