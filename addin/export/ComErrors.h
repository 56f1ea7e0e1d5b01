#pragma once
// The class library's exceptions as the add-in tells them apart and shows them: a COM error (an
// OLE or a dispatch exception) with the message text of its code.

#include <afx.h>

#include <string>

bool IsComError(CException* e);
// The message text of a COM error as the error object gives it.
std::wstring ComErrorText(CException* e);
