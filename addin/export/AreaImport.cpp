#include "addin/export/AreaImport.h"

#include <CPageSetup.h>

#include "addin/export/AddinMessages.h"
#include "addin/export/VariantValues.h"

namespace {

double PointsOf(VARIANT value) {
  const auto points = TakeDouble(value);
  if (!points) AfxThrowOleException(DISP_E_TYPEMISMATCH);
  return *points;
}

}  // namespace

void ReadRangeCells(AreaImport& import, CRange& area, const std::wstring& rangeText) {
  RangeAreaState state;
  state.printGridlines = CPageSetup(import.worksheet.get_PageSetup()).get_PrintGridlines() != FALSE;
  import.stepCode = 3226;
  state.top = PointsOf(area.get_Top());
  state.left = PointsOf(area.get_Left());
  // Width and Height are asked as Excel is asked for the whole area; the cells give their own.
  PointsOf(area.get_Width());
  PointsOf(area.get_Height());
  state.rows = CRange(area.get_Rows()).get_Count();
  state.columns = CRange(area.get_Columns()).get_Count();
  import.stepCode = 3237;
  state.rangeText = rangeText;
  state.sheetName = import.sheetName;
  state.excelVersion = import.excelVersion;

  const int rows = static_cast<int>(state.rows);
  const int columns = static_cast<int>(state.columns);
  import.progress.SetMessage(FormatMessageText(addin_messages::kTableSize, rows, columns));
  import.progress.StartBar(rows * columns);
  state.stepProgress = [&import] { import.progress.StepIt(); };

  import.stepCode = 3248;
  import.signal.SendImportBegin(rows, columns);

  import.stepCode = 3278;
  AreaExcelObjects excel{import.application, import.workbook, import.worksheet};
  ReadRangeCells(area, state, excel, import.signal);
  import.stepCode = 3407;

  if (import.drawObjects) {
    import.stepCode = 3431;
    ExportDrawingObjects(import, state);
    import.stepCode = 3455;
  }
}
