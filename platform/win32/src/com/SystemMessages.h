#pragma once
// The system's message texts for the error codes the system meets, as Windows words them
// (English), without the line end that the system's message formatter appends.

#include <windef.h>

namespace standin::com {

// The text for an HRESULT (a Win32 error code wrapped with HRESULT_FROM_WIN32 finds the Win32
// text); null when the system has none.
const wchar_t* SystemMessageText(HRESULT hr);

}  // namespace standin::com
