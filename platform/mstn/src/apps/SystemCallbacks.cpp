/*
 * Records system callbacks on the application whose code runs, so each application keeps its own
 * new-design-file and unload functions. Each setter returns the function it replaces, or null if
 * there was none.
 */
#include "Mstn/SystemCallback.h"
#include "apps/Applications.h"

BEGIN_BENTLEY_MSTNPLATFORM_NAMESPACE

NewDesignFileFunc SystemCallback::SetNewDesignFileFunction(NewDesignFileFunc function) {
  tsim::mstn::Application& application = tsim::mstn::CurrentApplication();
  NewDesignFileFunc previous = application.newDesignFile;
  application.newDesignFile = function;
  return previous;
}

UnloadProgramFunc SystemCallback::SetUnloadProgramFunction(UnloadProgramFunc function) {
  tsim::mstn::Application& application = tsim::mstn::CurrentApplication();
  UnloadProgramFunc previous = application.unloadProgram;
  application.unloadProgram = function;
  return previous;
}

END_BENTLEY_MSTNPLATFORM_NAMESPACE
