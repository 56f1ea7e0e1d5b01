// The add-in library as an in-process COM server: its application object, its class factory and
// its four exports.

#include <afxwin.h>
#include <objbase.h>
#include <oleauto.h>
#include <statreg.h>

#include <atomic>
#include <string>

#include "addin/export/AddinIds.h"
#include "addin/export/AddinMessages.h"
#include "addin/export/CXTSAddin.h"
#include "addin/export/CXTessarineApp.h"
#include "addin/export/ComModule.h"

namespace {

// The COM module serves objects from the application object's start to its end.
bool g_comModuleStarted = false;

// The one class factory, a static object, keeps no reference count of its own: every reference
// handed out is counted as a module lock instead.
class XTSAddinFactory : public IClassFactory {
 public:
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (riid != IID_IUnknown && riid != IID_IClassFactory) return E_NOINTERFACE;
    *ppv = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  // The factory lives as long as the library; while it is held, the library stays.
  STDMETHODIMP_(ULONG) AddRef() override {
    ComModuleLock();
    // The returned count is a fixed value, since the static factory is never deleted.
    return 2;
  }
  STDMETHODIMP_(ULONG) Release() override {
    ComModuleUnlock();
    return 1;
  }
  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    // Switches to this library's class-library state before the object is constructed, as the call
    // comes in from outside it.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    auto* addin = new CXTSAddin;
    const HRESULT hr = addin->QueryInterface(riid, ppv);
    // This Release drops the creation reference, so the caller's reference from QueryInterface is
    // the only one left; when QueryInterface fails, nothing holds the object.
    addin->Release();
    return hr;
  }
  STDMETHODIMP LockServer(BOOL fLock) override {
    if (fLock)
      ComModuleLock();
    else
      ComModuleUnlock();
    return S_OK;
  }
};
XTSAddinFactory g_factory;

std::wstring ModulePath() {
  wchar_t path[MAX_PATH * 4] = {};
  GetModuleFileNameW(AfxGetInstanceHandle(), path, MAX_PATH * 4);
  return path;
}

HRESULT UpdateRegistry(bool registering) {
  ATL::CRegObject registrar;
  const std::wstring module = ModulePath();
  // %MODULE% in the registry script is replaced by this library's full path.
  registrar.AddReplacement(L"MODULE", module.c_str());
  // The script is the REGISTRY resource IDR_XTSADDIN inside this same library.
  return registering ? registrar.ResourceRegister(module.c_str(), IDR_XTSADDIN, L"REGISTRY")
                     : registrar.ResourceUnregister(module.c_str(), IDR_XTSADDIN, L"REGISTRY");
}

}  // namespace

CXTessarineApp theApp;

BOOL CXTessarineApp::InitInstance() {
  g_comModuleStarted = true;
  // The reporter is set for the application object's lifetime, and ExitInstance clears it again.
  SetHelperMessageReporter(addin_messages::ShowHelperMessage);
  return CWinApp::InitInstance();
}

int CXTessarineApp::ExitInstance() {
  g_comModuleStarted = false;
  SetHelperMessageReporter(nullptr);
  return CWinApp::ExitInstance();
}

STDAPI __attribute__((visibility("default"))) DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  // Before InitInstance or after ExitInstance the class reads as unavailable, as does any other
  // class id.
  if (rclsid != CLSID_XTSAddin || !g_comModuleStarted) return CLASS_E_CLASSNOTAVAILABLE;
  // A successful QueryInterface takes a module lock, which the caller's Release gives back.
  return g_factory.QueryInterface(riid, ppv);
}

STDAPI __attribute__((visibility("default"))) DllCanUnloadNow() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  // S_FALSE while any factory reference or LockServer lock is still held.
  return ComModuleLockCount() == 0 ? S_OK : S_FALSE;
}

STDAPI __attribute__((visibility("default"))) DllRegisterServer() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  HRESULT hr = UpdateRegistry(true);
  // The type library is registered only after the script succeeded; if the type library then
  // fails, the script's keys stay in place.
  if (FAILED(hr)) return hr;
  ITypeLib* library = nullptr;
  const std::wstring module = ModulePath();
  // REGKIND_NONE loads without registering, so that RegisterTypeLib can register it with the
  // module path as its location.
  hr = LoadTypeLibEx(module.c_str(), REGKIND_NONE, &library);
  if (FAILED(hr)) return hr;
  hr = RegisterTypeLib(library, module.c_str(), nullptr);
  library->Release();
  return hr;
}

STDAPI __attribute__((visibility("default"))) DllUnregisterServer() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  HRESULT hr = UpdateRegistry(false);
  const HRESULT unregistered = UnRegisterTypeLib(LIBID_XTESSARINELib, 1, 0, 0, SYS_WIN64);
  // Unregistering goes on after a failed script; the type library's failure replaces only a
  // success, and a library that was never registered counts as removed.
  if (SUCCEEDED(hr) && FAILED(unregistered) && unregistered != TYPE_E_LIBNOTREGISTERED) hr = unregistered;
  return hr;
}
