/*
 * Simulates a person at Excel's window. Each action works on the most recently started running
 * instance, writes a transcript line saying what the user did, and returns whether the action took
 * place. A DispatchFailure is shown in a message box, and its text is kept until
 * TakeUserActionRefusal collects it. Opening builds or loads a WorkbookState and makes it active;
 * typing writes one cell and recalculates the workbook. The remaining functions report ribbon
 * buttons, the selection and add-in loads of that same instance.
 */
#include <excelcom/Excel.h>
#include <standin/Transcript.h>
#include <windows.h>

#include <utility>

#include "com/ComAddInHost.h"
#include "com/DispatchCall.h"
#include "com/ExcelInstance.h"
#include "com/ExcelTexts.h"
#include "com/Names.h"
#include "com/RangeValue.h"
#include "com/SheetEvaluation.h"
#include "com/WorkbookLoading.h"

namespace excelcom {
namespace {

// The last running instance is the current one. When none is running this gives nullptr, and each
// action then returns false, -1, an empty result or a not-found code.
ExcelRef Current() {
  auto running = RunningExcels();
  return running.empty() ? nullptr : running.back();
}

void Say(const std::wstring& text) {
  standin::TranscriptWrite(L"Excel", L"the user " + text);
}

// Static so the text outlives each action. There is one slot, so a later failure overwrites an
// earlier one until it is taken.
std::wstring& Refusal() {
  static std::wstring refusal;
  return refusal;
}

// Excel shows its error to the user in a message box.
bool ShowFailure(const ExcelState& excel, const DispatchFailure& failure) {
  // A failure with no description shows nothing and leaves the stored refusal as it was; either
  // way the action reports false.
  if (failure.description.empty()) return false;
  Refusal() = failure.description;
  MessageBoxW(excel.window, failure.description.c_str(), kExcelCaption, MB_OK | MB_ICONWARNING);
  return false;
}

// Runs an action on the current Excel's active sheet.
template <class Action>
bool OnActiveSheet(Action action) {
  // The active workbook is assumed to have an active sheet, since it is dereferenced without a
  // check.
  ExcelRef excel = Current();
  if (!excel || !excel->activeWorkbook) return false;
  try {
    return action(*excel, *excel->activeWorkbook, *excel->activeWorkbook->ActiveSheet());
  } catch (const DispatchFailure& failure) {
    return ShowFailure(*excel, failure);
  }
}

bool Opened(ExcelState& excel, std::shared_ptr<WorkbookState> workbook) {
  // A second workbook with the same name is rejected with the 1004 error, even from another
  // folder; otherwise the new one is appended and made active.
  for (const auto& open : excel.workbooks)
    if (SameText(open->Name(), workbook->Name()))
      throw DispatchFailure(SameNameOpenText(workbook->Name()), kExcelError1004);
  excel.workbooks.push_back(workbook);
  excel.activeWorkbook = workbook;
  return true;
}

}  // namespace

void UserStartsExcel() {
  Say(L"starts Excel");
  StartExcelInstance(true);
}

bool UserOpensWorkbook(const std::wstring& path) {
  ExcelRef excel = Current();
  if (!excel) return false;
  Say(L"opens " + path);
  try {
    // Opening the same full path again just activates the open copy instead of loading it a second
    // time.
    for (const auto& open : excel->workbooks)
      if (SameText(open->FullName(), path)) {
        excel->activeWorkbook = open;
        return true;
      }
    return Opened(*excel, LoadWorkbook(path));
  } catch (const DispatchFailure& failure) {
    return ShowFailure(*excel, failure);
  }
}

bool UserOpensWorkbook(std::unique_ptr<excelsim::Workbook> book) {
  ExcelRef excel = Current();
  // A book without sheets is refused before anything is written to the transcript.
  if (!excel || !book || book->SheetCount() == 0) return false;
  auto workbook = std::make_shared<WorkbookState>();
  workbook->book = std::move(book);
  for (size_t i = 0; i < workbook->book->SheetCount(); ++i) {
    auto sheet = std::make_shared<SheetState>();
    // Each sheet state points into the book the workbook owns, so sheet order and indexes follow
    // the book.
    sheet->sheet = &workbook->book->Sheet(i);
    workbook->sheets.push_back(sheet);
  }
  // A save time is only read for a book that has a folder.
  if (!workbook->Folder().empty()) workbook->lastSaveTime = FileSaveTime(workbook->FullName());
  Say(L"opens " + workbook->FullName());
  try {
    return Opened(*excel, workbook);
  } catch (const DispatchFailure& failure) {
    return ShowFailure(*excel, failure);
  }
}

bool UserActivatesSheet(const std::wstring& name) {
  ExcelRef excel = Current();
  if (!excel || !excel->activeWorkbook) return false;
  auto& workbook = *excel->activeWorkbook;
  // Hidden sheets cannot be activated this way: naming one returns false without a transcript
  // line.
  for (size_t i = 0; i < workbook.sheets.size(); ++i)
    if (SameText(workbook.sheets[i]->sheet->Name(), name) &&
        workbook.sheets[i]->sheet->Visible() == excelsim::xlSheetVisible) {
      Say(L"activates sheet " + name);
      workbook.activeSheet = i;
      return true;
    }
  return false;
}

bool UserSelectsRange(const std::wstring& address) {
  return OnActiveSheet([&](ExcelState&, WorkbookState&, SheetState& sheet) {
    auto areas = excelsim::ParseAreas(address);
    // An address that doesn't parse is refused silently, with no transcript line and no message
    // box.
    if (!areas) return false;
    Say(L"selects " + address);
    sheet.selection = *areas;
    sheet.selectedShape.clear();
    // The active cell becomes the top-left cell of the first area, e.g. "B2:C3,E5" makes B2
    // active.
    sheet.activeRow = areas->front().firstRow;
    sheet.activeColumn = areas->front().firstColumn;
    return true;
  });
}

bool UserSelectsShape(const std::wstring& name) {
  return OnActiveSheet([&](ExcelState&, WorkbookState&, SheetState& sheet) {
    // Only top-level shapes can be picked this way; the shape's own spelling of its name is
    // stored.
    for (const auto& shape : sheet.sheet->Shapes())
      if (SameText(shape.name, name)) {
        Say(L"selects the shape " + name);
        sheet.selectedShape = shape.name;
        return true;
      }
    return false;
  });
}

bool UserTypes(const std::wstring& address, const std::wstring& text) {
  return OnActiveSheet([&](ExcelState&, WorkbookState& workbook, SheetState& sheet) {
    auto areas = excelsim::ParseAreas(address);
    if (!areas) return false;
    Say(L"types \"" + text + L"\" into " + address);
    // The text goes in as a BSTR VARIANT so TypedValue converts it as typed input. Only the first
    // cell of the first area receives it, and the variant is cleared after SetValue.
    VARIANT typed;
    VariantInit(&typed);
    typed.vt = VT_BSTR;
    typed.bstrVal = SysAllocString(text.c_str());
    sheet.sheet->SetValue(areas->front().firstRow, areas->front().firstColumn, TypedValue(typed));
    VariantClear(&typed);
    // Every formula of the workbook is recomputed after the edit, and the workbook then counts as
    // unsaved.
    Recalculate(workbook);
    workbook.saved = false;
    return true;
  });
}

bool UserSavesWorkbook() {
  return OnActiveSheet([&](ExcelState& excel, WorkbookState& workbook, SheetState&) {
    Say(L"saves " + workbook.Name());
    SaveWorkbook(excel, workbook);
    return true;
  });
}

bool UserClosesExcel() {
  ExcelRef excel = Current();
  if (!excel) return false;
  Say(L"closes Excel");
  QuitExcel(excel);
  // Returns true only if QuitExcel left the instance no longer running.
  return !excel->running;
}

std::wstring TakeUserActionRefusal() {
  // Returns the stored refusal and empties it, so each message is taken once.
  return std::exchange(Refusal(), std::wstring());
}

std::vector<std::wstring> RibbonButtonLabels() {
  std::vector<std::wstring> labels;
  if (ExcelRef excel = Current())
    for (const auto& button : RibbonButtons(*excel)) labels.push_back(button.label);
  return labels;
}

HRESULT UserPressesRibbonButton(const std::wstring& idOrLabel) {
  ExcelRef excel = Current();
  // With no running Excel the press reports DISP_E_MEMBERNOTFOUND.
  return excel ? PressRibbonButton(excel, idOrLabel) : DISP_E_MEMBERNOTFOUND;
}

HRESULT RibbonButtonImage(const std::wstring& idOrLabel) {
  ExcelRef excel = Current();
  return excel ? LoadButtonImage(excel, idOrLabel) : DISP_E_MEMBERNOTFOUND;
}

size_t RunningExcelCount() {
  return RunningExcels().size();
}

std::wstring ActiveSelectionText() {
  ExcelRef excel = Current();
  if (!excel || !excel->activeWorkbook) return L"";
  const WorkbookState& workbook = *excel->activeWorkbook;
  const SheetState& sheet = *workbook.ActiveSheet();
  // The result joins the full name, the sheet name and the selection address with "|".
  return workbook.FullName() + L"|" + sheet.sheet->Name() + L"|" + AreasAddress(sheet.selection);
}

int AddInLoadCount(const std::wstring& fileName) {
  ExcelRef excel = Current();
  // -1 means either no running Excel or no add-in with that file name; otherwise the add-in's load
  // count is returned.
  if (!excel) return -1;
  for (const auto& addIn : excel->addIns)
    if (SameText(addIn.name, fileName)) return addIn.loads;
  return -1;
}

}  // namespace excelcom
