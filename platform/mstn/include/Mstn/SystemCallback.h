#pragma once
// System callbacks of applications: told when a design file is opened or closed, and when the
// application is about to be unloaded. A function set while an application runs (its MdlMain,
// key-ins, tools) belongs to that application; setting null removes it.

#include "Bentley/Bentley.h"

BEGIN_BENTLEY_MSTNPLATFORM_NAMESPACE

// Why a new-design-file function is called. Opening a file tells the closing of the old one,
// then the opening of the new one before it is read, then that it has been opened.
enum NewDesignFileReason {
  SYSTEM_NEWFILE_CLOSE = 0,
  SYSTEM_NEWFILE_COMPLETE = 1,
  SYSTEM_NEWFILE_BEFORE_OPEN = 2,
};

// Why an application is unloaded.
enum UnloadProgramReason {
  SYSTEM_TERMINATED_SHUTDOWN = 0,  // MicroStation ends
  SYSTEM_TERMINATED_BY_USER = 1,   // a key-in or the host asked for it
};

typedef void (*NewDesignFileFunc)(Bentley::WCharCP fileName, NewDesignFileReason reason);
// Returns true to stay loaded; only an unload asked by the user can be refused.
typedef bool (*UnloadProgramFunc)(UnloadProgramReason reason);

class SystemCallback {
 public:
  static NewDesignFileFunc SetNewDesignFileFunction(NewDesignFileFunc function);
  static UnloadProgramFunc SetUnloadProgramFunction(UnloadProgramFunc function);
};

END_BENTLEY_MSTNPLATFORM_NAMESPACE
