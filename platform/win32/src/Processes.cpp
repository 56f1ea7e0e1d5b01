#include <signal.h>
#include <unistd.h>
#include <winbase.h>
#include <winerror.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <mutex>

#include "ProcessHandles.h"

namespace {

struct ProcessHandles {
  std::mutex mutex;
  std::map<std::uintptr_t, pid_t> processes;
  // Other handles are multiples of four or leave a remainder of one or two; a process's leaves
  // three.
  std::uintptr_t nextHandle = 0x103;
};

ProcessHandles& Handles() {
  static ProcessHandles handles;
  return handles;
}

// A process of another user runs too, though it may not be signalled.
bool Runs(pid_t process) {
  return kill(process, 0) == 0 || errno == EPERM;
}

}  // namespace

namespace standin {

bool CloseProcessHandle(HANDLE handle) {
  ProcessHandles& handles = Handles();
  std::lock_guard lock(handles.mutex);
  return handles.processes.erase(reinterpret_cast<std::uintptr_t>(handle)) != 0;
}

}  // namespace standin

HANDLE WINAPI OpenProcess(DWORD, BOOL, DWORD dwProcessId) {
  const auto process = static_cast<pid_t>(dwProcessId);
  if (process <= 0 || !Runs(process)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  ProcessHandles& handles = Handles();
  std::lock_guard lock(handles.mutex);
  const std::uintptr_t handle = handles.nextHandle;
  handles.nextHandle += 4;
  handles.processes.emplace(handle, process);
  SetLastError(ERROR_SUCCESS);
  return reinterpret_cast<HANDLE>(handle);
}

BOOL WINAPI GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode) {
  pid_t process = 0;
  {
    ProcessHandles& handles = Handles();
    std::lock_guard lock(handles.mutex);
    const auto at = handles.processes.find(reinterpret_cast<std::uintptr_t>(hProcess));
    if (at == handles.processes.end() || lpExitCode == nullptr) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    process = at->second;
  }
  *lpExitCode = Runs(process) ? STILL_ACTIVE : 0;
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}
