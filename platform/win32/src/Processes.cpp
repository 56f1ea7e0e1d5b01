#include <signal.h>
#include <unistd.h>
#include <winbase.h>
#include <winerror.h>

#include <cerrno>
#include <optional>

#include "HandleTable.h"
#include "ProcessHandles.h"

namespace {

// The process behind each process's handle. Other handles are multiples of four or leave a
// remainder of one or two; a process's leaves three.
standin::HandleTable<pid_t>& Handles() {
  static standin::HandleTable<pid_t> handles(0x103);
  return handles;
}

}  // namespace

namespace standin {

bool ProcessRuns(pid_t process) {
  return kill(process, 0) == 0 || errno == EPERM;
}

bool CloseProcessHandle(HANDLE handle) {
  return Handles().Take(handle).has_value();
}

}  // namespace standin

HANDLE WINAPI OpenProcess(DWORD, BOOL, DWORD dwProcessId) {
  const auto process = static_cast<pid_t>(dwProcessId);
  if (process <= 0 || !standin::ProcessRuns(process)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const HANDLE handle = Handles().Add(process);
  SetLastError(ERROR_SUCCESS);
  return handle;
}

BOOL WINAPI GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode) {
  const std::optional<pid_t> process = Handles().Find(hProcess);
  if (!process || lpExitCode == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  *lpExitCode = standin::ProcessRuns(*process) ? STILL_ACTIVE : 0;
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}
