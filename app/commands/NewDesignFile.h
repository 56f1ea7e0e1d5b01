#pragma once

#include <Bentley/Bentley.h>
#include <Mstn/SystemCallback.h>

// When a design file closes, ends the running session, whose cell and tables belong to that file.
// After a design file has been opened, updates every linked table of the active model when the
// user switched the automatic update on ("AutoUpdateAll"). The opening before the file is read does
// nothing.
void OnNewDesignFile(Bentley::WCharCP fileName, Bentley::MstnPlatform::NewDesignFileReason reason);
