/*
 * Registers a dialog template only when its id is not yet found, so repeated calls build it once.
 */
#include "app/commands/DialogTemplateRegistration.h"

#include <afxwin.h>

void RegisterDialogTemplateOnce(UINT id, standin::DialogTemplate (*make)()) {
  const HINSTANCE resources = AfxGetResourceHandle();
  if (standin::FindDialogTemplate(resources, id)) return;
  standin::RegisterDialogTemplate(resources, id, make());
}
