#pragma once

class TessarineSetup;

// The setup that conversions and drawing steps read: the setup of the table being built or drawn.
// The pointer never owns it; null when no session runs.
TessarineSetup* GetCurrentSetup();
void SetCurrentSetup(TessarineSetup* setup);
