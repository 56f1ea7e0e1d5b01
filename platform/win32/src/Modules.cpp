// Modules over the dynamic loader: an HMODULE is the loader's handle of the library.

#include <dlfcn.h>
#include <link.h>
#include <winbase.h>
#include <winerror.h>

#include <standin/LibraryEvents.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "standin/NoCase.h"
#include "standin/Utf8.h"

namespace {

// The names to try for a library: as given (separators made native), then with ".so" for
// ".dll", since the deliverables keep their Windows names in code.
std::vector<std::string> CandidateNames(LPCWSTR name) {
  std::wstring text(name);
  for (wchar_t& ch : text)
    if (ch == L'\\') ch = L'/';
  std::vector<std::string> names{standin::ToUtf8(text)};
  if (text.size() > 4 && standin::EqualNoCase(std::wstring_view(text).substr(text.size() - 4), L".dll"))
    names.push_back(standin::ToUtf8(text.substr(0, text.size() - 4) + L".so"));
  return names;
}

// A file that is there but not a library for this machine is a bad image, as Windows tells a
// file that is no executable apart from one that is missing.
bool IsFileButNoLibrary(const std::string& name) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(name, error)) return false;
  char magic[4] = {};
  std::ifstream file(name, std::ios::binary);
  file.read(magic, sizeof magic);
  return file.gcount() < 4 || std::string(magic, 4) !=
                                  "\x7f"
                                  "ELF";
}

std::wstring PathOf(void* module) {
  link_map* map = nullptr;
  if (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr) return {};
  if (map->l_name != nullptr && map->l_name[0] != '\0')
    return standin::FromUtf8(std::filesystem::absolute(map->l_name).string());
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::wstring() : standin::FromUtf8(executable.string());
}

struct Observer {
  standin::LibraryLoaded loaded;
  standin::LibraryUnloading unloading;
};

// The observers, and the references LoadLibraryW gave out for each library.
struct LibraryTable {
  std::recursive_mutex lock;
  std::vector<Observer> observers;
  std::map<void*, int> references;
};

LibraryTable& Libraries() {
  static LibraryTable* table = new LibraryTable();  // used while static objects are destroyed
  return *table;
}

// Tells the observers of a library's arrival; false when one refuses it.
bool Attach(void* handle) {
  LibraryTable& table = Libraries();
  for (const Observer& observer : table.observers)
    if (observer.loaded != nullptr && !observer.loaded(static_cast<HMODULE>(handle))) return false;
  return true;
}

}  // namespace

namespace standin {

void AddLibraryObserver(LibraryLoaded loaded, LibraryUnloading unloading) {
  LibraryTable& table = Libraries();
  std::lock_guard<std::recursive_mutex> guard(table.lock);
  table.observers.push_back({loaded, unloading});
}

}  // namespace standin

HMODULE WINAPI LoadLibraryW(LPCWSTR lpLibFileName) {
  if (lpLibFileName == nullptr || *lpLibFileName == L'\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  DWORD failure = ERROR_MOD_NOT_FOUND;
  for (const std::string& name : CandidateNames(lpLibFileName)) {
    // The running program named by its file is the program's own module, as on Windows.
    std::error_code error;
    const bool isProgram = std::filesystem::equivalent(name, "/proc/self/exe", error);
    void* handle = isProgram ? dlopen(nullptr, RTLD_NOW) : dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      if (IsFileButNoLibrary(name)) failure = ERROR_BAD_EXE_FORMAT;
      continue;
    }
    LibraryTable& table = Libraries();
    std::lock_guard<std::recursive_mutex> guard(table.lock);
    if (table.references[handle]++ == 0 && !Attach(handle)) {
      table.references.erase(handle);
      dlclose(handle);
      SetLastError(ERROR_DLL_INIT_FAILED);
      return nullptr;
    }
    return static_cast<HMODULE>(handle);
  }
  SetLastError(failure);
  return nullptr;
}

BOOL WINAPI FreeLibrary(HMODULE hLibModule) {
  if (hLibModule == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  {
    LibraryTable& table = Libraries();
    std::lock_guard<std::recursive_mutex> guard(table.lock);
    const auto held = table.references.find(hLibModule);
    if (held != table.references.end() && --held->second == 0) {
      table.references.erase(held);
      for (const Observer& observer : table.observers)
        if (observer.unloading != nullptr) observer.unloading(hLibModule);
    }
  }
  if (dlclose(hLibModule) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
  if (hModule == nullptr || lpProcName == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  void* symbol = dlsym(hModule, lpProcName);
  if (symbol == nullptr) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

HMODULE WINAPI GetModuleHandleW(LPCWSTR lpModuleName) {
  HMODULE module = nullptr;
  return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, lpModuleName, &module) ? module
                                                                                                 : nullptr;
}

BOOL WINAPI GetModuleHandleExW(DWORD dwFlags, LPCWSTR lpModuleName, HMODULE* phModule) {
  if (phModule == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *phModule = nullptr;
  void* handle = nullptr;
  if ((dwFlags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) != 0) {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(lpModuleName), &info) == 0 || info.dli_fname == nullptr) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return FALSE;
    }
    // The main program's own addresses name the program, which dlopen knows as null.
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    const bool isProgram = !error && std::filesystem::equivalent(executable, info.dli_fname, error);
    handle = dlopen(isProgram ? nullptr : info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
  } else if (lpModuleName == nullptr) {
    handle = dlopen(nullptr, RTLD_NOW);
  } else {
    for (const std::string& name : CandidateNames(lpModuleName))
      if ((handle = dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD)) != nullptr) break;
  }
  if (handle == nullptr) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return FALSE;
  }
  // Asked for no reference, give back the one the lookup took; a pinned module keeps it for good.
  if ((dwFlags & GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT) != 0) dlclose(handle);
  *phModule = static_cast<HMODULE>(handle);
  return TRUE;
}

DWORD WINAPI GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize) {
  const std::wstring path =
      PathOf(hModule != nullptr ? static_cast<void*>(hModule) : dlopen(nullptr, RTLD_NOW));
  if (path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  if (lpFilename == nullptr || nSize == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // A path that does not fit is cut, NUL-terminated, and reported as such.
  if (path.size() >= nSize) {
    path.copy(lpFilename, nSize - 1);
    lpFilename[nSize - 1] = L'\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return nSize;
  }
  path.copy(lpFilename, path.size());
  lpFilename[path.size()] = L'\0';
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(path.size());
}
