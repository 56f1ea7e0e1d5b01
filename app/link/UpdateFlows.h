#pragma once
// Bringing a placed table up to date from its workbook, and importing one stored range as a new
// table, both in a session that is already running (the session window exists and holds Excel).

#include <afxdisp.h>

#include <DgnPlatform/ElementHandle.h>

#include "app/model/table/XlsLinkInfo.h"

// Rebuilds the table of the old cell from its workbook and adds the new cell at the old origin,
// scale and rotation, with the old options and the link's new save time. 1 when the new cell is
// in the model (the caller then deletes the old cell; the old table's rasters are gone already);
// 0 after one message, with the old cell and its rasters untouched.
int UpdateTessarine(COleDispatchDriver excel, Bentley::DgnPlatform::ElementHandleCR element);
