#pragma once
// What one running Excel holds: its windows' flags, its workbooks and their sheets, the classic
// add-ins and the COM add-ins. The automation objects are views onto this state.

#include <ole2.h>
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <excelsim/Workbook.h>

#include <excelsim/CellRange.h>

namespace excelcom {

// A worksheet's contents live in the workbook model; Excel's window adds the selection.
struct SheetState {
  excelsim::Worksheet* sheet = nullptr;  // owned by the workbook
  std::vector<excelsim::CellRange> selection{excelsim::CellRange{1, 1, 1, 1}};
  long activeRow = 1, activeColumn = 1;
  std::wstring selectedShape;  // a shape's name while a shape is selected instead of cells
  double zoom = 100;
};

struct WorkbookState {
  std::unique_ptr<excelsim::Workbook> book;
  std::vector<std::shared_ptr<SheetState>> sheets;  // one per sheet of the book, in its order
  size_t activeSheet = 0;
  std::optional<double> lastSaveTime;  // an automation date
  // The file it was read from or last saved to, whose package a save writes its changes into;
  // empty for a workbook built in code, which has none.
  std::wstring package;
  bool saved = true;  // false after the user changed something
  bool open = true;

  // The file name with its extension ("Book1" before the first save), the folder (empty until
  // saved) and both joined.
  const std::wstring& Name() const { return book->Name(); }
  const std::wstring& Folder() const { return book->Path(); }
  std::wstring FullName() const;
  std::shared_ptr<SheetState> ActiveSheet() const { return sheets.empty() ? nullptr : sheets[activeSheet]; }
};

struct AddInState {
  std::wstring name;      // file name, such as "Analysis.xlam"
  std::wstring fullName;  // its path
  bool installed = false;
  int loads = 0;  // how often Excel opened it (installing loads it)
};

struct ComAddInState {
  std::wstring progId;
  std::wstring description;
  IDispatch* connection = nullptr;  // the add-in object, connected through _IDTExtensibility2
  IDispatch* object = nullptr;      // what the add-in set as its COMAddIn's Object
  std::wstring ribbonXml;
};

class ExcelState {
 public:
  ExcelState();
  ~ExcelState();
  ExcelState(const ExcelState&) = delete;
  ExcelState& operator=(const ExcelState&) = delete;

  bool visible = false;
  bool interactive = true;
  bool displayAlerts = true;
  bool running = true;
  HWND window = nullptr;
  IDispatch* application = nullptr;  // held while Excel runs; also the running-object table's
  DWORD rotCookie = 0;
  std::vector<std::shared_ptr<WorkbookState>> workbooks;  // open ones, in the order they were opened
  std::shared_ptr<WorkbookState> activeWorkbook;
  std::vector<AddInState> addIns;
  std::vector<std::shared_ptr<ComAddInState>> comAddIns;
  int newBookCounter = 0;

  std::shared_ptr<WorkbookState> AddWorkbook();
  // Opening a workbook from its file and closing any workbook are written to the transcript.
  std::shared_ptr<WorkbookState> OpenWorkbook(const std::wstring& path);
  void CloseWorkbook(const std::shared_ptr<WorkbookState>& workbook);
  std::shared_ptr<SheetState> ActiveSheet() const;
};

// The version text of the installed Excel ("16.0" unless installed otherwise).
const std::wstring& InstalledExcelVersion();
// Excel 2007 (12.0) and later show a ribbon; older versions have menus and toolbars only.
bool InstalledExcelHasRibbon();

}  // namespace excelcom
