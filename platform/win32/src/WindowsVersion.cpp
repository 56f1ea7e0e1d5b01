// The Windows version the simulator reports, and GetVersionExW over it.

#include <winbase.h>
#include <winerror.h>

#include <algorithm>
#include <mutex>

#include "standin/WindowsVersion.h"

namespace {

// The reported version and its guarding mutex, kept together in one function-local static so they
// exist before any caller uses them.
struct ReportedVersion {
  std::mutex mutex;
  standin::WindowsVersion version;
};

ReportedVersion& Reported() {
  static ReportedVersion reported;
  return reported;
}

}  // namespace

namespace standin {

// The whole record is copied under the lock, so a concurrent GetWindowsVersion never sees half an
// update.
void SetWindowsVersion(const WindowsVersion& version) {
  std::lock_guard lock(Reported().mutex);
  Reported().version = version;
}

WindowsVersion GetWindowsVersion() {
  std::lock_guard lock(Reported().mutex);
  return Reported().version;
}

}  // namespace standin

// Accepts only the two record sizes the platform defines. The extended record is refused with
// ERROR_INSUFFICIENT_BUFFER when the configured version says it does not know one.
BOOL WINAPI GetVersionExW(LPOSVERSIONINFOW lpVersionInformation) {
  if (lpVersionInformation == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const standin::WindowsVersion version = standin::GetWindowsVersion();
  const DWORD size = lpVersionInformation->dwOSVersionInfoSize;
  const bool extended = size == sizeof(OSVERSIONINFOEXW);
  if ((size != sizeof(OSVERSIONINFOW) && !extended) || (extended && !version.knowsExtendedRecord)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  lpVersionInformation->dwMajorVersion = version.major;
  lpVersionInformation->dwMinorVersion = version.minor;
  lpVersionInformation->dwBuildNumber = version.build;
  lpVersionInformation->dwPlatformId = version.platformId;
  // The service pack text is cut to 127 characters and the rest of the 128-character field is
  // zeroed. For example, "Service Pack 3" is followed by 114 NULs.
  const size_t length = std::min<size_t>(version.servicePack.size(), 127);
  std::copy_n(version.servicePack.begin(), length, lpVersionInformation->szCSDVersion);
  std::fill(lpVersionInformation->szCSDVersion + length, lpVersionInformation->szCSDVersion + 128, L'\0');
  if (extended) {
    // The extended fields lie past the basic ones and are written only when the caller's size says
    // they exist.
    auto* ex = reinterpret_cast<LPOSVERSIONINFOEXW>(lpVersionInformation);
    ex->wServicePackMajor = version.servicePackMajor;
    ex->wServicePackMinor = version.servicePackMinor;
    ex->wSuiteMask = version.suiteMask;
    ex->wProductType = version.productType;
    ex->wReserved = 0;
  }
  return TRUE;
}
