#pragma once
// The start of a session that places new tables: the place tool and the multi-range tool.

class TessarinePrimitiveTool;

// Readies an empty table model at scale 1, created with its own setup, and the session environment
// owned by the tool. False after telling the user when the environment cannot be made; the caller
// ends the tool.
bool BeginNewTableSession(TessarinePrimitiveTool* tool);
