/*
 * The session globals start at their idle values: no session window, no tool, not waiting for a
 * point, and the cell ready.
 */
#include "app/session/SessionState.h"

CSignalDlg* g_excelSession = nullptr;
Bentley::DgnPlatform::EditElementHandle g_cellElement;
int g_waitingForPoint = 0;
int g_cellReady = 1;
TessarinePrimitiveTool* g_activeTool = nullptr;
bool g_multiImportMode = false;
