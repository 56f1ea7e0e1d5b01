#pragma once

#include <afxwin.h>

// The application's icon among the resources of its module (resources/app/resources.list).
constexpr UINT IDR_TESSARINE = 128;

// Gives a dialog of the application its icons: the big one for the caption and the task switcher,
// the small one at the system's small size, both from the application's icon.
void SetDialogIcons(CWnd& dialog);
