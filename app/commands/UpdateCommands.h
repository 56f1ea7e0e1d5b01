#pragma once

#include <Bentley/Bentley.h>

// Updates every linked table of the active model, as the update-all command does; the design
// file's name is passed through for the messages.
void UpdateAllTables(Bentley::WCharCP fileName);
