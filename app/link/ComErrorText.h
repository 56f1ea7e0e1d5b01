#pragma once
// The text a COM error of Excel is shown with: the system's text for its code, else "IDispatch
// error #%d" or "Unknown error 0x%0lX", as the compiler's COM support words it.

#include <afx.h>
#include <comdef.h>

#include <string>

// The code a caught class-library exception of a dispatch call stands for.
SCODE ComErrorCode(CException* e);
std::wstring ComErrorText(CException* e);
std::wstring ComErrorText(const _com_error& error);
