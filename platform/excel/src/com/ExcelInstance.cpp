/*
 * Starts and quits the Excel instances of this model and keeps a process-wide list of the running
 * ones. StartExcelInstance builds the state, main window and Application object, loads classic and
 * then COM add-ins, and registers the Application in the running-object table before adding the
 * instance to the list. QuitExcel closes every workbook first, stops if a close throws, then
 * undoes the start steps. CheckRunning and CheckOpen turn calls on a quit Excel or a closed
 * workbook into DispatchFailures.
 */
#include "com/ExcelInstance.h"

#include <standin/Transcript.h>

#include <algorithm>

#include "com/ClassicAddIns.h"
#include "com/ComAddInHost.h"
#include "com/DispatchCall.h"
#include "com/WorkbookLoading.h"

namespace excelcom {
namespace {

// Kept in start order. Each entry's shared reference keeps that instance's state alive until
// QuitExcel removes it.
std::vector<ExcelRef>& Running() {
  static std::vector<ExcelRef> running;
  return running;
}

const wchar_t* const kMainWindowClass = L"XLMAIN";

HWND CreateMainWindow() {
  // The window class is registered on the first call only.
  static bool registered = false;
  if (!registered) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.lpszClassName = kMainWindowClass;
    RegisterClassW(&windowClass);
    registered = true;
  }
  // The window is created without WS_VISIBLE, so it stays hidden until ShowExcel shows it.
  return CreateWindowExW(0, kMainWindowClass, L"Excel", WS_OVERLAPPEDWINDOW, 0, 0, 1280, 800, nullptr,
                         nullptr, nullptr, nullptr);
}

}  // namespace

void CheckRunning(const ExcelState& excel) {
  if (!excel.running) throw DispatchFailure(RPC_E_DISCONNECTED);
}

void CheckOpen(const ExcelState& excel, const WorkbookState& workbook) {
  CheckRunning(excel);
  // CheckRunning comes first, so on a quit Excel even a closed workbook reports
  // RPC_E_DISCONNECTED.
  if (!workbook.open) throw DispatchFailure(L"Object required", static_cast<SCODE>(0x800A01A8));
}

ExcelRef StartExcelInstance(bool startedByUser) {
  auto excel = std::make_shared<ExcelState>();
  excel->window = CreateMainWindow();
  excel->application = NewApplication(excel);
  standin::TranscriptWrite(L"Excel", startedByUser ? L"Excel starts" : L"Excel starts for automation");
  LoadClassicAddIns(*excel);
  LoadComAddIns(excel);
  if (startedByUser) {
    excel->AddWorkbook();
    ShowExcel(*excel, true);
  }
  // ACTIVEOBJECT_STRONG makes the table hold a reference. The cookie is kept so that QuitExcel can
  // revoke the entry.
  RegisterActiveObject(excel->application, kExcelApplicationClsid, ACTIVEOBJECT_STRONG, &excel->rotCookie);
  Running().push_back(excel);
  return excel;
}

void ShowExcel(ExcelState& excel, bool visible) {
  // Returns early when nothing changes, so ShowWindow is only called on a real change.
  if (excel.visible == visible) return;
  excel.visible = visible;
  ShowWindow(excel.window, visible ? SW_SHOW : SW_HIDE);
}

void QuitExcel(ExcelRef excel) {
  if (!excel->running) return;
  // Loops over a copy, so the loop does not depend on the workbook list changing while workbooks
  // close.
  auto open = excel->workbooks;
  try {
    for (const auto& workbook : open) CloseAsUser(*excel, workbook, std::nullopt);
  } catch (const DispatchFailure&) {
    // A failed close keeps Excel running. Workbooks closed before it stay closed.
    return;
  }
  DisconnectComAddIns(*excel);
  RevokeActiveObject(excel->rotCookie, nullptr);
  excel->rotCookie = 0;
  DestroyWindow(excel->window);
  excel->window = nullptr;
  excel->running = false;
  excel->visible = false;
  auto& running = Running();
  running.erase(std::remove(running.begin(), running.end(), excel), running.end());
  standin::TranscriptWrite(L"Excel", L"Excel quits");
  // The pointer is cleared before Release, so the state never points to a released Application;
  // this drops the reference the state held.
  IDispatch* application = excel->application;
  excel->application = nullptr;
  application->Release();
}

// Returns a copy, so callers may quit instances while walking it.
std::vector<ExcelRef> RunningExcels() {
  return Running();
}

}  // namespace excelcom
