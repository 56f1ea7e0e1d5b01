/*
 * Opens workbooks through an optional ProjectWise component. The folder named by a machine
 * registry value gives the path of the component's library. GetProjectWisePath checks that the
 * library is there, and FindProjectWiseExport loads it once into a process-wide handle and returns
 * one of its exports. OpenWorkbookOnProjectWise first checks registration, the "*" in the path and
 * the library file. It then reaches the component through Excel's COM add-ins collection and the
 * add-in's Object, and asks it to open the document. Each failure is reported in a message box and
 * returns 0, and exceptions thrown by the COM calls are caught there.
 */
#include "app/link/ProjectWiseLink.h"

#include "app/link/ExcelAutomation.h"
#include "app/link/ExcelCalls.h"
#include "app/link/ExcelDispIds.h"
#include "app/session/UserMessages.h"

#include <comdef.h>
#include <shlwapi.h>
#include <windows.h>

#include <cinttypes>
#include <cwchar>

namespace {

constexpr wchar_t kSettingsKey[] = L"SOFTWARE\\Norvo\\NorvoMSCE\\Tessarine";
constexpr wchar_t kLibraryName[] = L"TessarinePW.x64.dll";
// The title of the boxes that tell why the component could not be loaded.
constexpr wchar_t kProjectWiseCaption[] = L"Tessarine";

// Excel's COM add-in of the component and the Object it set, both held by the drivers.
void FindComponentObject(COleDispatchDriver& excel, COleDispatchDriver& comAddIn,
                         COleDispatchDriver& object) {
  // A failing Excel call throws through InvokeHelper. The exception reaches the catch blocks in
  // OpenWorkbookOnProjectWise rather than being handled here.
  COleDispatchDriver comAddIns;
  xlcall::GetObject(excel, xl::kComAddIns, comAddIns);
  _variant_t name(kProjectWiseAddinProgId);
  LPDISPATCH item = nullptr;
  comAddIns.InvokeHelper(xl::kComAddInsItem, DISPATCH_METHOD, VT_DISPATCH, &item,
                         reinterpret_cast<const BYTE*>(VTS_PVARIANT), static_cast<VARIANT*>(&name));
  // Attaching hands the returned item to comAddIn, so its driver releases it. A null item leaves
  // comAddIn empty, and the Object read below then finds nothing.
  comAddIn.AttachDispatch(item);
  xlcall::GetObject(comAddIn, xl::kComAddInObject, object);
}

std::wstring Hex(const void* pointer) {
  wchar_t text[32];
  // Uppercase hex with no prefix, so a null pointer prints as "0". The message can then tell a
  // missing add-in from an add-in without an Object.
  std::swprintf(text, 32, L"%" PRIXPTR, reinterpret_cast<std::uintptr_t>(pointer));
  return text;
}

int OpenThroughComponent(COleDispatchDriver& excel, const std::wstring& storedPath, long flag) {
  COleDispatchDriver comAddIn;
  COleDispatchDriver object;
  FindComponentObject(excel, comAddIn, object);
  if (object.m_lpDispatch == nullptr) {
    ShowMicroStationMessageBox(L"Cannot find the component \"Tessarine for ProjectWise\": " +
                               Hex(comAddIn.m_lpDispatch) + L", " + Hex(object.m_lpDispatch) + L".");
    return 0;
  }
  LPDISPATCH component = nullptr;
  // A failed QueryInterface is treated the same as an interface that is not there.
  if (FAILED(
          object.m_lpDispatch->QueryInterface(kProjectWiseInterfaceId, reinterpret_cast<void**>(&component))))
    component = nullptr;
  // Only the Object's own reference is dropped here; component keeps the reference that
  // QueryInterface added.
  object.ReleaseDispatch();
  if (component == nullptr) return 0;

  CTessarinePWDriver driver(component);
  std::wstring errorText;
  // A nonzero result is success; otherwise the component may fill errorText, and an empty one is
  // reported as an unknown error.
  if (driver.OpenDocument(storedPath, flag, errorText) != 0) return 1;
  ShowMicroStationMessageBox(L"Cannot open " + storedPath + L": " +
                             (errorText.empty() ? std::wstring(L"Unknown error.") : errorText));
  return 0;
}

// The component's library in the folder the machine's "TessarinePWPath" names; false when the
// machine names none.
bool ProjectWiseLibraryPath(std::wstring& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  WCHAR folder[MAX_PATH] = {};
  DWORD type = 0;
  // One WCHAR is kept back in the zeroed buffer, so the folder stays terminated even when the
  // stored string has no terminator of its own.
  DWORD size = sizeof(folder) - sizeof(WCHAR);
  const LSTATUS status =
      RegQueryValueExW(key, L"TessarinePWPath", nullptr, &type, reinterpret_cast<BYTE*>(folder), &size);
  RegCloseKey(key);
  // Only REG_SZ is accepted, so an expandable string value counts as no folder at all.
  if (status != ERROR_SUCCESS || type != REG_SZ) return false;
  PathAddBackslashW(folder);
  // PathAppendW fails when the joined path would not fit in MAX_PATH.
  if (!PathAppendW(folder, kLibraryName)) return false;
  path = folder;
  return true;
}

// The component's library, once loaded, stays loaded for the rest of the process.
HMODULE g_projectWiseLibrary = nullptr;

}  // namespace

// Returns 0 without a message when the registry names no folder, and reports only a named folder
// that lacks the library.
int GetProjectWisePath() {
  std::wstring library;
  if (!ProjectWiseLibraryPath(library)) return 0;
  if (!PathFileExistsW(library.c_str())) {
    ShowMicroStationMessageBox(L"Cannot find " + library + L".");
    return 0;
  }
  return 1;
}

void* FindProjectWiseExport(HWND owner, const char* name) {
  std::wstring library;
  if (!ProjectWiseLibraryPath(library)) return nullptr;
  if (!PathFileExistsW(library.c_str())) {
    MessageBoxW(owner, (L"Cannot find " + library + L".").c_str(), kProjectWiseCaption,
                MB_OK | MB_ICONINFORMATION);
    return nullptr;
  }
  // A failed load leaves the handle null, so the next call tries to load the library again.
  if (g_projectWiseLibrary == nullptr) g_projectWiseLibrary = LoadLibraryW(library.c_str());
  if (g_projectWiseLibrary == nullptr) {
    MessageBoxW(owner,
                (L"Failed to Load " + library + L": " + std::to_wstring(GetLastError()) + L".").c_str(),
                kProjectWiseCaption, MB_OK | MB_ICONINFORMATION);
    return nullptr;
  }
  // A missing export gives null with no message.
  return reinterpret_cast<void*>(GetProcAddress(g_projectWiseLibrary, name));
}

int OpenWorkbookOnProjectWise(COleDispatchDriver& excel, const std::wstring& storedPath, long flag) {
  if (!IsProjectWiseComponentRegistered()) {
    ShowMicroStationMessageBox(L"You need to install the component \"Tessarine for ProjectWise\" to open " +
                               storedPath + L".");
    return 0;
  }
  // A stored path without "*" is not a ProjectWise path, so it is rejected before anything is
  // loaded.
  if (storedPath.find(L'*') == std::wstring::npos) {
    ShowMicroStationMessageBox(L"Invalid ProjectWise workbook path.");
    return 0;
  }
  if (GetProjectWisePath() == 0) return 0;
  try {
    return OpenThroughComponent(excel, storedPath, flag);
  } catch (CException* e) {
    // MFC exceptions are thrown as heap pointers, so each caught one must be deleted.
    e->Delete();
  } catch (const _com_error&) {
  }
  // Reached only after an exception, since every other path returns inside the try block.
  ShowMicroStationMessageBox(L"Unknown error raises in OpenWorkbookOnProjectWise.");
  return 0;
}
