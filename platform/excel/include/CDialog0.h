/*
 * Opens one of Excel's built-in dialog boxes, taken from CDialogs::get_Item, and reports how the
 * user closed it. Its single method forwards thirty arguments to Excel's Show method, and its only
 * state is the interface pointer it holds.
 */
#pragma once
// Excel's built-in Dialog (named apart from the class library's dialog class).
// A wrapper in the form the class wizard generates from Excel's type library: each member calls
// Excel through IDispatch by its dispatch id.

#include <afxdisp.h>

#include <string>

class CDialog0 : public COleDispatchDriver {
 public:
  CDialog0() = default;
  CDialog0(LPDISPATCH pDispatch) : COleDispatchDriver(pDispatch) {}
  CDialog0(const CDialog0& dispatchSrc) : COleDispatchDriver(dispatchSrc) {}
  CDialog0& operator=(const CDialog0& dispatchSrc) {
    COleDispatchDriver::operator=(dispatchSrc);
    return *this;
  }

  // This signature requires all thirty arguments. To leave one out, the caller passes a VARIANT of
  // type VT_ERROR with scode DISP_E_PARAMNOTFOUND, the COM marker for a missing optional argument.
  // The result is TRUE when the user confirms the dialog and FALSE when it is cancelled.
  BOOL Show(VARIANT& Arg1, VARIANT& Arg2, VARIANT& Arg3, VARIANT& Arg4, VARIANT& Arg5, VARIANT& Arg6,
            VARIANT& Arg7, VARIANT& Arg8, VARIANT& Arg9, VARIANT& Arg10, VARIANT& Arg11, VARIANT& Arg12,
            VARIANT& Arg13, VARIANT& Arg14, VARIANT& Arg15, VARIANT& Arg16, VARIANT& Arg17, VARIANT& Arg18,
            VARIANT& Arg19, VARIANT& Arg20, VARIANT& Arg21, VARIANT& Arg22, VARIANT& Arg23, VARIANT& Arg24,
            VARIANT& Arg25, VARIANT& Arg26, VARIANT& Arg27, VARIANT& Arg28, VARIANT& Arg29, VARIANT& Arg30) {
    BOOL result = FALSE;
    // The type string is thirty one-byte VTS_VARIANT codes joined at compile time. Their count
    // must match the thirty pointers that follow, because InvokeHelper reads one variadic argument
    // for each code.
    InvokeHelper(0x1f0, DISPATCH_METHOD, VT_BOOL, &result,
                 reinterpret_cast<const BYTE*>(
                     VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT
                         VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT
                             VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT
                                 VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT
                                     VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT),
                 &Arg1, &Arg2, &Arg3, &Arg4, &Arg5, &Arg6, &Arg7, &Arg8, &Arg9, &Arg10, &Arg11, &Arg12,
                 &Arg13, &Arg14, &Arg15, &Arg16, &Arg17, &Arg18, &Arg19, &Arg20, &Arg21, &Arg22, &Arg23,
                 &Arg24, &Arg25, &Arg26, &Arg27, &Arg28, &Arg29, &Arg30);
    return result;
  }
};
