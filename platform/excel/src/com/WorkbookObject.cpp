/*
 * Wraps one open workbook as an automation object. Each member checks that the workbook is still
 * open, then reads or changes the shared WorkbookState or hands the work to the loading and saving
 * functions. Collection members return new objects that share the same Excel and workbook
 * references. The table maps each member name and dispatch id to its handler.
 */
#include "com/DispatchObject.h"
#include "com/ExcelObjects.h"
#include "com/ExcelTexts.h"
#include "com/WorkbookLoading.h"

namespace excelcom {
namespace {

class WorkbookObject : public DispatchObject {
 public:
  WorkbookObject(ExcelRef excel, WorkbookRef workbook)
      : m_excel(std::move(excel)), m_workbook(std::move(workbook)) {}

 private:
  // Called first by every member, so no member touches the workbook's state before CheckOpen has
  // passed.
  void Check() const { CheckOpen(*m_excel, *m_workbook); }
  void Name(DispatchCall& call) {
    Check();
    call.Return(m_workbook->Name());
  }
  void FullName(DispatchCall& call) {
    Check();
    call.Return(m_workbook->FullName());
  }
  void Path(DispatchCall& call) {
    Check();
    call.Return(m_workbook->Folder());
  }
  void Sheets(DispatchCall& call) {
    Check();
    call.Return(NewSheets(m_excel, m_workbook));
  }
  void ActiveSheet(DispatchCall& call) {
    Check();
    auto sheet = m_workbook->ActiveSheet();
    // A missing active sheet is returned as a null object rather than an error.
    call.Return(sheet ? NewWorksheet(m_excel, m_workbook, sheet) : nullptr);
  }
  void Activate(DispatchCall&) {
    Check();
    // Only the application's active workbook changes; the workbook's own active sheet stays as it
    // was.
    m_excel->activeWorkbook = m_workbook;
  }
  // SaveChanges given: saved or not without a question; missing: Excel asks when there are
  // changes and alerts are on.
  void Close(DispatchCall& call) {
    Check();
    std::optional<bool> saveChanges;
    if (call.Has(0)) saveChanges = call.Bool(0);
    CloseAsUser(*m_excel, m_workbook, saveChanges);
  }
  void Save(DispatchCall&) {
    Check();
    SaveWorkbook(*m_excel, *m_workbook);
  }
  void SaveAs(DispatchCall& call) {
    Check();
    SaveWorkbookAs(*m_excel, *m_workbook, call.String(0));
  }
  void Saved(DispatchCall& call) {
    Check();
    // Writing Saved only sets the flag: True makes a later Close skip the save question, and
    // nothing is written to disk.
    if (call.IsPut())
      m_workbook->saved = call.PutBool();
    else
      call.ReturnBool(m_workbook->saved);
  }
  // The palette colour of an index 1 to 56.
  void Colors(DispatchCall& call) {
    Check();
    long index = call.Long(0);
    // Example: Colors(0) or Colors(57) raises the unable-to-get-property error, while 1 and 56
    // reach the palette; PaletteColor itself does no range check.
    if (index < 1 || index > 56)
      throw DispatchFailure(UnableToGetPropertyText(L"Colors", L"Workbook"), kExcelError1004);
    call.Return(PaletteColor(*m_workbook, index));
  }
  void BuiltinDocumentProperties(DispatchCall& call) {
    Check();
    call.Return(NewDocumentProperties(m_excel, m_workbook));
  }
  void Names(DispatchCall& call) {
    Check();
    call.Return(NewNames(m_excel, m_workbook));
  }

  ExcelRef m_excel;
  WorkbookRef m_workbook;
  EXCELCOM_DISPATCH(WorkbookObject);
};

const DispatchTable<WorkbookObject>& WorkbookObject::Table() {
  // Worksheets and Sheets share one handler, so both return the same collection object kind.
  static const DispatchTable<WorkbookObject> table{
      {L"Name", 110, kGet, &WorkbookObject::Name},
      {L"Close", 277, kMethod, &WorkbookObject::Close},
      {L"Save", 283, kMethod, &WorkbookObject::Save},
      {L"SaveAs", 284, kMethod, &WorkbookObject::SaveAs},
      {L"Colors", 286, kGet, &WorkbookObject::Colors},
      {L"FullName", 289, kGet, &WorkbookObject::FullName},
      {L"Path", 291, kGet, &WorkbookObject::Path},
      {L"Saved", 298, kGetPut, &WorkbookObject::Saved},
      {L"Activate", 304, kMethod, &WorkbookObject::Activate},
      {L"ActiveSheet", 307, kGet, &WorkbookObject::ActiveSheet},
      {L"Names", 442, kGet, &WorkbookObject::Names},
      {L"Sheets", 485, kGet, &WorkbookObject::Sheets},
      {L"Worksheets", 494, kGet, &WorkbookObject::Sheets},
      {L"BuiltinDocumentProperties", 1176, kGet, &WorkbookObject::BuiltinDocumentProperties},
  };
  return table;
}

}  // namespace

IDispatch* NewWorkbook(ExcelRef excel, WorkbookRef workbook) {
  return new WorkbookObject(std::move(excel), std::move(workbook));
}

}  // namespace excelcom
