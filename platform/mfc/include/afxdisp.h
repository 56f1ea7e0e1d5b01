#pragma once
// The class library's automation client: COleDispatchDriver, which holds an IDispatch and calls
// it by dispatch id, and the OLE exceptions it throws (as heap pointers, released with Delete()).
//
// Types of InvokeHelper's arguments, named by the VTS_* byte strings, as passed in the variable
// argument list:
//   VTS_I2 short (promoted to int), VTS_I4 LONG, VTS_R4 float (promoted to double), VTS_R8 double,
//   VTS_CY const CY*, VTS_DATE DATE, VTS_BSTR const wchar_t*, VTS_DISPATCH IDispatch*, VTS_SCODE
//   SCODE, VTS_BOOL BOOL, VTS_VARIANT const VARIANT*, VTS_UNKNOWN IUnknown*, VTS_I1 char,
//   VTS_UI1 BYTE, VTS_UI2 USHORT, VTS_UI4 ULONG, VTS_I8 LONGLONG, VTS_UI8 ULONGLONG; and the
//   by-reference forms VTS_PI2 short*, VTS_PI4 LONG*, VTS_PR8 double*, VTS_PBSTR BSTR*,
//   VTS_PBOOL VARIANT_BOOL*, VTS_PVARIANT VARIANT*, VTS_PDISPATCH IDispatch**.
// Results, by vtRet, written through pvRet:
//   VT_EMPTY nothing, VT_I2 short*, VT_I4 LONG*, VT_R4 float*, VT_R8 double*, VT_DATE DATE*,
//   VT_CY CY*, VT_BOOL BOOL*, VT_ERROR SCODE*, VT_BSTR std::wstring* (the text; the library's
//   string class is std::wstring here), VT_DISPATCH IDispatch** and VT_UNKNOWN IUnknown**
//   (AddRef'd for the caller), VT_VARIANT VARIANT* (the caller clears it).

#include <afx.h>
#include <ole2.h>

#include <cstdarg>
#include <string>

#define VTS_NONE ""
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_R4 "\x04"
#define VTS_R8 "\x05"
#define VTS_CY "\x06"
#define VTS_DATE "\x07"
#define VTS_WBSTR "\x08"
#define VTS_BSTR VTS_WBSTR
#define VTS_DISPATCH "\x09"
#define VTS_SCODE "\x0A"
#define VTS_BOOL "\x0B"
#define VTS_VARIANT "\x0C"
#define VTS_UNKNOWN "\x0D"
#define VTS_I1 "\x10"
#define VTS_UI1 "\x11"
#define VTS_UI2 "\x12"
#define VTS_UI4 "\x13"
#define VTS_I8 "\x14"
#define VTS_UI8 "\x15"
// A by-reference type is its base type with 0x40 set.
#define VTS_PI2 "\x42"
#define VTS_PI4 "\x43"
#define VTS_PR8 "\x45"
#define VTS_PBSTR "\x48"
#define VTS_PDISPATCH "\x49"
#define VTS_PBOOL "\x4B"
#define VTS_PVARIANT "\x4C"

class COleException : public CException {
 public:
  explicit COleException(SCODE sc = S_OK) : m_sc(sc) {}

  // The system text of m_sc.
  BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

  // The error code an exception stands for: m_sc of an OLE exception, m_scError of a dispatch
  // exception, E_OUTOFMEMORY for a memory exception, E_UNEXPECTED for any other.
  static SCODE Process(const CException* pAnyException);

  SCODE m_sc;
};

class COleDispatchException : public CException {
 public:
  // m_scError is the failure code that wCode stands for (0x80040200 + wCode), E_UNEXPECTED without
  // one, so that the exception never reads as a success.
  COleDispatchException(const std::wstring& description, UINT nHelpID, WORD wCode);

  // The description the server gave.
  BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

  WORD m_wCode;
  SCODE m_scError;
  std::wstring m_strDescription;
  std::wstring m_strSource;
  std::wstring m_strHelpFile;
  DWORD m_dwHelpContext;
};

[[noreturn]] void AfxThrowOleException(SCODE sc);
[[noreturn]] void AfxThrowOleDispatchException(WORD wCode, const std::wstring& description,
                                               UINT nDescriptionID = 0);

class COleDispatchDriver {
 public:
  COleDispatchDriver() = default;
  COleDispatchDriver(LPDISPATCH lpDispatch, BOOL bAutoRelease = TRUE)
      : m_lpDispatch(lpDispatch), m_bAutoRelease(bAutoRelease) {}
  // A copy holds its own reference to the same object.
  COleDispatchDriver(const COleDispatchDriver& dispatchSrc);
  const COleDispatchDriver& operator=(const COleDispatchDriver& dispatchSrc);
  ~COleDispatchDriver() { ReleaseDispatch(); }

  // Creates the object through CoCreateInstance and keeps its IDispatch. On failure returns FALSE
  // with the error code in pError->m_sc.
  BOOL CreateDispatch(REFCLSID clsid, COleException* pError = nullptr);
  BOOL CreateDispatch(LPCWSTR lpszProgID, COleException* pError = nullptr);

  void AttachDispatch(LPDISPATCH lpDispatch, BOOL bAutoRelease = TRUE);
  LPDISPATCH DetachDispatch();
  void ReleaseDispatch();

  // Calls the member. A failed call throws COleDispatchException for DISP_E_EXCEPTION (with the
  // server's code and description) and COleException for any other failure, including a call
  // without an object (E_POINTER) and a result that cannot be converted to vtRet.
  void InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...);
  void InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo,
                     va_list argList);
  // A property put takes one argument of type vtProp (by reference for an object).
  void SetProperty(DISPID dwDispID, VARTYPE vtProp, ...);
  void GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const;

  operator LPDISPATCH() const { return m_lpDispatch; }

  LPDISPATCH m_lpDispatch = nullptr;
  BOOL m_bAutoRelease = TRUE;
};
