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

// Imports one stored range of a multi-range import as the session window's next table: the
// workbook is opened first when `open` is set (else Excel's active workbook is read) and closed
// afterwards when `close` is set. 1 when the whole range arrived; the link then carries the
// workbook's save time. 0 after one message, with nothing of the failed range kept, so the tables
// of the other ranges are placed as if it had not been listed.
int ImportWorksheetRange(COleDispatchDriver excel, CXlsLinkInfo& link, bool open, bool close);
