// ShellExecuteW opens nothing: it records the request, writes it to the transcript and appends
// it to shell.log in the simulator's home.

#include <shellapi.h>
#include <winbase.h>
#include <winerror.h>

#include <fstream>
#include <mutex>

#include "standin/Shell.h"
#include "standin/SimHome.h"
#include "standin/Transcript.h"
#include "standin/Utf8.h"

namespace {

constexpr INT_PTR kShellSuccess = 33;  // any value above 32 means success
constexpr INT_PTR kShellFileNotFound = 2;

std::mutex g_shellMutex;
std::vector<standin::ShellRequest> g_shellRequests;

std::wstring Text(LPCWSTR text) {
  return text != nullptr ? text : L"";
}

}  // namespace

HINSTANCE WINAPI ShellExecuteW(HWND, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR lpParameters,
                               LPCWSTR lpDirectory, INT nShowCmd) {
  if (lpFile == nullptr || *lpFile == L'\0') {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return reinterpret_cast<HINSTANCE>(kShellFileNotFound);
  }
  // A null verb is the default verb, "open".
  standin::ShellRequest request{lpOperation != nullptr ? lpOperation : L"open", lpFile, Text(lpParameters),
                                Text(lpDirectory), nShowCmd};
  std::wstring line = request.operation + L" " + request.file;
  if (!request.parameters.empty()) line += L" " + request.parameters;
  {
    std::lock_guard lock(g_shellMutex);
    g_shellRequests.push_back(request);
    std::ofstream log(standin::SimHomeFolder() / "shell.log", std::ios::app | std::ios::binary);
    log << standin::ToUtf8(line) << '\n';
  }
  standin::TranscriptWrite(L"Shell", line);
  return reinterpret_cast<HINSTANCE>(kShellSuccess);
}

namespace standin {

std::vector<ShellRequest> ShellRequests() {
  std::lock_guard lock(g_shellMutex);
  return g_shellRequests;
}

void ClearShellRequests() {
  std::lock_guard lock(g_shellMutex);
  g_shellRequests.clear();
}

}  // namespace standin
