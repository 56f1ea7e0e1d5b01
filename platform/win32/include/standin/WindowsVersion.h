#pragma once
// The Windows version that GetVersionExW reports. Tests and scenarios set older systems to see
// how the product names them.

#include <windef.h>

#include <string>

namespace standin {

struct WindowsVersion {
  DWORD major = 6;
  DWORD minor = 2;
  DWORD build = 9200;
  DWORD platformId = 2;      // VER_PLATFORM_WIN32_NT
  std::wstring servicePack;  // the szCSDVersion text, e.g. "Service Pack 3"
  WORD servicePackMajor = 0;
  WORD servicePackMinor = 0;
  WORD suiteMask = 0x100;  // VER_SUITE_SINGLEUSERTS
  BYTE productType = 1;    // VER_NT_WORKSTATION
  // Systems before Windows NT 4.0 SP6 know only the basic record and refuse the extended one.
  bool knowsExtendedRecord = true;
};

void SetWindowsVersion(const WindowsVersion& version);
WindowsVersion GetWindowsVersion();

}  // namespace standin
