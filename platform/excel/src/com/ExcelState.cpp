/*
 * Keeps ExcelState's list of workbooks. A new blank or loaded workbook is appended and becomes
 * active. Closing one marks it closed, removes it, and makes the last remaining workbook active.
 * Each change is written to the transcript.
 */
#include "com/ExcelState.h"

#include <standin/Transcript.h>

#include <algorithm>

#include "com/WorkbookLoading.h"

namespace excelcom {

std::wstring WorkbookState::FullName() const {
  if (Folder().empty()) return Name();
  // The separator follows the folder's own style: "C:\Data" gives a backslash, "/data" gives a
  // slash.
  wchar_t separator = Folder().find(L'\\') != std::wstring::npos ? L'\\' : L'/';
  return Folder() + separator + Name();
}

ExcelState::ExcelState() = default;

ExcelState::~ExcelState() = default;

std::shared_ptr<WorkbookState> ExcelState::AddWorkbook() {
  // Pre-increment gives Book1 first. The counter never goes back, so after Book1 and Book2,
  // closing Book1 and adding gives Book3.
  auto workbook = CreateBlankWorkbook(L"Book" + std::to_wstring(++newBookCounter));
  // Said as an opened one is, so the closing of a workbook nobody opened is not a riddle.
  standin::TranscriptWrite(L"Excel", L"new workbook: " + workbook->FullName());
  workbooks.push_back(workbook);
  activeWorkbook = workbook;
  return workbook;
}

std::shared_ptr<WorkbookState> ExcelState::OpenWorkbook(const std::wstring& path) {
  // If loading throws, nothing is written, appended or activated.
  auto workbook = LoadWorkbook(path);
  standin::TranscriptWrite(L"Excel", L"workbook opened: " + workbook->FullName());
  workbooks.push_back(workbook);
  activeWorkbook = workbook;
  return workbook;
}

void ExcelState::CloseWorkbook(const std::shared_ptr<WorkbookState>& workbook) {
  // Marked closed so that objects still holding it fail CheckOpen.
  workbook->open = false;
  standin::TranscriptWrite(L"Excel", L"workbook closed: " + workbook->FullName());
  workbooks.erase(std::remove(workbooks.begin(), workbooks.end(), workbook), workbooks.end());
  // The active workbook falls back to the last one opened, or to none once the list is empty.
  if (activeWorkbook == workbook) activeWorkbook = workbooks.empty() ? nullptr : workbooks.back();
}

std::shared_ptr<SheetState> ExcelState::ActiveSheet() const {
  return activeWorkbook ? activeWorkbook->ActiveSheet() : nullptr;
}

}  // namespace excelcom
