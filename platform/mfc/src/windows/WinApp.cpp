/*
 * Binds CWinApp objects to module states, including those built inside dynamically loaded
 * libraries. The library a module state or application object lies in is found through dladdr, by
 * its base address. An application in the program binds to the current module state at
 * construction. One inside a library waits until the library observer reports the library loaded.
 * Then it takes that library's registered state, handle and name, and runs InitInstance under that
 * state; ExitInstance runs when the library unloads. Loaded binds only libraries whose state
 * AfxRegisterStaticModuleState recorded before it runs. AfxGetApp and the handle helpers read
 * whatever module state is current.
 */
#include <afxwin.h>
#include <dlfcn.h>
#include <link.h>
#include <standin/LibraryEvents.h>
#include <standin/SimHome.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {

// The application of each module state. Never destroyed: an application object of a library that
// stays loaded to the end is destroyed after every static of this library.
std::map<AFX_MODULE_STATE*, CWinApp*>& Applications() {
  static auto* applications = new std::map<AFX_MODULE_STATE*, CWinApp*>();
  return *applications;
}

// The library an address lies in (its base address); null for the program itself or for an
// address outside every loaded object (the stack, the heap).
const void* LibraryBaseOf(const void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_fbase == nullptr) return nullptr;
  Dl_info program{};
  // The main program's handle; the base holding its dynamic section identifies the program, and
  // that base is compared with the address's base.
  void* self = dlopen(nullptr, RTLD_NOW);
  link_map* map = nullptr;
  const bool isProgram = self != nullptr && dlinfo(self, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr &&
                         dladdr(reinterpret_cast<const void*>(map->l_ld), &program) != 0 &&
                         program.dli_fbase == info.dli_fbase;
  return isProgram ? nullptr : info.dli_fbase;
}

const void* LibraryBaseOfHandle(HMODULE module) {
  link_map* map = nullptr;
  Dl_info info{};
  // The base is found through the address of the object's dynamic section; any failed lookup gives
  // null.
  if (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr ||
      dladdr(reinterpret_cast<const void*>(map->l_ld), &info) == 0)
    return nullptr;
  return info.dli_fbase;
}

std::wstring LibraryName(HMODULE module) {
  wchar_t path[4096] = {};
  // Leaves only the file name without directory or extension: "/opt/x/libfoo.so" gives "libfoo".
  GetModuleFileNameW(module, path, 4096);
  // Through the stand-ins' own conversion: the C locale refuses a library named outside ASCII.
  return standin::WidePath(standin::NativePath(path).stem());
}

}  // namespace

// The libraries' own states and the application objects that wait for their library to attach.
struct CWinAppLibraries {
  // Recursive, so the same thread may take it again from code run while it is held, such as
  // InitInstance.
  std::recursive_mutex lock;
  std::map<const void*, AFX_MODULE_STATE*> states;  // by library base
  std::vector<CWinApp*> waiting;

  static CWinAppLibraries& Instance() {
    static CWinAppLibraries* libraries = new CWinAppLibraries();  // used while libraries unload
    return *libraries;
  }

  static bool Loaded(HMODULE module) {
    CWinAppLibraries& libraries = Instance();
    std::lock_guard<std::recursive_mutex> guard(libraries.lock);
    // Libraries without a registered state are reported as loaded successfully and left alone.
    const void* base = LibraryBaseOfHandle(module);
    const auto found = libraries.states.find(base);
    if (found == libraries.states.end()) return true;
    AFX_MODULE_STATE* state = found->second;
    state->m_hCurrentInstanceHandle = module;
    state->m_hCurrentResourceHandle = module;
    state->m_strAppName = LibraryName(module);
    for (CWinApp* app : libraries.waiting) {
      if (app->m_pLibraryBase != base) continue;
      app->m_pModuleState = state;
      app->m_hInstance = module;
      // A name passed to the constructor wins over the library's name.
      app->m_strAppName = app->m_strGivenAppName.empty() ? state->m_strAppName : app->m_strGivenAppName;
      Applications()[state] = app;
      AFX_MANAGE_STATE(state);
      // The first InitInstance that fails reports the load as failed, and later applications of
      // the library are not started.
      if (!app->InitInstance()) return false;
    }
    return true;
  }

  static void Unloading(HMODULE module) {
    CWinAppLibraries& libraries = Instance();
    std::lock_guard<std::recursive_mutex> guard(libraries.lock);
    const void* base = LibraryBaseOfHandle(module);
    // Only applications that were bound at load get ExitInstance; they stay in the waiting list.
    for (CWinApp* app : libraries.waiting)
      if (app->m_pLibraryBase == base && app->m_pModuleState != nullptr) {
        AFX_MANAGE_STATE(app->m_pModuleState);
        app->ExitInstance();
      }
  }
};

namespace {

const bool g_observing = [] {
  // Registers the observer during static initialisation of this library, before any application
  // can be bound.
  standin::AddLibraryObserver(&CWinAppLibraries::Loaded, &CWinAppLibraries::Unloading);
  return true;
}();

}  // namespace

void AfxRegisterStaticModuleState(AFX_MODULE_STATE* pModuleState) {
  const void* base = LibraryBaseOf(pModuleState);
  // The program's own state (base null) is not recorded here.
  if (base == nullptr) return;
  CWinAppLibraries& libraries = CWinAppLibraries::Instance();
  std::lock_guard<std::recursive_mutex> guard(libraries.lock);
  libraries.states[base] = pModuleState;
}

CWinApp::CWinApp(LPCWSTR lpszAppName)
    : m_pModuleState(nullptr),
      m_pLibraryBase(LibraryBaseOf(this)),
      m_strGivenAppName(lpszAppName != nullptr ? lpszAppName : L"") {
  if (m_pLibraryBase != nullptr) {
    // Its state and handles are known once the library is attached.
    CWinAppLibraries& libraries = CWinAppLibraries::Instance();
    std::lock_guard<std::recursive_mutex> guard(libraries.lock);
    libraries.waiting.push_back(this);
    return;
  }
  m_pModuleState = AfxGetModuleState();
  m_hInstance = m_pModuleState->m_hCurrentInstanceHandle;
  m_strAppName = lpszAppName != nullptr ? lpszAppName : m_pModuleState->m_strAppName;
  Applications()[m_pModuleState] = this;
}

CWinApp::~CWinApp() {
  if (m_pLibraryBase != nullptr) {
    CWinAppLibraries& libraries = CWinAppLibraries::Instance();
    std::lock_guard<std::recursive_mutex> guard(libraries.lock);
    // The map entry is erased only while it still names this object, so a later application of the
    // same state keeps its entry.
    std::erase(libraries.waiting, this);
  }
  const auto found = Applications().find(m_pModuleState);
  if (found != Applications().end() && found->second == this) Applications().erase(found);
}

HICON CWinApp::LoadIcon(LPCWSTR lpszResourceName) const {
  const HINSTANCE resources = AfxGetResourceHandle();
  // The resource module is tried first when it holds the icon group; otherwise the icon comes from
  // the application's instance.
  if (resources != nullptr && FindResourceW(resources, lpszResourceName, RT_GROUP_ICON) != nullptr)
    return ::LoadIconW(resources, lpszResourceName);
  return ::LoadIconW(m_hInstance, lpszResourceName);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const {
  return LoadIcon(MAKEINTRESOURCEW(nIDResource));
}

CWinApp* AfxGetApp() {
  // Null when the current module state has no application.
  const auto found = Applications().find(AfxGetModuleState());
  return found != Applications().end() ? found->second : nullptr;
}

HINSTANCE AfxGetInstanceHandle() {
  return AfxGetModuleState()->m_hCurrentInstanceHandle;
}
HINSTANCE AfxGetResourceHandle() {
  return AfxGetModuleState()->m_hCurrentResourceHandle;
}
void AfxSetResourceHandle(HINSTANCE hInstResource) {
  AfxGetModuleState()->m_hCurrentResourceHandle = hInstResource;
}

CWnd* AfxGetMainWnd() {
  const CWinApp* app = AfxGetApp();
  return app != nullptr ? app->m_pMainWnd : nullptr;
}

int AfxMessageBox(LPCWSTR lpszText, UINT nType, UINT) {
  const CWinApp* app = AfxGetApp();
  // The third argument is ignored. An empty name passes null, and MessageBoxW then uses its
  // default caption.
  const std::wstring& appName = app != nullptr ? app->m_strAppName : AfxGetModuleState()->m_strAppName;
  const CWnd* owner = AfxGetMainWnd();
  return ::MessageBoxW(owner != nullptr ? owner->m_hWnd : nullptr, lpszText,
                       appName.empty() ? nullptr : appName.c_str(), nType);
}
