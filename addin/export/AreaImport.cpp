/*
 * Sends one range area of an import to the session window. It reads the area's geometry and page
 * set-up and asks ExtentToRead how much to read. It then sets up the progress bar and the state
 * the cell reader uses, sends the begin message and the cell records, and finally the drawing
 * objects. import.stepCode is moved on at each stage so that an error message names the stage it
 * failed in.
 */
#include "addin/export/AreaImport.h"

#include <CPageSetup.h>

#include "addin/export/AddinMessages.h"
#include "addin/export/AreaExtent.h"
#include "addin/export/ShapeExport.h"
#include "addin/export/VariantValues.h"

namespace {

// Throws DISP_E_TYPEMISMATCH as an OLE exception when Excel's answer is not a number, so a bad
// geometry ends the import like any other COM error.
double PointsOf(VARIANT value) {
  const auto points = TakeDouble(value);
  if (!points) AfxThrowOleException(DISP_E_TYPEMISMATCH);
  return *points;
}

}  // namespace

bool ReadRangeCells(AreaImport& import, CRange& area, const std::wstring& rangeText) {
  RangeAreaState state;
  // Read first, because ExtentToRead refuses a large area whenever gridlines print.
  state.printGridlines = CPageSetup(import.worksheet.get_PageSetup()).get_PrintGridlines() != FALSE;
  import.stepCode = 3226;
  state.top = PointsOf(area.get_Top());
  state.left = PointsOf(area.get_Left());
  // The cells give their own sizes; the area's bound the drawing objects of a selection.
  const double width = PointsOf(area.get_Width());
  const double height = PointsOf(area.get_Height());
  const long rows = CRange(area.get_Rows()).get_Count();
  const long columns = CRange(area.get_Columns()).get_Count();
  const AreaExtent extent = ExtentToRead(import.worksheet, area, rows, columns, state.printGridlines);
  import.stepCode = 3237;
  // The message gives the area's full size, not the cut extent, and nothing has been sent yet, so
  // no begin message needs closing.
  if (extent.refused) {
    AfxMessageBox(FormatMessageText(addin_messages::kAreaTooLarge, rangeText.c_str(), rows, columns,
                                    1LL * rows * columns, kMaxAreaCells)
                      .c_str(),
                  MB_OK);
    return false;
  }
  state.rows = extent.rows;
  state.columns = extent.columns;
  state.rangeText = rangeText;
  state.sheetName = import.sheetName;
  state.excelVersion = import.excelVersion;

  // Within kMaxAreaCells, so the count fits the bar's int.
  const int rowCount = static_cast<int>(state.rows);
  const int columnCount = static_cast<int>(state.columns);
  import.progress.SetMessage(FormatMessageText(addin_messages::kTableSize, rowCount, columnCount));
  import.progress.StartBar(rowCount * columnCount);
  // Both callbacks hold import by reference. They are only called during the ReadRangeCells call
  // below, while import is still alive.
  state.stepProgress = [&import] { import.progress.StepIt(); };
  state.stepCode = &import.stepCode;
  // Only the first cut cell of the import is kept; later ones leave the address alone.
  state.textCut = [&import](const std::wstring& address) {
    if (import.firstCutText.empty()) import.firstCutText = address;
  };

  import.stepCode = 3248;
  import.signal.SendImportBegin(rowCount, columnCount);

  AreaExcelObjects excel{import.application, import.workbook, import.worksheet};
  // The cell reader's overload of ReadRangeCells, which reads state.rows by state.columns cells
  // from the area's top-left cell.
  ReadRangeCells(area, state, excel, import.signal);

  // The objects are sent after every cell record and are bounded by the area's full width and
  // height, even when the extent was cut.
  if (import.drawObjects) {
    ShapeExportArea shapes;
    shapes.left = state.left;
    shapes.top = state.top;
    shapes.width = width;
    shapes.height = height;
    shapes.drawingObjects = import.drawObjects;
    shapes.pictures = import.pictures;
    shapes.charts = import.charts;
    shapes.selected = import.selected;
    shapes.workbookFolder = import.workbookFolder;
    shapes.workbookName = import.workbookName;
    shapes.excelVersion = import.excelVersion;
    ExportDrawingObjects(import.application, import.worksheet, shapes, import.signal, import.stepCode);
    import.stepCode = 3455;
  }
  return true;
}
