/*
 * Implements the Application dispatch object, the root of the object model. It hands out the
 * active workbook, sheet, window, cell and selection, and the sheet, workbook, add-in, COM add-in
 * and dialog collections. It also keeps a few get/put flags and answers Evaluate, Quit, Version,
 * Name and Hwnd. Every handler first calls CheckRunning on the shared ExcelRef. Nothing is cached:
 * each getter builds a new child object through a New* factory from the current active workbook
 * and sheet, and passes it the same ExcelRef.
 */
#include "com/ComAddInHost.h"
#include "com/DispatchObject.h"
#include "com/ExcelInstance.h"
#include "com/ExcelObjects.h"
#include "com/ExcelTexts.h"
#include "com/SheetEvaluation.h"

namespace excelcom {
namespace {

class ApplicationObject : public DispatchObject {
 public:
  explicit ApplicationObject(ExcelRef excel) : m_excel(std::move(excel)) {}

 private:
  // Evaluates the text against the active sheet of the active workbook. EvaluateOnSheet puts its
  // result into call itself. With no active sheet, the result is the kErrorName error value rather
  // than a failure.
  void Evaluate(DispatchCall& call) {
    CheckRunning(*m_excel);
    auto sheet = m_excel->ActiveSheet();
    if (!sheet) return call.ReturnError(kErrorName);
    EvaluateOnSheet(*m_excel, m_excel->activeWorkbook, sheet, call.String(0), call);
  }
  void ActiveSheet(DispatchCall& call) {
    CheckRunning(*m_excel);
    auto sheet = m_excel->ActiveSheet();
    // With no active sheet this returns a null object, not an error. ActiveWorkbook, ActiveWindow
    // and Sheets do the same when no workbook is active.
    call.Return(sheet ? NewWorksheet(m_excel, m_excel->activeWorkbook, sheet) : nullptr);
  }
  void ActiveWorkbook(DispatchCall& call) {
    CheckRunning(*m_excel);
    call.Return(m_excel->activeWorkbook ? NewWorkbook(m_excel, m_excel->activeWorkbook) : nullptr);
  }
  void ActiveWindow(DispatchCall& call) {
    CheckRunning(*m_excel);
    // NewWindow takes only the instance, but a window is handed out only while a workbook is
    // active.
    call.Return(m_excel->activeWorkbook ? NewWindow(m_excel) : nullptr);
  }
  void ActiveCell(DispatchCall& call) {
    CheckRunning(*m_excel);
    auto sheet = m_excel->ActiveSheet();
    // The cast sends the null to the IDispatch* overload of Return. The ternaries in the other
    // getters get that type on their own.
    if (!sheet) return call.Return(static_cast<IDispatch*>(nullptr));
    // A one-cell area: the first and last row are both activeRow, and the first and last column
    // are both activeColumn.
    excelsim::CellRange cell{sheet->activeRow, sheet->activeColumn, sheet->activeRow, sheet->activeColumn};
    call.Return(NewRange(m_excel, m_excel->activeWorkbook, sheet, {cell}));
  }
  // The selected cells as a Range, or the selected shape, which is no Range.
  void Selection(DispatchCall& call) {
    CheckRunning(*m_excel);
    auto sheet = m_excel->ActiveSheet();
    if (!sheet) return call.Return(static_cast<IDispatch*>(nullptr));
    // A selected shape takes precedence over the cell selection, so the result is either a shape
    // object or a range, never both.
    if (!sheet->selectedShape.empty())
      return call.Return(NewSelectedShape(m_excel, m_excel->activeWorkbook, sheet));
    // sheet->selection may hold several areas; they go to NewRange as they are.
    call.Return(NewRange(m_excel, m_excel->activeWorkbook, sheet, sheet->selection));
  }
  void Sheets(DispatchCall& call) {
    CheckRunning(*m_excel);
    call.Return(m_excel->activeWorkbook ? NewSheets(m_excel, m_excel->activeWorkbook) : nullptr);
  }
  void AddIns(DispatchCall& call) {
    CheckRunning(*m_excel);
    call.Return(NewAddIns(m_excel));
  }
  void Workbooks(DispatchCall& call) {
    CheckRunning(*m_excel);
    call.Return(NewWorkbooks(m_excel));
  }
  void ComAddIns(DispatchCall& call) {
    CheckRunning(*m_excel);
    call.Return(NewComAddIns(m_excel));
  }
  void Dialogs(DispatchCall& call) {
    CheckRunning(*m_excel);
    call.Return(NewDialogs(m_excel));
  }
  // Flag is shared with Interactive. A put only stores the value, unlike Visible, which goes
  // through ShowExcel.
  void DisplayAlerts(DispatchCall& call) { Flag(call, m_excel->displayAlerts); }
  void Interactive(DispatchCall& call) { Flag(call, m_excel->interactive); }
  void Visible(DispatchCall& call) {
    CheckRunning(*m_excel);
    // A put ends here with ShowExcel. A get reports the stored m_excel->visible.
    if (call.IsPut()) return ShowExcel(*m_excel, call.PutBool());
    call.ReturnBool(m_excel->visible);
  }
  void Quit(DispatchCall&) {
    CheckRunning(*m_excel);
    // QuitExcel receives the shared ExcelRef itself rather than the dereferenced instance.
    QuitExcel(m_excel);
  }
  void Version(DispatchCall& call) {
    CheckRunning(*m_excel);
    call.Return(InstalledExcelVersion());
  }
  void Name(DispatchCall& call) {
    CheckRunning(*m_excel);
    call.Return(kExcelCaption);
  }
  void Hwnd(DispatchCall& call) {
    CheckRunning(*m_excel);
    // The window handle goes through LONG_PTR to long, so a 64-bit build returns only its low 32
    // bits.
    call.Return(static_cast<long>(reinterpret_cast<LONG_PTR>(m_excel->window)));
  }

  // Serves any bool get/put property held on the instance. The caller passes a member of *m_excel,
  // which lives as long as the instance does.
  void Flag(DispatchCall& call, bool& flag) {
    CheckRunning(*m_excel);
    if (call.IsPut())
      flag = call.PutBool();
    else
      call.ReturnBool(flag);
  }

  ExcelRef m_excel;
  EXCELCOM_DISPATCH(ApplicationObject);
};

// Sheets and Worksheets share one handler, so both return the same kind of NewSheets object for
// the active workbook.
const DispatchTable<ApplicationObject>& ApplicationObject::Table() {
  static const DispatchTable<ApplicationObject> table{
      {L"Evaluate", 1, kMethod, &ApplicationObject::Evaluate},
      {L"Name", 110, kGet, &ApplicationObject::Name},
      {L"Selection", 147, kGet, &ApplicationObject::Selection},
      {L"Quit", 302, kMethod, &ApplicationObject::Quit},
      {L"ActiveCell", 305, kGet, &ApplicationObject::ActiveCell},
      {L"ActiveSheet", 307, kGet, &ApplicationObject::ActiveSheet},
      {L"ActiveWorkbook", 308, kGet, &ApplicationObject::ActiveWorkbook},
      {L"DisplayAlerts", 343, kGetPut, &ApplicationObject::DisplayAlerts},
      {L"Interactive", 361, kGetPut, &ApplicationObject::Interactive},
      {L"Version", 392, kGet, &ApplicationObject::Version},
      {L"Sheets", 485, kGet, &ApplicationObject::Sheets},
      {L"Worksheets", 494, kGet, &ApplicationObject::Sheets},
      {L"AddIns", 549, kGet, &ApplicationObject::AddIns},
      {L"Visible", 558, kGetPut, &ApplicationObject::Visible},
      {L"Workbooks", 572, kGet, &ApplicationObject::Workbooks},
      {L"ActiveWindow", 759, kGet, &ApplicationObject::ActiveWindow},
      {L"Dialogs", 761, kGet, &ApplicationObject::Dialogs},
      {L"COMAddIns", 1796, kGet, &ApplicationObject::ComAddIns},
      {L"Hwnd", 1950, kGet, &ApplicationObject::Hwnd},
  };
  return table;
}

}  // namespace

IDispatch* NewApplication(ExcelRef excel) {
  return new ApplicationObject(std::move(excel));
}

}  // namespace excelcom
