/*
 * Wraps one worksheet of an open workbook as an automation object. Members check that the workbook
 * is open, then read or change the sheet and the workbook's sheet list, or build Range, PageSetup
 * and Shapes objects that share the same references. Areas turns Range arguments into cell areas,
 * accepting a Range object, an address or a defined name.
 */
#include "com/DefinedNames.h"
#include "com/DispatchObject.h"
#include "com/ExcelObjects.h"
#include "com/ExcelTexts.h"
#include "com/RangeValue.h"
#include "com/SheetEvaluation.h"

namespace excelcom {
namespace {

class WorksheetObject : public DispatchObject {
 public:
  WorksheetObject(ExcelRef excel, WorkbookRef workbook, SheetRef sheet)
      : m_excel(std::move(excel)), m_workbook(std::move(workbook)), m_sheet(std::move(sheet)) {}

 private:
  void Check() const { CheckOpen(*m_excel, *m_workbook); }
  excelsim::Worksheet& Sheet() const { return *m_sheet->sheet; }

  void Name(DispatchCall& call) { Check(), call.Return(Sheet().Name()); }
  void Visible(DispatchCall& call) {
    Check();
    if (!call.IsPut()) return call.Return(Sheet().Visible());
    // A value that is none of the three visibility states is read as a truth value: zero hides the
    // sheet and any other number shows it.
    long state = call.PutLong();
    if (state != excelsim::xlSheetVisible && state != excelsim::xlSheetHidden &&
        state != excelsim::xlSheetVeryHidden)
      state = state ? excelsim::xlSheetVisible : excelsim::xlSheetHidden;
    Sheet().SetVisible(state);
  }
  void Index(DispatchCall& call) {
    Check();
    // The 1-based position is found by comparing SheetRef identities in the workbook's sheet list.
    for (size_t i = 0; i < m_workbook->sheets.size(); ++i)
      if (m_workbook->sheets[i] == m_sheet) return call.Return(static_cast<long>(i + 1));
  }
  // A hidden sheet cannot be activated; activating makes its workbook the active one too.
  void Activate(DispatchCall& call) {
    Check();
    if (Sheet().Visible() != excelsim::xlSheetVisible)
      throw DispatchFailure(L"Activate method of Worksheet class failed", kExcelError1004);
    for (size_t i = 0; i < m_workbook->sheets.size(); ++i)
      if (m_workbook->sheets[i] == m_sheet) m_workbook->activeSheet = i;
    m_excel->activeWorkbook = m_workbook;
    call.ReturnBool(true);
  }
  // Range(Cell1[, Cell2]): an address, a defined name or a Range; with Cell2 the rectangle
  // spanning both.
  void Range(DispatchCall& call) {
    Check();
    auto first = Areas(call, 0);
    if (!call.Has(1)) return call.Return(NewRange(m_excel, m_workbook, m_sheet, std::move(first)));
    auto second = Areas(call, 1);
    // Only the first area of each argument counts. Example: Range("B2", "D1") spans rows 1 to 2
    // and columns B to D, giving B1:D2.
    excelsim::CellRange a = first.front(), b = second.front();
    excelsim::CellRange span{std::min(a.firstRow, b.firstRow), std::min(a.firstColumn, b.firstColumn),
                             std::max(a.lastRow, b.lastRow), std::max(a.lastColumn, b.lastColumn)};
    call.Return(NewRange(m_excel, m_workbook, m_sheet, {span}));
  }
  void Cells(DispatchCall& call) {
    Check();
    // Cells covers the whole sheet, from row 1 column 1 to the largest row and column.
    call.Return(NewRange(m_excel, m_workbook, m_sheet,
                         {excelsim::CellRange{1, 1, excelsim::kMaxRows, excelsim::kMaxColumns}}));
  }
  // An empty sheet's used range is A1.
  void UsedRange(DispatchCall& call) {
    Check();
    auto used = Sheet().UsedRange();
    call.Return(NewRange(m_excel, m_workbook, m_sheet, {used ? *used : excelsim::CellRange{}}));
  }
  void PageSetup(DispatchCall& call) { Check(), call.Return(NewPageSetup(m_excel, m_workbook, m_sheet)); }
  void Shapes(DispatchCall& call) { Check(), call.Return(NewShapes(m_excel, m_workbook, m_sheet)); }
  void Evaluate(DispatchCall& call) { EvaluateOnSheet(*m_excel, m_workbook, m_sheet, call.String(0), call); }

  std::vector<excelsim::CellRange> Areas(DispatchCall& call, size_t index) const {
    std::wstring text;
    // A Range object argument is turned into its address text first, so both argument forms go
    // through the same parse.
    if (IDispatch* range = call.Object(index)) {
      text = AddressOf(range);
    } else {
      text = call.String(index);
    }
    std::wstring sheetName;
    // Text that parses as an address is accepted only with no sheet prefix or with this sheet's
    // own name. A parseable address naming another sheet is not tried as a defined name and fails;
    // defined names are tried only when the text is no address.
    if (auto areas = excelsim::ParseAreas(text, &sheetName)) {
      if (sheetName.empty() || sheetName == Sheet().Name()) return *areas;
    } else if (auto named = ResolveName(*m_workbook, *m_sheet, text)) {
      return *named;
    }
    throw DispatchFailure(L"Method 'Range' of object '_Worksheet' failed", kExcelError1004);
  }
  static std::wstring AddressOf(IDispatch* range) {
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VARIANT result;
    VariantInit(&result);
    // The range is asked for a string property through Invoke with no arguments; a failed call or
    // a non-string result raises a type mismatch.
    if (FAILED(range->Invoke(236, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr)) ||
        result.vt != VT_BSTR)
      throw DispatchFailure(DISP_E_TYPEMISMATCH);
    // The text is copied out using its explicit length before VariantClear frees the string.
    std::wstring text(result.bstrVal, SysStringLen(result.bstrVal));
    VariantClear(&result);
    return text;
  }

  ExcelRef m_excel;
  WorkbookRef m_workbook;
  SheetRef m_sheet;
  EXCELCOM_DISPATCH(WorksheetObject);
};

const DispatchTable<WorksheetObject>& WorksheetObject::Table() {
  static const DispatchTable<WorksheetObject> table{
      {L"Evaluate", 1, kMethod, &WorksheetObject::Evaluate},
      {L"Name", 110, kGet, &WorksheetObject::Name},
      {L"Range", 197, kGet, &WorksheetObject::Range},
      {L"Cells", 238, kGet, &WorksheetObject::Cells},
      {L"Activate", 304, kMethod, &WorksheetObject::Activate},
      {L"UsedRange", 412, kGet, &WorksheetObject::UsedRange},
      {L"Index", 486, kGet, &WorksheetObject::Index},
      {L"Visible", 558, kGetPut, &WorksheetObject::Visible},
      {L"PageSetup", 998, kGet, &WorksheetObject::PageSetup},
      {L"Shapes", 1377, kGet, &WorksheetObject::Shapes},
  };
  return table;
}

}  // namespace

IDispatch* NewWorksheet(ExcelRef excel, WorkbookRef workbook, SheetRef sheet) {
  return new WorksheetObject(std::move(excel), std::move(workbook), std::move(sheet));
}

}  // namespace excelcom
