/*
 * Keeps configuration variables and disabled capabilities in two process-wide containers that sit
 * behind the ConfigurationManager and the mdl functions. Names are matched exactly, case included,
 * and the level argument is ignored.
 */
#include <map>
#include <set>

#include "DgnPlatform/ConfigurationManager.h"
#include "Mstn/MdlApi/mssystem.fdf"
#include "Session.h"

using namespace Bentley;
using namespace Bentley::DgnPlatform;

namespace {

std::map<WString, WString>& Variables() {
  static std::map<WString, WString> variables;
  return variables;
}

// Only disabled ids are stored, so any capability never set reads as enabled.
std::set<int>& DisabledCapabilities() {
  static std::set<int> disabled;
  return disabled;
}

}  // namespace

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

BentleyStatus ConfigurationManager::GetVariable(WStringR value, WCharCP name, ConfigurationVariableLevel) {
  if (!name) return ERROR;
  auto found = Variables().find(name);
  if (found == Variables().end()) return ERROR;
  value = found->second;
  return SUCCESS;
}

bool ConfigurationManager::IsVariableDefined(WCharCP name) {
  return name && Variables().count(name) > 0;
}

BentleyStatus ConfigurationManager::DefineVariable(WCharCP name, WCharCP value, ConfigurationVariableLevel) {
  if (!name || !*name) return ERROR;
  // A null value defines the variable as empty; defining a name again overwrites its value.
  Variables()[name] = value ? value : L"";
  return SUCCESS;
}

BentleyStatus ConfigurationManager::UndefineVariable(WCharCP name) {
  // ERROR when the name was null or not defined.
  return name && Variables().erase(name) > 0 ? SUCCESS : ERROR;
}

void ConfigurationManager::UndefineAll() {
  Variables().clear();
}

END_BENTLEY_DGNPLATFORM_NAMESPACE

StatusInt mdlSystem_getCfgVar(WCharP value, WCharCP name, int maxChars) {
  WString text;
  if (!value || maxChars < 1 || ConfigurationManager::GetVariable(text, name) != SUCCESS) return ERROR;
  // Copies at most maxChars - 1 characters and always ends with a zero: maxChars 4 and "abcdef"
  // give "abc".
  size_t count = std::min(text.size(), static_cast<size_t>(maxChars - 1));
  text.copy(value, count);
  value[count] = 0;
  return SUCCESS;
}

StatusInt mdlSystem_defineCfgVar(WCharCP name, WCharCP value) {
  return ConfigurationManager::DefineVariable(name, value);
}

bool mdlCapability_isEnabled(int capabilityId) {
  return DisabledCapabilities().count(capabilityId) == 0;
}

void mdlCapability_set(int capabilityId, bool enabled) {
  if (enabled)
    DisabledCapabilities().erase(capabilityId);
  else
    DisabledCapabilities().insert(capabilityId);
}

namespace tsim::mstn {

// Re-enables every capability; variables are cleared separately, by UndefineAll.
void ResetCapabilities() {
  DisabledCapabilities().clear();
}

}  // namespace tsim::mstn
