/*
 * Exposes the application's list of open workbooks as an automation collection. Each member checks
 * that Excel is running, then counts, looks up, adds, opens or closes entries in
 * ExcelState::workbooks, and wraps the chosen WorkbookState in a new Workbook object.
 */
#include <cwctype>

#include "com/DispatchObject.h"
#include "com/ExcelObjects.h"
#include "com/ExcelTexts.h"
#include "com/Names.h"
#include "com/WorkbookLoading.h"

namespace excelcom {
namespace {

class WorkbooksObject : public DispatchObject {
 public:
  explicit WorkbooksObject(ExcelRef excel) : m_excel(std::move(excel)) {}

 private:
  void Count(DispatchCall& call) {
    CheckRunning(*m_excel);
    call.Return(static_cast<long>(m_excel->workbooks.size()));
  }
  // By 1-based position or by name.
  void Item(DispatchCall& call) {
    CheckRunning(*m_excel);
    const VARIANT* index = call.Arg(0);
    if (!index) throw DispatchFailure(DISP_E_PARAMNOTOPTIONAL);
    // A string argument, passed directly or by reference, is looked up as a workbook name.
    // Anything else is read as a 1-based number, so Item(1) is workbooks[0] and Item(0) fails with
    // DISP_E_BADINDEX.
    if (index->vt == VT_BSTR || index->vt == (VT_BSTR | VT_BYREF)) {
      std::wstring name = call.String(0);
      for (const auto& workbook : m_excel->workbooks)
        if (SameText(workbook->Name(), name)) return call.Return(NewWorkbook(m_excel, workbook));
      throw DispatchFailure(DISP_E_BADINDEX);
    }
    long i = call.Long(0);
    if (i < 1 || i > static_cast<long>(m_excel->workbooks.size())) throw DispatchFailure(DISP_E_BADINDEX);
    call.Return(NewWorkbook(m_excel, m_excel->workbooks[static_cast<size_t>(i - 1)]));
  }
  void Add(DispatchCall& call) {
    CheckRunning(*m_excel);
    call.Return(NewWorkbook(m_excel, m_excel->AddWorkbook()));
  }
  // The file's own workbook when that path is open already; a different workbook of the same
  // name is refused, as Excel cannot hold two.
  void Open(DispatchCall& call) {
    CheckRunning(*m_excel);
    std::wstring path = call.String(0);
    std::wstring name = FileNameOf(path);
    for (const auto& workbook : m_excel->workbooks) {
      // Each entry is checked for a full-name match before a name match. Reopening a file that is
      // already open makes it active and returns it, while a different file with the same name
      // raises the same-name error.
      if (SameText(workbook->FullName(), path)) {
        m_excel->activeWorkbook = workbook;
        return call.Return(NewWorkbook(m_excel, workbook));
      }
      if (SameText(workbook->Name(), name)) throw DispatchFailure(SameNameOpenText(name), kExcelError1004);
    }
    call.Return(NewWorkbook(m_excel, m_excel->OpenWorkbook(path)));
  }
  void Close(DispatchCall&) {
    CheckRunning(*m_excel);
    // The loop runs over a copy of the list while each close hands a workbook to CloseWorkbook. A
    // Cancel or failed save stops the loop, and workbooks closed before it stay closed.
    auto open = m_excel->workbooks;
    for (const auto& workbook : open) CloseAsUser(*m_excel, workbook, std::nullopt);
  }

  ExcelRef m_excel;
  EXCELCOM_DISPATCH(WorkbooksObject);
};

const DispatchTable<WorkbooksObject>& WorkbooksObject::Table() {
  static const DispatchTable<WorkbooksObject> table{
      {L"_Default", 0, kGet, &WorkbooksObject::Item},    {L"Count", 118, kGet, &WorkbooksObject::Count},
      {L"Item", 170, kGet, &WorkbooksObject::Item},      {L"Add", 181, kMethod, &WorkbooksObject::Add},
      {L"Close", 277, kMethod, &WorkbooksObject::Close}, {L"Open", 682, kMethod, &WorkbooksObject::Open},
  };
  return table;
}

}  // namespace

IDispatch* NewWorkbooks(ExcelRef excel) {
  return new WorkbooksObject(std::move(excel));
}

}  // namespace excelcom
