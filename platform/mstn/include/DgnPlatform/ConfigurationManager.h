#pragma once
// MicroStation's configuration variables: names with text values, defined by the workspace.

#include "DgnPlatform/DgnPlatform.h"

BEGIN_BENTLEY_DGNPLATFORM_NAMESPACE

enum class ConfigurationVariableLevel {
  Predefined = -2,
  System = 0,
  Application = 1,
  Site = 2,
  Project = 3,
  User = 4
};

class ConfigurationManager {
 public:
  // ERROR, `value` untouched, when the variable is not defined.
  static BentleyStatus GetVariable(WStringR value, WCharCP name,
                                   ConfigurationVariableLevel level = ConfigurationVariableLevel::User);
  static bool IsVariableDefined(WCharCP name);
  // ERROR for an empty name.
  static BentleyStatus DefineVariable(WCharCP name, WCharCP value,
                                      ConfigurationVariableLevel level = ConfigurationVariableLevel::User);
  static BentleyStatus UndefineVariable(WCharCP name);
  static void UndefineAll();
};

END_BENTLEY_DGNPLATFORM_NAMESPACE
