/*
 * Gives automation the workbook's sheet collection. Count and Item each check that the workbook is
 * still open, then read its sheets list. Item, by name or by one-based index, wraps the chosen
 * sheet state in a new worksheet object on every call.
 */
#include "com/DispatchObject.h"
#include "com/ExcelObjects.h"
#include "com/Names.h"

namespace excelcom {
namespace {

// The workbook's Worksheets and Sheets (a workbook of this model holds worksheets only).
class SheetsObject : public DispatchObject {
 public:
  SheetsObject(ExcelRef excel, WorkbookRef workbook)
      : m_excel(std::move(excel)), m_workbook(std::move(workbook)) {}

 private:
  void Count(DispatchCall& call) {
    CheckOpen(*m_excel, *m_workbook);
    call.Return(static_cast<long>(m_workbook->sheets.size()));
  }
  void Item(DispatchCall& call) {
    CheckOpen(*m_excel, *m_workbook);
    const VARIANT* index = call.Arg(0);
    // A missing argument raises its own error, distinct from a bad index.
    if (!index) throw DispatchFailure(DISP_E_PARAMNOTOPTIONAL);
    if (index->vt == VT_BSTR) {
      std::wstring name = call.String(0);
      // Names compare with SameText and the first match is returned; a name with no match gives
      // DISP_E_BADINDEX.
      for (const auto& sheet : m_workbook->sheets)
        if (SameText(sheet->sheet->Name(), name))
          return call.Return(NewWorksheet(m_excel, m_workbook, sheet));
      throw DispatchFailure(DISP_E_BADINDEX);
    }
    long i = call.Long(0);
    // Indexes are one-based: with 3 sheets, 1 through 3 are valid and 0 or 4 fail.
    if (i < 1 || i > static_cast<long>(m_workbook->sheets.size())) throw DispatchFailure(DISP_E_BADINDEX);
    call.Return(NewWorksheet(m_excel, m_workbook, m_workbook->sheets[static_cast<size_t>(i - 1)]));
  }

  ExcelRef m_excel;
  WorkbookRef m_workbook;
  EXCELCOM_DISPATCH(SheetsObject);
};

const DispatchTable<SheetsObject>& SheetsObject::Table() {
  static const DispatchTable<SheetsObject> table{
      {L"_Default", 0, kGet, &SheetsObject::Item},
      {L"Count", 118, kGet, &SheetsObject::Count},
      {L"Item", 170, kGet, &SheetsObject::Item},
  };
  return table;
}

}  // namespace

IDispatch* NewSheets(ExcelRef excel, WorkbookRef workbook) {
  return new SheetsObject(std::move(excel), std::move(workbook));
}

}  // namespace excelcom
