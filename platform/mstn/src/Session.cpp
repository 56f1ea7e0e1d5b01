/*
 * Keeps one process-wide session of an active design file and model, created lazily as an untitled
 * file, and answers the MicroStation session, active-parameter, text-style and level-name calls
 * from it. Helpers here resolve a null model reference to the active model, so other sources share
 * the same fallback. ResetSession replaces the file and clears configuration, fonts, capabilities,
 * tools and host registrations.
 */
#include <cstdlib>
#include <filesystem>

#include <standin/SimHome.h>
#include "DgnPlatform/ConfigurationManager.h"
#include "DgnPlatform/DgnFile.h"
#include "Mstn/ActiveParams.h"
#include "Mstn/ISessionMgr.h"
#include "Mstn/MdlApi/mslevel.fdf"
#include "Mstn/MdlApi/msmodel.fdf"
#include "Session.h"
#include "apps/Applications.h"
#include "tools/ToolSession.h"

using namespace Bentley;
using namespace Bentley::DgnPlatform;

namespace {

struct SessionState {
  DgnFilePtr file;
  DgnModelP model = nullptr;
};

// With TESSARINE_SIM_HOME unset or empty the path is just "Untitled.dgn", relative to the working
// directory.
DgnFilePtr NewUntitledFile() {
  char const* home = std::getenv("TESSARINE_SIM_HOME");
  std::filesystem::path path = home && *home ? std::filesystem::path(home) / "Untitled.dgn" : "Untitled.dgn";
  return std::make_shared<DgnFile>(standin::WidePath(path).c_str());
}

// Every accessor goes through here, so the untitled file exists before the first active file or
// model is read.
SessionState& State() {
  static SessionState state;
  if (!state.file) {
    state.file = NewUntitledFile();
    state.model = state.file->GetDefaultModel();
  }
  return state;
}

}  // namespace

namespace tsim::mstn {

DgnModelP ResolveModel(DgnModelRefP modelRef) {
  // A null reference falls back to the active model, creating the untitled session if needed.
  return modelRef ? modelRef->GetDgnModelP() : State().model;
}

DgnFileP ResolveFile(DgnModelRefP modelRef) {
  DgnModelP model = ResolveModel(modelRef);
  return model ? model->GetDgnFileP() : nullptr;
}

}  // namespace tsim::mstn

BEGIN_BENTLEY_MSTNPLATFORM_NAMESPACE

ISessionMgr& ISessionMgr::GetManager() {
  static ISessionMgr manager;
  return manager;
}

DgnFileP ISessionMgr::GetActiveDgnFile() {
  return State().file.get();
}
DgnModelP ISessionMgr::GetActiveDgnModelP() {
  return State().model;
}
DgnModelRefP ISessionMgr::GetActiveDgnModelRefP() {
  return State().model;
}

void ISessionMgr::SetActiveDgnFile(DgnFilePtr file, DgnModelP model) {
  if (!file) return;
  SessionState& state = State();
  // The model is kept only if it belongs to the new file, otherwise the file's default model is
  // used; this is decided before the file pointer is moved.
  state.model = model && model->GetDgnFileP() == file.get() ? model : file->GetDefaultModel();
  state.file = std::move(file);
}

void ISessionMgr::ResetSession() {
  SessionState& state = State();
  state.file = NewUntitledFile();
  state.model = state.file->GetDefaultModel();
  ConfigurationManager::UndefineAll();
  DgnFontManager::ResetKnownFonts();
  tsim::mstn::ResetCapabilities();
  tsim::mstn::ResetTools();
  tsim::mstn::ResetHostRegistrations();
}

namespace {

template <class T>
StatusInt ReadActive(T& value, ActiveParam param) {
  DgnFileP file = ISessionMgr::GetActiveDgnFile();
  if (!file) return ERROR;
  ActiveSettings const& active = file->GetActiveSettings();
  switch (param) {
    case ACTIVEPARAM_COLOR:
      value = static_cast<T>(active.color);
      return SUCCESS;
    case ACTIVEPARAM_LINESTYLE:
      value = static_cast<T>(active.lineStyle);
      return SUCCESS;
    case ACTIVEPARAM_LINEWEIGHT:
      value = static_cast<T>(active.weight);
      return SUCCESS;
    case ACTIVEPARAM_LEVEL:
      value = static_cast<T>(active.level);
      return SUCCESS;
    case ACTIVEPARAM_FONT:
      value = static_cast<T>(active.font);
      return SUCCESS;
  }
  return ERROR;
}

}  // namespace

StatusInt ActiveParams::GetValue(UInt32& value, ActiveParam param) {
  return ReadActive(value, param);
}
StatusInt ActiveParams::GetValue(Int32& value, ActiveParam param) {
  return ReadActive(value, param);
}

StatusInt ActiveParams::SetValue(UInt32 value, ActiveParam param) {
  DgnFileP file = ISessionMgr::GetActiveDgnFile();
  if (!file) return ERROR;
  ActiveSettings& active = file->GetActiveSettingsR();
  switch (param) {
    case ACTIVEPARAM_COLOR:
      active.color = value;
      return SUCCESS;
    case ACTIVEPARAM_LINESTYLE:
      // Line style is stored signed, so the unsigned value is converted to Int32.
      active.lineStyle = static_cast<Int32>(value);
      return SUCCESS;
    case ACTIVEPARAM_LINEWEIGHT:
      active.weight = value;
      return SUCCESS;
    case ACTIVEPARAM_LEVEL:
      active.level = value;
      return SUCCESS;
    case ACTIVEPARAM_FONT:
      active.font = value;
      return SUCCESS;
  }
  return ERROR;
}

END_BENTLEY_MSTNPLATFORM_NAMESPACE

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

DgnTextStylePtr DgnTextStyle::GetActive() {
  DgnFileP file = MstnPlatform::ISessionMgr::GetActiveDgnFile();
  // Each call builds a new style object from the file's active text style; no active file gives an
  // empty pointer.
  return file ? DgnTextStylePtr(std::make_shared<DgnTextStyle>(file->GetActiveTextStyle()))
              : DgnTextStylePtr();
}

END_BENTLEY_DGNPLATFORM_NAMESPACE

DgnModelRefP mdlModelRef_getActive() {
  return Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelRefP();
}

StatusInt mdlLevel_getName(WCharP name, int maxChars, DgnModelRefP modelRef, LevelId levelId) {
  DgnFileP file = tsim::mstn::ResolveFile(modelRef);
  if (!name || maxChars < 1 || !file) return ERROR;
  LevelHandle level = file->GetLevelCache().GetLevel(levelId);
  if (!level.IsValid()) return ERROR;
  WString text = level.GetName();
  // Copies at most maxChars-1 characters and terminates: "Walls" with maxChars 4 becomes "Wal";
  // maxChars below 1 gives ERROR.
  size_t count = std::min(text.size(), static_cast<size_t>(maxChars - 1));
  text.copy(name, count);
  name[count] = 0;
  return SUCCESS;
}
