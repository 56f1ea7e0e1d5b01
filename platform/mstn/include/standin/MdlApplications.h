#pragma once
// Loading and unloading MicroStation applications, as MicroStation loads an MDL application's
// library: open the library, switch to its module state of the class library, run its
// application object's InitInstance, then call its exported `MdlMain(int argc, WCharCP argv[])`
// with the application's own resource file open for it.

#include <filesystem>
#include <string>
#include <vector>

#include "Mstn/SystemCallback.h"

namespace standin::mstn {

struct LoadResult {
  bool loaded = false;
  std::wstring error;  // why not
};

// Loads the library as the application `taskId` (its name in key-ins, compared ignoring case).
// The resource file is `resourceFile` or, when empty, the file named like the library with the
// extension ".rsc.json" beside it; an application without one loads all the same. Fails for a
// task already loaded, a library that cannot be opened or has no MdlMain, or an InitInstance
// that returns FALSE.
LoadResult LoadApplication(std::wstring const& taskId, std::filesystem::path const& library,
                           std::filesystem::path const& resourceFile = {},
                           std::vector<std::wstring> const& arguments = {});

// Unloads an application: its unload function is told the reason (and may refuse an unload asked
// by the user), an active tool of the application is ended, its key-ins, callbacks and resource
// files go, and its library is closed. False for an unknown task or a refusal.
bool UnloadApplication(std::wstring const& taskId, Bentley::MstnPlatform::UnloadProgramReason reason =
                                                       Bentley::MstnPlatform::SYSTEM_TERMINATED_BY_USER);

// Unloads every application, as at shutdown (none can refuse).
void UnloadAllApplications();

bool IsApplicationLoaded(std::wstring const& taskId);

}  // namespace standin::mstn
