/*
 * Moves workbooks between files and the open-workbook state. LoadWorkbook and CreateBlankWorkbook
 * build a WorkbookState whose sheets list wraps each sheet of its book. SaveWorkbookAs writes the
 * book's package and only then updates the state's file, package, save time and saved flag, while
 * SaveWorkbook chooses the path. CloseAsUser does the save-or-ask step before
 * ExcelState::CloseWorkbook, so a Cancel or a failed save leaves the workbook open.
 */
#include "com/WorkbookLoading.h"

#include <excelsim/XlsxReader.h>
#include <excelsim/XlsxWriter.h>
#include <shlobj.h>
#include <standin/AtomicFile.h>
#include <standin/Clock.h>
#include <standin/SimHome.h>
#include <windows.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "com/DispatchCall.h"
#include "com/ExcelTexts.h"
#include "com/Names.h"
#include "com/WorkbookWriter.h"

namespace excelcom {
namespace {

// Rebuilds the sheet list from scratch, one SheetState per book sheet in book order, each pointing
// into its book. When no sheet is visible, activeSheet keeps the value it had.
void AddSheetStates(WorkbookState& workbook) {
  workbook.sheets.clear();
  for (size_t i = 0; i < workbook.book->SheetCount(); ++i) {
    auto state = std::make_shared<SheetState>();
    state->sheet = &workbook.book->Sheet(i);
    workbook.sheets.push_back(state);
  }
  // The first visible sheet is the one Excel shows.
  for (size_t i = 0; i < workbook.sheets.size(); ++i)
    if (workbook.sheets[i]->sheet->Visible() == excelsim::xlSheetVisible) {
      workbook.activeSheet = i;
      break;
    }
}

std::filesystem::path Native(const std::wstring& path) {
  return standin::NativePath(path);
}

// The user who answered Yes to saving sees why the workbook could not be saved; it stays open.
void SaveAsTheUserAnswered(ExcelState& excel, WorkbookState& workbook) {
  try {
    SaveWorkbook(excel, workbook);
  } catch (const DispatchFailure& failure) {
    MessageBoxW(excel.window, failure.description.c_str(), kExcelCaption, MB_OK | MB_ICONWARNING);
    throw;
  }
}

}  // namespace

std::optional<double> FileSaveTime(const std::wstring& path) {
  std::error_code error;
  auto stamp = std::filesystem::last_write_time(Native(path), error);
  if (error) return std::nullopt;
  // The file clock's stamp is moved onto the system clock by adding the difference between the two
  // clocks' present times, then cut to whole seconds.
  auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      stamp - std::filesystem::file_time_type::clock::now() + std::chrono::system_clock::now());
  return LocalAutomationDate(static_cast<std::int64_t>(std::chrono::system_clock::to_time_t(system)));
}

double LocalAutomationDate(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&t, &local);
  // localtime_r splits the instant into local wall-clock fields, and timegm reads them back as if
  // they were UTC, which shifts the seconds by the zone offset. Dividing by 86400 gives days, and
  // 25569 is the automation date of 1970-01-01. Example: 0 seconds in a zone two hours ahead gives
  // 7200 / 86400 + 25569 = 25569.0833.
  return static_cast<double>(timegm(&local)) / 86400.0 + 25569.0;
}

std::shared_ptr<WorkbookState> CreateBlankWorkbook(const std::wstring& name) {
  auto workbook = std::make_shared<WorkbookState>();
  workbook->book = std::make_unique<excelsim::Workbook>();
  workbook->book->SetFile(L"", name);
  workbook->book->AddSheet(L"Sheet1");
  AddSheetStates(*workbook);
  return workbook;
}

std::shared_ptr<WorkbookState> LoadWorkbook(const std::wstring& path) {
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(Native(path), error))
    throw DispatchFailure(FileNotFoundText(path), kExcelError1004);
  excelsim::LoadResult loaded = excelsim::LoadXlsx(path);
  // When the reader reports beyondBudget, its own error text is raised; any other failed read is
  // reported as an invalid format of the file name.
  if (!loaded.workbook)
    throw DispatchFailure(loaded.beyondBudget ? loaded.error : InvalidFormatText(FileNameOf(path)),
                          kExcelError1004);
  auto workbook = std::make_shared<WorkbookState>();
  workbook->book = std::move(loaded.workbook);
  workbook->book->SetFile(FolderOf(path), FileNameOf(path));
  // A package that reads but holds no sheet is refused as an invalid format as well.
  if (workbook->book->SheetCount() == 0)
    throw DispatchFailure(InvalidFormatText(FileNameOf(path)), kExcelError1004);
  AddSheetStates(*workbook);
  workbook->package = path;
  // Excel's "Last Save Time" is what the file's core properties say, not the file's date.
  if (const auto saved = workbook->book->LastSaved()) workbook->lastSaveTime = LocalAutomationDate(*saved);
  return workbook;
}

void SaveWorkbookAs(ExcelState&, WorkbookState& workbook, const std::wstring& path) {
  // The previous saved date is kept so that each failure path below can put it back, leaving the
  // book as it was before the call.
  const std::optional<std::int64_t> before = workbook.book->LastSaved();
  const std::int64_t now = standin::PresentTime();
  workbook.book->SetLastSaved(now);
  // A workbook read from a file keeps everything its package holds; one built in code has none.
  const std::optional<std::string> package =
      workbook.package.empty() ? NewWorkbookPackage(*workbook.book)
                               : excelsim::SaveIntoPackage(*workbook.book, workbook.package);
  if (!package) {
    workbook.book->SetLastSaved(before);
    throw DispatchFailure(kDocumentNotSavedText, kExcelError1004);
  }
  // A workbook opened through a link is saved where the link leads, which keeps the link.
  if (standin::WriteFileAtomically(standin::PlainFileBehind(Native(path)), *package)) {
    workbook.book->SetLastSaved(before);
    throw DispatchFailure(L"Cannot access '" + FileNameOf(path) + L"'.", kExcelError1004);
  }
  // The file, package and save time change only after the bytes are written, so a failed save
  // keeps the workbook's old name and location.
  workbook.book->SetFile(FolderOf(path), FileNameOf(path));
  workbook.package = path;
  workbook.lastSaveTime = LocalAutomationDate(now);
  workbook.saved = true;
}

void SaveWorkbook(ExcelState& excel, WorkbookState& workbook) {
  if (!workbook.Folder().empty()) return SaveWorkbookAs(excel, workbook, workbook.FullName());
  wchar_t documents[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, documents)))
    throw DispatchFailure(L"Cannot access the Documents folder.", kExcelError1004);
  // Trailing separators are trimmed so the joined path never doubles them. A name with no dot gets
  // .xlsx, so Book1 goes to <Documents>\Book1.xlsx, while a name with any dot is kept as it is.
  std::wstring folder = documents;
  while (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
  std::wstring name = workbook.Name();
  if (name.find(L'.') == std::wstring::npos) name += L".xlsx";
  SaveWorkbookAs(excel, workbook, folder + L"\\" + name);
}

void CloseAsUser(ExcelState& excel, const std::shared_ptr<WorkbookState>& workbook,
                 std::optional<bool> saveChanges) {
  // No answer on an unsaved workbook with alerts on asks Yes/No/Cancel, and an explicit True
  // saves. Anything else closes without saving, including no answer on a saved workbook or with
  // alerts off. A save that throws stops before the close.
  if (!saveChanges && !workbook->saved && excel.displayAlerts) {
    int answer = MessageBoxW(excel.window, SaveChangesText(workbook->Name()).c_str(), kExcelCaption,
                             MB_YESNOCANCEL | MB_ICONWARNING);
    if (answer == IDCANCEL) throw DispatchFailure(L"Close method of Workbook class failed", kExcelError1004);
    if (answer == IDYES) SaveAsTheUserAnswered(excel, *workbook);
  } else if (saveChanges.value_or(false)) {
    SaveWorkbook(excel, *workbook);
  }
  excel.CloseWorkbook(workbook);
}

long PaletteColor(const WorkbookState& workbook, long index) {
  return workbook.book->Colors().Color(static_cast<int>(index));
}

}  // namespace excelcom
