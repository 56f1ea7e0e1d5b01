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

// Excel's COM add-in of the component and the Object it set, both held by the drivers.
void FindComponentObject(COleDispatchDriver& excel, COleDispatchDriver& comAddIn,
                         COleDispatchDriver& object) {
  COleDispatchDriver comAddIns;
  xlcall::GetObject(excel, xl::kComAddIns, comAddIns);
  _variant_t name(kProjectWiseAddinProgId);
  LPDISPATCH item = nullptr;
  comAddIns.InvokeHelper(xl::kComAddInsItem, DISPATCH_METHOD, VT_DISPATCH, &item,
                         reinterpret_cast<const BYTE*>(VTS_PVARIANT), static_cast<VARIANT*>(&name));
  comAddIn.AttachDispatch(item);
  xlcall::GetObject(comAddIn, xl::kComAddInObject, object);
}

std::wstring Hex(const void* pointer) {
  wchar_t text[32];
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
  if (FAILED(
          object.m_lpDispatch->QueryInterface(kProjectWiseInterfaceId, reinterpret_cast<void**>(&component))))
    component = nullptr;
  object.ReleaseDispatch();
  if (component == nullptr) return 0;

  CTessarinePWDriver driver(component);
  std::wstring errorText;
  if (driver.OpenDocument(storedPath, flag, errorText) != 0) return 1;
  ShowMicroStationMessageBox(L"Cannot open " + storedPath + L": " +
                             (errorText.empty() ? std::wstring(L"Unknown error.") : errorText));
  return 0;
}

}  // namespace

int GetProjectWisePath() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
  WCHAR folder[MAX_PATH] = {};
  DWORD type = 0;
  DWORD size = sizeof(folder) - sizeof(WCHAR);
  const LSTATUS status =
      RegQueryValueExW(key, L"TessarinePWPath", nullptr, &type, reinterpret_cast<BYTE*>(folder), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || type != REG_SZ) return 0;

  PathAddBackslashW(folder);
  if (!PathAppendW(folder, kLibraryName) || !PathFileExistsW(folder)) {
    ShowMicroStationMessageBox(std::wstring(L"Cannot find ") + folder + L".");
    return 0;
  }
  return 1;
}

int OpenWorkbookOnProjectWise(COleDispatchDriver& excel, const std::wstring& storedPath, long flag) {
  if (!IsProjectWiseComponentRegistered()) {
    ShowMicroStationMessageBox(L"You need to install the component \"Tessarine for ProjectWise\" to open " +
                               storedPath + L".");
    return 0;
  }
  if (storedPath.find(L'*') == std::wstring::npos) {
    ShowMicroStationMessageBox(L"Invalid ProjectWise workbook path.");
    return 0;
  }
  if (GetProjectWisePath() == 0) return 0;
  try {
    return OpenThroughComponent(excel, storedPath, flag);
  } catch (CException* e) {
    e->Delete();
  } catch (const _com_error&) {
  }
  ShowMicroStationMessageBox(L"Unknown error raises in OpenWorkbookOnProjectWise.");
  return 0;
}
