// Class objects: those registered in-process with CoRegisterClassObject, else the in-process
// server named by HKEY_CLASSES_ROOT\CLSID\{clsid}\InprocServer32, asked through its exported
// DllGetClassObject. Objects are created through the class object's IClassFactory.
#include <objbase.h>
#include <windows.h>

#include <map>
#include <mutex>
#include <vector>

#include "com/Apartment.h"
#include "com/ClassesRoot.h"

using standin::com::ClassesKeyExists;
using standin::com::ClassKeyOf;
using standin::com::IsThreadInitialized;
using standin::com::ReadClassesText;

namespace {

struct Registration {
  DWORD cookie;
  CLSID clsid;
  IUnknown* classObject;
  DWORD context;
  DWORD flags;
  bool used;
};

struct ClassTable {
  std::mutex lock;
  std::vector<Registration> registrations;
  DWORD nextCookie = 1;
  // In-process servers stay loaded once loaded, as COM keeps them until the process ends.
  std::map<std::wstring, HMODULE> servers;
};

ClassTable& Classes() {
  static ClassTable* table = new ClassTable();  // outlives every static object that may release into it
  return *table;
}

// The registered class object for clsid, AddRef'd; null when none serves the context.
IUnknown* FindRegistered(REFCLSID clsid, DWORD context) {
  ClassTable& table = Classes();
  std::lock_guard<std::mutex> guard(table.lock);
  for (Registration& entry : table.registrations) {
    if (entry.clsid != clsid || (entry.context & context) == 0) continue;
    if (entry.flags == REGCLS_SINGLEUSE && entry.used) continue;
    entry.used = true;
    entry.classObject->AddRef();
    return entry.classObject;
  }
  return nullptr;
}

HRESULT LoadServer(const std::wstring& path, LPFNGETCLASSOBJECT& entry) {
  ClassTable& table = Classes();
  HMODULE module = nullptr;
  {
    std::lock_guard<std::mutex> guard(table.lock);
    const auto found = table.servers.find(path);
    if (found != table.servers.end()) module = found->second;
  }
  if (module == nullptr) {
    module = LoadLibraryW(path.c_str());
    if (module == nullptr) {
      const DWORD error = GetLastError();
      return HRESULT_FROM_WIN32(error != ERROR_SUCCESS ? error : ERROR_MOD_NOT_FOUND);
    }
    std::lock_guard<std::mutex> guard(table.lock);
    table.servers.emplace(path, module);
  }
  // Through the generic function pointer type, as callers of GetProcAddress do.
  using AnyFunction = void (*)();
  entry = reinterpret_cast<LPFNGETCLASSOBJECT>(
      reinterpret_cast<AnyFunction>(GetProcAddress(module, "DllGetClassObject")));
  return entry == nullptr ? CO_E_ERRORINDLL : S_OK;
}

}  // namespace

extern "C" HRESULT CoRegisterClassObject(REFCLSID rclsid, IUnknown* pUnk, DWORD dwClsContext, DWORD flags,
                                         LPDWORD lpdwRegister) {
  if (pUnk == nullptr || lpdwRegister == nullptr) return E_INVALIDARG;
  if (!IsThreadInitialized()) return CO_E_NOTINITIALIZED;
  pUnk->AddRef();
  ClassTable& table = Classes();
  std::lock_guard<std::mutex> guard(table.lock);
  *lpdwRegister = table.nextCookie++;
  table.registrations.push_back({*lpdwRegister, rclsid, pUnk, dwClsContext, flags, false});
  return S_OK;
}

extern "C" HRESULT CoRevokeClassObject(DWORD dwRegister) {
  IUnknown* classObject = nullptr;
  {
    ClassTable& table = Classes();
    std::lock_guard<std::mutex> guard(table.lock);
    for (auto it = table.registrations.begin(); it != table.registrations.end(); ++it) {
      if (it->cookie != dwRegister) continue;
      classObject = it->classObject;
      table.registrations.erase(it);
      break;
    }
  }
  if (classObject == nullptr) return E_INVALIDARG;
  classObject->Release();
  return S_OK;
}

extern "C" HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, LPVOID, REFIID riid, LPVOID* ppv) {
  if (ppv == nullptr) return E_INVALIDARG;
  *ppv = nullptr;
  if (!IsThreadInitialized()) return CO_E_NOTINITIALIZED;

  if (IUnknown* registered = FindRegistered(rclsid, dwClsContext)) {
    const HRESULT hr = registered->QueryInterface(riid, ppv);
    registered->Release();
    return hr;
  }
  const std::wstring classKey = ClassKeyOf(rclsid);
  const std::optional<std::wstring> path = (dwClsContext & CLSCTX_INPROC_SERVER) != 0
                                               ? ReadClassesText(classKey + L"\\InprocServer32")
                                               : std::nullopt;
  if (!path || path->empty()) {
    // No program is started here: a local server runs only when its stand-in has registered its
    // class object in this process, as a running server does.
    if ((dwClsContext & CLSCTX_LOCAL_SERVER) != 0 && ClassesKeyExists(classKey + L"\\LocalServer32"))
      return CO_E_SERVER_EXEC_FAILURE;
    return REGDB_E_CLASSNOTREG;
  }
  LPFNGETCLASSOBJECT getClassObject = nullptr;
  const HRESULT hr = LoadServer(*path, getClassObject);
  if (FAILED(hr)) return hr;
  return getClassObject(rclsid, riid, ppv);
}

extern "C" HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid,
                                    LPVOID* ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  IClassFactory* factory = nullptr;
  HRESULT hr =
      CoGetClassObject(rclsid, dwClsContext, nullptr, IID_IClassFactory, reinterpret_cast<void**>(&factory));
  if (FAILED(hr)) return hr;
  hr = factory->CreateInstance(pUnkOuter, riid, ppv);
  factory->Release();
  if (FAILED(hr)) *ppv = nullptr;
  return hr;
}
