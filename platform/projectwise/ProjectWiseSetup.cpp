// The component's setup: DllRegisterServer registers its class for this library, its COM add-in
// "TessarinePW.Connect" and Excel's load behaviour for it (loaded at start-up);
// DllUnregisterServer removes them.

#include <ole2.h>
#include <windows.h>

#include <string>

namespace {

// All three keys are written under HKEY_CURRENT_USER, so the registration applies to the current
// user only.
constexpr wchar_t kClassKey[] = L"Software\\Classes\\CLSID\\{9F4B7E06-2D85-4A1C-8B3F-E07C62A95D14}";
constexpr wchar_t kProgIdKey[] = L"Software\\Classes\\TessarinePW.Connect";
constexpr wchar_t kAddInKey[] = L"Software\\Microsoft\\Office\\Excel\\Addins\\TessarinePW.Connect";

bool SetText(const std::wstring& path, const wchar_t* name, const std::wstring& text) {
  // The byte count includes the terminating null that REG_SZ values carry.
  return RegSetKeyValueW(HKEY_CURRENT_USER, path.c_str(), name, REG_SZ, text.c_str(),
                         static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool SetDword(const std::wstring& path, const wchar_t* name, DWORD value) {
  return RegSetKeyValueW(HKEY_CURRENT_USER, path.c_str(), name, REG_DWORD, &value, sizeof value) ==
         ERROR_SUCCESS;
}

std::wstring OwnPath() {
  HMODULE self = nullptr;
  // The address of OwnPath finds the module that holds this code, which is this library rather
  // than the program that loaded it. The module's reference count is left unchanged.
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&OwnPath), &self);
  wchar_t path[4096] = {};
  GetModuleFileNameW(self, path, 4096);
  return path;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DllRegisterServer() {
  const std::wstring clsid = L"{9F4B7E06-2D85-4A1C-8B3F-E07C62A95D14}";
  // The && chain stops at the first failed write and keeps the keys already written; any failure
  // reports SELFREG_E_CLASS.
  const bool written = SetText(kClassKey, nullptr, L"Tessarine for ProjectWise") &&
                       SetText(std::wstring(kClassKey) + L"\\InprocServer32", nullptr, OwnPath()) &&
                       SetText(std::wstring(kProgIdKey) + L"\\CLSID", nullptr, clsid) &&
                       SetText(kAddInKey, L"FriendlyName", L"Tessarine for ProjectWise") &&
                       SetDword(kAddInKey, L"LoadBehavior", 3);
  return written ? S_OK : SELFREG_E_CLASS;
}

extern "C" __attribute__((visibility("default"))) HRESULT DllUnregisterServer() {
  // Each tree is deleted whatever happened to the others, and S_OK is returned even when a key was
  // absent.
  RegDeleteTreeW(HKEY_CURRENT_USER, kClassKey);
  RegDeleteTreeW(HKEY_CURRENT_USER, kProgIdKey);
  RegDeleteTreeW(HKEY_CURRENT_USER, kAddInKey);
  return S_OK;
}
