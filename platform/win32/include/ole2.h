#pragma once
// The OLE umbrella: the COM runtime and automation.

#include <objbase.h>
#include <oleauto.h>

// OLE on a thread: the apartment of CoInitializeEx(COINIT_APARTMENTTHREADED), as OLE needs.
extern "C" HRESULT OleInitialize(LPVOID pvReserved);
extern "C" void OleUninitialize();

// The clipboard of the process. OleSetClipboard puts a data object there (null empties it);
// OleFlushClipboard copies its global-memory formats onto the clipboard and lets the object go.
// OleGetClipboard gives the data object on the clipboard, or an empty one that offers nothing.
extern "C" HRESULT OleSetClipboard(LPDATAOBJECT pDataObj);
extern "C" HRESULT OleGetClipboard(LPDATAOBJECT* ppDataObj);
extern "C" HRESULT OleFlushClipboard();
extern "C" HRESULT OleIsCurrentClipboard(LPDATAOBJECT pDataObj);

// Frees what a storage medium holds: its global memory or file name (unless pUnkForRelease owns
// them, which is released instead), its stream. A file named by the medium is left in place.
extern "C" void ReleaseStgMedium(LPSTGMEDIUM pmedium);
