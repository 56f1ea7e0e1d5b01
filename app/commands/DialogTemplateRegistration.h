#pragma once

#include <standin/DialogTemplates.h>

// Registers the template the function makes under the application's resource module, unless a
// template of that id is there already.
void RegisterDialogTemplateOnce(UINT id, standin::DialogTemplate (*make)());
