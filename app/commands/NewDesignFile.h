#pragma once

#include <Bentley/Bentley.h>
#include <Mstn/SystemCallback.h>

// After a design file has been opened, updates every linked table of the active model when the
// user switched the automatic update on ("AutoUpdateAll"); other design-file events do nothing.
void OnNewDesignFile(Bentley::WCharCP fileName, Bentley::MstnPlatform::NewDesignFileReason reason);
