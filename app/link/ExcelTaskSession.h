#pragma once
// Excel for one short task of a dialog (listing a workbook's worksheets): a running Excel is
// used as it is, else one is started for the task and quit when the task ends. Works through the
// process-wide Excel utilities (ExcelUtils.h), whose objects it releases when it goes.

#include <string>
#include <vector>

class ExcelTaskSession {
 public:
  // Opens the workbook in a running Excel, made visible; when none runs, starts a visible Excel
  // and opens it there. The utilities report what fails on the way.
  explicit ExcelTaskSession(const std::wstring& workbookPath);
  // Quits Excel when this session started it; releases the utilities' Excel objects in any case.
  ~ExcelTaskSession();
  ExcelTaskSession(const ExcelTaskSession&) = delete;
  ExcelTaskSession& operator=(const ExcelTaskSession&) = delete;

  bool StartedExcel() const { return m_startedExcel; }
  bool WorkbookOpened() const { return m_workbookOpened; }

  // The names of the open workbook's visible worksheets, in the workbook's order. An error of
  // Excel ends the list silently with the names read so far.
  std::vector<std::wstring> VisibleWorksheetNames() const;

 private:
  bool m_startedExcel = false;
  bool m_workbookOpened = false;
};
