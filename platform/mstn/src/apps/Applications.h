#pragma once
// The loaded applications and the one whose code runs: what an application registers (command
// numbers, its key-in table, system callbacks) belongs to it. Code that runs outside any
// application (the host, tests) registers as the host, which is always there.

#include <windef.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Mstn/MdlApi/msparse.fdf"
#include "Mstn/SystemCallback.h"
#include "apps/ResourceFile.h"

namespace tsim::mstn {

struct Application {
  std::wstring taskId;  // empty for the host
  HMODULE module = nullptr;
  std::shared_ptr<ResourceFile const> resources;  // its own resource file, null without one
  std::vector<MdlCommandNumber> commandNumbers;
  std::shared_ptr<ResourceFile const> commandTable;  // the file whose key-in table it loaded
  Bentley::MstnPlatform::NewDesignFileFunc newDesignFile = nullptr;
  Bentley::MstnPlatform::UnloadProgramFunc unloadProgram = nullptr;
};

// The host first, then the loaded applications in load order.
std::vector<Application*> AllApplications();
// The application whose code runs, else the host.
Application& CurrentApplication();
// Forgets what the host registered (a fresh session).
void ResetHostRegistrations();

// Makes an application the current one for a scope.
class ApplicationScope {
 public:
  explicit ApplicationScope(Application& application);
  ~ApplicationScope();
  ApplicationScope(ApplicationScope const&) = delete;
  ApplicationScope& operator=(ApplicationScope const&) = delete;

 private:
  Application* m_previous;
};

// Tells every application's new-design-file function, each as the current application.
void TellNewDesignFile(Bentley::WCharCP fileName, Bentley::MstnPlatform::NewDesignFileReason reason);

// The resource file of an open handle; handle 0 is the current application's own file.
std::shared_ptr<ResourceFile const> ResourceFileOf(unsigned handle);

}  // namespace tsim::mstn
