#pragma once
// Publishes the drawing's level names and colours for the add-in while a session runs (the text
// and its mapping are described in common/DrawingInfo.h).

#include <windef.h>

#include <string>

// Builds and publishes the text, replacing a mapping published earlier; nothing in an update
// session. A failure is shown in MicroStation's message box and the session goes on without it.
void PublishDrawingInfo();
// The level line: tag, then "*" before the active level's name, each name followed by "|", then LF.
void BuildLevelList(std::wstring& text);
// The colour line: tag, then the 256 colours of the active model as "%d|", then LF.
void BuildColorTable(std::wstring& text);

// The mapping handle the session keeps from the publish until the session ends; null while none
// is held.
HANDLE GetDrawingInfoMapping();
// Closes the held mapping handle, which removes the mapping; called when the session ends.
void CloseDrawingInfoMapping();
