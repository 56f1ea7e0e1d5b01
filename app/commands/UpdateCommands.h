#pragma once

#include <DgnPlatform/ElementAgenda.h>
#include <DgnPlatform/ScanCriteria.h>

// The scan callback of the update of all tables: a "Cell_Tessarine" cell (any letter case) whose
// workbook can be reached goes into the agenda. Always 0, so the scan goes on.
int CollectTableCell(Bentley::DgnPlatform::ElementRefP element, void* agenda,
                     Bentley::DgnPlatform::ScanCriteria* criteria);

// Updates every linked table of the active model in one session with one Excel; the old cell of
// each updated table is deleted. Shows "Done!" at the end.
void UpdateTessarine_All_CB();
// The same; a failure that escapes is shown. 1, or 0 after such a failure.
int UpdateTessarine_All();

// Switches the automatic update after opening a design file on or off and says which.
void ToggleAutoUpdate();
