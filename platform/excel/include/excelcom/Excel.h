#pragma once
// Excel on this machine: installing it (so "Excel.Application" can be created and found running
// through COM) and the user's actions in the Excel that runs. Each action writes what the user
// did to the transcript; Excel's own messages go there too and take their answers from the user
// driver.

#include <excelsim/Workbook.h>
#include <ole2.h>

#include <memory>
#include <string>
#include <vector>

namespace excelcom {

// Registers "Excel.Application" under HKEY_CLASSES_ROOT and its class object with the COM
// runtime, as Excel's setup does. Each creation starts a new, hidden Excel that loads its COM
// add-ins; it shows up in the running-object table until it quits. The version is what
// Application.Version gives ("11.0" for Excel 2003, "12.0" for 2007, "16.0" for 2016 and later);
// Excels older than 12.0 show no ribbon, so they never ask an add-in for one.
void InstallExcel(const std::wstring& version = L"16.0");

// The user starts Excel from the desktop: visible, with a new workbook.
void UserStartsExcel();

// The actions below act on the Excel started last that still runs; false when none runs or the
// action cannot be done there (Excel's message, if any, is in the transcript).
bool UserOpensWorkbook(const std::wstring& path);
// A workbook built in code, opened as if from a file of its name and folder.
bool UserOpensWorkbook(std::unique_ptr<excelsim::Workbook> book);
bool UserActivatesSheet(const std::wstring& name);
// One or more areas of the active sheet, "B2:C4" or "B2:C4,E6".
bool UserSelectsRange(const std::wstring& address);
bool UserSelectsShape(const std::wstring& name);
bool UserTypes(const std::wstring& address, const std::wstring& text);
bool UserSavesWorkbook();
bool UserClosesExcel();
// What Excel told the user in a message box when one of the actions above last failed, taken
// once: empty when none failed with a message since it was last taken.
std::wstring TakeUserActionRefusal();

// The labels of the ribbon buttons the connected add-ins show.
std::vector<std::wstring> RibbonButtonLabels();
// Presses a ribbon button by id or label; the callback's HRESULT (DISP_E_MEMBERNOTFOUND when no
// such button is shown).
HRESULT UserPressesRibbonButton(const std::wstring& idOrLabel);
// Asks the button's getImage callback for its picture: S_OK with a picture, S_FALSE without.
HRESULT RibbonButtonImage(const std::wstring& idOrLabel);

// How a planned call fails.
enum class CallFailure {
  kDisconnected,  // Excel's connection breaks: the call returns RPC_E_DISCONNECTED
  kOutOfMemory,   // the process runs out of memory as the call runs: it raises std::bad_alloc
                  // in the caller, who shares Excel's process and heap
};

// The work fails in the middle: the member of that name (any object, any letter case) answers
// `callsBefore` more calls and fails the next one as `how` says. Once; a new plan replaces the old.
void PlanCallFailure(const std::wstring& member, int callsBefore,
                     CallFailure how = CallFailure::kDisconnected);
// Whether the failure planned last is still to come.
bool CallFailurePending();

// How many Excels run now.
size_t RunningExcelCount();
// What the user of the current Excel sees: the active workbook's full name, its active sheet and
// the selection, as "C:\Data\Book.xlsx|Sheet1|$B$2"; empty when no workbook is open.
std::wstring ActiveSelectionText();

// How often the classic add-in of that file name was loaded by the Excel started last (installing
// loads it); -1 when that Excel does not list it.
int AddInLoadCount(const std::wstring& fileName);

}  // namespace excelcom
