#pragma once
// The session in which picked or collected tables are updated: one Excel for all of them.

#include <DgnPlatform/ElementAgenda.h>

class TessarinePrimitiveTool;

// Starts an update session owned by the tool (or by no tool) with the session's Excel visible
// and not interactive. False after telling the user why it could not; the caller ends the session.
bool BeginUpdateSession(TessarinePrimitiveTool* owner);

// Updates each table of the agenda in order, deleting the old cell of each that was replaced and
// printing "Done!" after it, and once at the end when none was. With `filterEach` an element the
// table filter refuses is skipped. The caller ends the session afterwards.
void UpdateAgendaTables(Bentley::DgnPlatform::ElementAgenda& agenda, bool filterEach);
