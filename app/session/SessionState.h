#pragma once
// The process-wide state of an Excel session, shared by the session environment, the session
// window and the tools. Used only on MicroStation's user-interface thread. The function state, the
// current setup and the registry root live beside it; the table model (g_tableModel) and the raster
// counter live with the table model and its drawing in app/model.

#include <DgnPlatform/ElementHandle.h>

class CSignalDlg;
class TessarinePrimitiveTool;

// The session window; null while no session runs. Owned: ExitEnvironment ends it.
extern CSignalDlg* g_excelSession;
// The "Cell_Tessarine" cell being built; empty while none is.
extern Bentley::DgnPlatform::EditElementHandle g_cellElement;
// 1 once a created cell waits for the user's data point (or the first column corner).
extern int g_waitingForPoint;
// 0 while a session runs, 1 when idle; the edit tool accepts a pick only when it is 1.
extern int g_cellReady;
// The installed edit tool, through which the session window ends an edit; null otherwise.
extern TessarinePrimitiveTool* g_activeTool;
// Set by the multi-table tool for its session; cleared when any session starts or ends.
extern bool g_multiImportMode;
