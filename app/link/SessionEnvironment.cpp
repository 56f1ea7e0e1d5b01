/*
 * Prepares and tears down one link session around a single global session window. InitEnvironment
 * resets the cell and import flags, sets the registry root, records session values from the
 * drawing folder, the function state and configuration variables, and checks the add-in
 * registration. It then creates the hidden window once, gives it a target table or multi-import
 * mode, and publishes the drawing info. ExitEnvironment clears the table model and setup, ends the
 * window's session, closes the mapping, stops Excel loading the add-in and resets the flags to
 * idle.
 */
#include "app/link/SessionEnvironment.h"

#include <DgnPlatform/ConfigurationManager.h>
#include <afxwin.h>
#include <shlwapi.h>
#include <windows.h>

#include "app/link/CSignalDlg.h"
#include "app/link/DrawingInfoMapping.h"
#include "app/link/LinkPaths.h"
#include "app/link/SessionTexts.h"
#include "app/model/table/Tessarine.h"
#include "app/session/CurrentSetup.h"
#include "app/session/FunctionState.h"
#include "app/session/RegistryRoot.h"
#include "app/session/SessionState.h"
#include "common/CRegistry.h"

namespace {

// The value of a configuration variable that is defined and not empty.
bool ReadConfigurationVariable(const wchar_t* name, std::wstring& value) {
  Bentley::WString text;
  if (Bentley::DgnPlatform::ConfigurationManager::GetVariable(text, name) != Bentley::SUCCESS || text.empty())
    return false;
  value = text;
  return true;
}

void WriteSessionValues() {
  CRegistry::WriteString(kOptionsBaseKey, L"CurDrawingFolder", GetPathFolder());
  CRegistry::WriteInt(kOptionsBaseKey, L"FuncState", GetFunctionState());
  std::wstring value;
  // The workspace name is written only when the variable is defined, so without it the value from
  // an earlier session stays.
  if (ReadConfigurationVariable(L"_USTN_USERNAME", value))
    CRegistry::WriteString(kOptionsBaseKey, L"CurWorkspaceName", value);
  // The option and font map files of an earlier session must not carry over.
  CRegistry::WriteString(kOptionsBaseKey, L"TessarineAfmFile", L"");
  if (ReadConfigurationVariable(L"NORVO_TS_AFM", value))
    CRegistry::WriteString(kOptionsBaseKey, L"TessarineAfmFile", value);
  CRegistry::WriteString(kOptionsBaseKey, L"TessarineOptFile", L"");
  if (ReadConfigurationVariable(L"NORVO_TS_OPT", value))
    CRegistry::WriteString(kOptionsBaseKey, L"TessarineOptFile", value);
}

}  // namespace

int InitEnvironment(CTessarine* table, TessarinePrimitiveTool* tool) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  g_cellReady = 0;
  g_multiImportMode = false;
  SetNorvoRegistryRoot();
  WriteSessionValues();
  // The registration check runs after the root and session values are written; when it fails, no
  // window is created and the caller gets 0.
  if (CheckAddinRegistration() == 0) return 0;

  if (g_excelSession == nullptr) {
    auto* window = new CSignalDlg();
    window->m_pOwnerTool = tool;
    if (!window->CreateHidden()) {
      delete window;
      SetNorvoRegistryRoot();
      return 0;
    }
    g_excelSession = window;
  }
  // With a table, an existing window's multi-import flag is left as an earlier call set it.
  if (table != nullptr)
    g_excelSession->m_pTargetTable = table;
  else
    g_excelSession->SetMultiImport(true);

  PublishDrawingInfo();
  return 1;
}

int ExitEnvironment() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  g_tableModel.Reset();
  SetCurrentSetup(nullptr);
  // The global is cleared before the teardown, so anything reached from EndSession finds no
  // session window.
  if (CSignalDlg* window = g_excelSession; window != nullptr) {
    g_excelSession = nullptr;
    // The queue goes first and Excel next, whatever state Excel is in; the window itself goes last.
    while (!window->m_queuedTables.empty()) window->m_queuedTables.pop_back();
    window->EndSession();
  }
  CloseDrawingInfoMapping();
  if (g_cellElement.IsValid()) g_cellElement.Invalidate();
  // Excel's add-in entry lives under the current user's Office add-ins key, so the root is
  // switched there, LoadBehavior is set to 0 so Excel does not load the add-in on its own, and the
  // product root is restored.
  CRegistry::SetRoot(HKEY_CURRENT_USER, kExcelAddinsCompany);
  CRegistry::WriteInt(kAddinSection, L"LoadBehavior", 0);
  SetNorvoRegistryRoot();
  SetFunctionState(kFuncCreate);
  g_cellReady = 1;
  g_multiImportMode = false;
  return 1;
}

std::wstring GetInstallPath() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kInstallKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
  WCHAR path[MAX_PATH + 1] = {};
  // The size given leaves the buffer's last character zero, so the value is terminated even when
  // the stored data is not.
  DWORD size = MAX_PATH * sizeof(WCHAR);
  DWORD type = REG_NONE;
  const LSTATUS status = RegQueryValueExW(key, L"Path", nullptr, &type, reinterpret_cast<BYTE*>(path), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return {};
  // Cutting at MAX_PATH - 1 leaves room for the backslash PathAddBackslashW may append within
  // MAX_PATH characters.
  path[MAX_PATH - 1] = L'\0';
  PathAddBackslashW(path);
  return path;
}

void AddBackslash(std::wstring& path) {
  // "C:\data" becomes "C:\data\"; an empty path becomes a lone backslash.
  if (path.empty() || path.back() != L'\\') path += L'\\';
}
