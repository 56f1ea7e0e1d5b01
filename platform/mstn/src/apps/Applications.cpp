/*
 * Tracks MDL applications: the host stands for the program itself, loaded libraries are owned in
 * load order, and a scoped current application marks whose code is running. Loading reads optional
 * resources, loads the library, registers its dialog and menu templates and calls its MdlMain;
 * unloading asks the application, resets a tool it owns and frees the library.
 */
#include "apps/Applications.h"

#include <dlfcn.h>
#include <link.h>
#include <winbase.h>
#include <winerror.h>

#include <algorithm>
#include <typeinfo>

#include <standin/NoCase.h>
#include "Mstn/MdlApi/msstate.fdf"
#include "io/TextCodec.h"
#include "standin/MdlApplications.h"
#include "standin/SimHome.h"
#include "tools/ToolSession.h"

using namespace Bentley;
using namespace Bentley::MstnPlatform;

namespace tsim::mstn {

namespace {

typedef void (*MdlMainFunc)(int argc, WCharCP argv[]);

// current is set only by ApplicationScope and is null when no application's code is being called.
struct Registry {
  Application host;
  std::vector<std::unique_ptr<Application>> loaded;
  Application* current = nullptr;
};

Registry& Apps() {
  static Registry registry;
  return registry;
}

// Task ids compare without regard to case.
Application* Find(std::wstring const& taskId) {
  for (auto& application : Apps().loaded)
    if (standin::EqualNoCase(application->taskId, taskId)) return application.get();
  return nullptr;
}

// Whether the active tool's class is the library's: the description of its type lies there.
bool ActiveToolBelongsTo(HMODULE module) {
  Bentley::DgnPlatform::DgnTool* tool = Tools().active.get();
  if (tool == nullptr) return false;
  void const* type = &typeid(*tool);
  Dl_info info{};
  link_map* toolMap = nullptr;
  link_map* moduleMap = nullptr;
  // dladdr1 finds the link map of the object holding the tool's type info, which is then compared
  // with the library's own.
  if (dladdr1(type, &info, reinterpret_cast<void**>(&toolMap), RTLD_DL_LINKMAP) == 0) return false;
  return dlinfo(module, RTLD_DI_LINKMAP, &moduleMap) == 0 && toolMap == moduleMap;
}

void RegisterTemplates(HMODULE module, ResourceFile const& resources) {
  for (auto const& [id, dialog] : resources.dialogs) standin::RegisterDialogTemplate(module, id, dialog);
  for (auto const& [id, menu] : resources.menus) standin::RegisterMenuTemplate(module, id, menu);
}

}  // namespace

std::vector<Application*> AllApplications() {
  // The host is always first, then the loaded applications in load order.
  std::vector<Application*> all{&Apps().host};
  for (auto& application : Apps().loaded) all.push_back(application.get());
  return all;
}

Application& CurrentApplication() {
  return Apps().current != nullptr ? *Apps().current : Apps().host;
}

void ResetHostRegistrations() {
  Apps().host = Application{};
}

// Scopes nest: each one restores the application that was current before it.
ApplicationScope::ApplicationScope(Application& application) : m_previous(Apps().current) {
  Apps().current = &application;
}

ApplicationScope::~ApplicationScope() {
  Apps().current = m_previous;
}

void TellNewDesignFile(WCharCP fileName, NewDesignFileReason reason) {
  for (Application* application : AllApplications()) {
    // Applications without a handler are skipped; each handler runs with its own application
    // current.
    if (application->newDesignFile == nullptr) continue;
    ApplicationScope scope(*application);
    application->newDesignFile(fileName, reason);
  }
}

}  // namespace tsim::mstn

namespace standin::mstn {

using namespace tsim::mstn;

LoadResult LoadApplication(std::wstring const& taskId, std::filesystem::path const& library,
                           std::filesystem::path const& resourceFile,
                           std::vector<std::wstring> const& arguments) {
  // An empty id, or one already loaded in any case, refuses the load.
  if (taskId.empty() || Find(taskId) != nullptr)
    return {false, L"application " + taskId + L" is already loaded"};

  auto application = std::make_unique<Application>();
  application->taskId = taskId;
  std::filesystem::path resources = resourceFile;
  if (resources.empty()) {
    resources = library;
    // By default the resources sit beside the library: tools/draw.so gives tools/draw.rsc.json.
    resources.replace_extension(".rsc.json");
  }
  // An explicit resource file must read; the default one is read only when it exists.
  if (!resourceFile.empty() || std::filesystem::exists(resources)) {
    std::wstring error;
    application->resources = ReadResourceFile(resources, error);
    if (!application->resources) return {false, error};
  }

  // LoadLibraryW runs the library's application object, InitInstance under its own module state.
  HMODULE module = LoadLibraryW(standin::WidePath(library).c_str());
  if (module == nullptr && GetLastError() == ERROR_DLL_INIT_FAILED)
    return {false, L"the application object of " + taskId + L" failed to initialize"};
  if (module == nullptr) {
    char const* reason = dlerror();
    return {false, L"cannot load " + standin::WidePath(library) + L": " +
                       io::FromUtf8(reason ? reason : "").value_or(L"")};
  }
  auto mdlMain = reinterpret_cast<MdlMainFunc>(GetProcAddress(module, "MdlMain"));
  // Without an entry point the library is freed and nothing is registered.
  if (mdlMain == nullptr) {
    FreeLibrary(module);
    return {false, standin::WidePath(library) + L" has no MdlMain"};
  }
  application->module = module;
  if (application->resources) RegisterTemplates(module, *application->resources);

  // Registered before MdlMain runs, so the application is found and current during its own
  // start-up.
  Application& loaded = *Apps().loaded.emplace_back(std::move(application));
  std::vector<WCharCP> argv{loaded.taskId.c_str()};
  for (std::wstring const& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  ApplicationScope scope(loaded);
  // argc leaves out the closing null: two arguments give an argv of four entries and argc 3.
  mdlMain(static_cast<int>(argv.size() - 1), argv.data());
  return {true, {}};
}

bool UnloadApplication(std::wstring const& taskId, UnloadProgramReason reason) {
  Application* application = Find(taskId);
  if (application == nullptr) return false;
  if (application->unloadProgram != nullptr) {
    ApplicationScope scope(*application);
    bool stay = application->unloadProgram(reason);
    // Only a user-requested unload can be vetoed; any other reason unloads anyway.
    if (stay && reason == SYSTEM_TERMINATED_BY_USER) return false;
  }
  if (ActiveToolBelongsTo(application->module)) mdlState_startDefaultCommand();
  // Its code goes with the library: no tool of it may be left to release later.
  Tools().retired.clear();
  HMODULE module = application->module;
  // The Application is destroyed before its library is freed.
  std::erase_if(Apps().loaded, [&](auto const& entry) { return entry.get() == application; });
  FreeLibrary(module);
  return true;
}

// Unloads newest first; the shutdown reason cannot be vetoed, so each pass removes one entry.
void UnloadAllApplications() {
  while (!Apps().loaded.empty()) UnloadApplication(Apps().loaded.back()->taskId, SYSTEM_TERMINATED_SHUTDOWN);
}

bool IsApplicationLoaded(std::wstring const& taskId) {
  return Find(taskId) != nullptr;
}

}  // namespace standin::mstn
