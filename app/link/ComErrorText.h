#pragma once
// The text a COM error of Excel is shown with: the system's text for its code, else "IDispatch
// error #%d" or "Unknown error 0x%0lX", as the compiler's COM support words it.

#include <afx.h>
#include <comdef.h>

#include <optional>
#include <string>

// The code a caught class-library exception of a dispatch call stands for.
SCODE ComErrorCode(CException* e);
std::wstring ComErrorText(CException* e);
std::wstring ComErrorText(const _com_error& error);

// Runs a step from which no exception may leave (a tool's or a window's handler). Gives nothing
// when the step ran through; otherwise the text of what it raised: a COM error's message text, or
// `otherFailure` for anything else. A class library exception is deleted here.
template <class Step>
std::optional<std::wstring> RunGuarded(Step&& step, const wchar_t* otherFailure) {
  try {
    step();
    return std::nullopt;
  } catch (CException* e) {
    std::wstring text = ComErrorText(e);
    e->Delete();
    return text;
  } catch (const _com_error& error) {
    return ComErrorText(error);
  } catch (...) {
    return std::wstring(otherFailure);
  }
}
