/*
 * Builds a one-line text naming the running Windows, plus a text for the MicroStation version.
 * GetVersionExW is tried with the extended structure first and then with the plain one. The
 * platform id picks the 9x or the NT branch. NT editions come from the suite mask or, when the
 * extended fields are missing, from the registry's ProductType value.
 */
#include "app/commands/ProductInfo.h"
#include "common/NoCase.h"

#include <windows.h>

#include <cwchar>

namespace {

// Printed with %X, so the text reads "MicroStation A00".
constexpr unsigned kMicroStationVersion = 0xA00;

// Formats into a 512-character buffer. A negative result from swprintf, as when the text does not
// fit, gives an empty string.
std::wstring Format(const wchar_t* format, auto... values) {
  wchar_t text[512];
  const int length = std::swprintf(text, 512, format, values...);
  return length < 0 ? std::wstring() : std::wstring(text, static_cast<std::size_t>(length));
}

// The second character of the service-pack text, which names the Windows 9x editions.
wchar_t EditionLetter(const OSVERSIONINFOEXW& version) {
  // An empty service-pack text gives NUL, which matches no edition letter.
  return version.szCSDVersion[0] != L'\0' ? version.szCSDVersion[1] : L'\0';
}

std::wstring ProductTypeFromRegistry() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\ProductOptions", 0,
                    KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return std::wstring();
  wchar_t productType[81] = {};
  // One character is held back, so the zeroed buffer stays NUL-terminated even when the value
  // fills the rest.
  DWORD size = sizeof(productType) - sizeof(wchar_t);
  DWORD type = 0;
  const LSTATUS status =
      RegQueryValueExW(key, L"ProductType", nullptr, &type, reinterpret_cast<LPBYTE>(productType), &size);
  RegCloseKey(key);
  // A missing value, a failed read or a value of another type gives an empty text, so no edition
  // is named.
  return status == ERROR_SUCCESS && type == REG_SZ ? std::wstring(productType) : std::wstring();
}

std::wstring NtEdition(const OSVERSIONINFOEXW& version, bool extended) {
  if (extended) {
    if (version.wProductType == VER_NT_WORKSTATION)
      return (version.wSuiteMask & VER_SUITE_PERSONAL) != 0 ? L"Personal " : L"Professional ";
    if (version.wProductType == VER_NT_SERVER) {
      if ((version.wSuiteMask & VER_SUITE_DATACENTER) != 0) return L"DataCenter Server ";
      if ((version.wSuiteMask & VER_SUITE_ENTERPRISE) != 0) return L"Advanced Server ";
      return L"Server ";
    }
    return std::wstring();
  }
  // Without the extended fields, the edition falls back to the registry's ProductType, compared
  // without regard to case.
  const std::wstring productType = ProductTypeFromRegistry();
  if (EqualsNoCase(productType, L"WINNT")) return L"Professional ";
  if (EqualsNoCase(productType, L"LANMANNT")) return L"Server ";
  if (EqualsNoCase(productType, L"SERVERNT")) return L"Advanced Server ";
  return std::wstring();
}

std::wstring NtText(const OSVERSIONINFOEXW& version, bool extended) {
  std::wstring text;
  if (version.dwMajorVersion < 5) text += L"Microsoft Windows NT ";
  if (version.dwMajorVersion == 5 && version.dwMinorVersion == 0) text += L"Microsoft Windows 2000 ";
  if (version.dwMajorVersion == 5 && version.dwMinorVersion == 1) text += L"Microsoft Windows XP ";
  text += NtEdition(version, extended);
  // Only the low 16 bits hold the build, so a field of 0x04000A28 prints as Build 2600.
  const int build = static_cast<int>(version.dwBuildNumber & 0xFFFF);
  // Here the release name is already in the text, so only the service pack and build follow. For
  // example, 5.1, a workstation, "Service Pack 2" and build 2600 give "Microsoft Windows XP
  // Professional Service Pack 2 (Build 2600)" and a newline.
  if (version.dwMajorVersion > 4) {
    text += Format(L"%ls (Build %d)\n", version.szCSDVersion, build);
  } else {
    text += Format(L"version %d.%d %ls (Build %d)\n", static_cast<int>(version.dwMajorVersion),
                   static_cast<int>(version.dwMinorVersion), version.szCSDVersion, build);
  }
  return text;
}

std::wstring Windows9xText(const OSVERSIONINFOEXW& version) {
  // Only major version 4 is named. Minor 0, 10 and 90 pick 95, 98 and Me, and any other minor
  // gives an empty text.
  if (version.dwMajorVersion != 4) return std::wstring();
  const wchar_t letter = EditionLetter(version);
  switch (version.dwMinorVersion) {
    case 0:
      return std::wstring(L"Microsoft Windows 95 ") + (letter == L'C' || letter == L'B' ? L"OSR2 " : L"");
    case 10:
      return std::wstring(L"Microsoft Windows 98 ") + (letter == L'A' ? L"SE " : L"");
    case 90:
      return L"Microsoft Windows Me ";
    default:
      return std::wstring();
  }
}

}  // namespace

std::wstring MicroStationVersionText() {
  return Format(L"MicroStation %X", kMicroStationVersion);
}

std::wstring GetWindowsVersionText() {
  OSVERSIONINFOEXW version{};
  version.dwOSVersionInfoSize = sizeof version;
  // When the extended size is rejected, the call is retried with the plain size, and extended
  // stays false so NtEdition reads the registry.
  bool extended = GetVersionExW(reinterpret_cast<LPOSVERSIONINFOW>(&version)) != FALSE;
  if (!extended) {
    // Cleared before the retry, so no field left by the failed call is read.
    version = OSVERSIONINFOEXW{};
    version.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
    if (!GetVersionExW(reinterpret_cast<LPOSVERSIONINFOW>(&version))) return std::wstring();
  }
  switch (version.dwPlatformId) {
    case VER_PLATFORM_WIN32s:
      return L"Microsoft Win32s ";
    case VER_PLATFORM_WIN32_WINDOWS:
      return Windows9xText(version);
    case VER_PLATFORM_WIN32_NT:
      return NtText(version, extended);
    default:
      return std::wstring();
  }
}
