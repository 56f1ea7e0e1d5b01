#pragma once
// The automation runtime: BSTR allocation, VARIANT handling and conversion, one-dimensional
// SAFEARRAYs, the running-object table and the per-thread error object.

#include <oaidl.h>

// BSTR: a length-prefixed, NUL-terminated allocation. SysStringLen gives the length in
// characters (embedded NULs count); a null BSTR is the empty string.
extern "C" BSTR SysAllocString(const OLECHAR* psz);
extern "C" BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui);
extern "C" void SysFreeString(BSTR bstrString);
extern "C" UINT SysStringLen(BSTR pbstr);
extern "C" UINT SysStringByteLen(BSTR bstr);

// VARIANT. VariantChangeType converts between numbers (round half to even, DISP_E_OVERFLOW out of
// range), texts (read and written as English (United States) writes them), booleans (-1 and 0),
// dates and currency; an object converts through its default value (DISPID_VALUE). Anything else,
// VT_NULL and VT_ERROR included, gives DISP_E_TYPEMISMATCH and leaves the destination as it was.
extern "C" void VariantInit(VARIANTARG* pvarg);
extern "C" HRESULT VariantClear(VARIANTARG* pvarg);
extern "C" HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc);
extern "C" HRESULT VariantCopyInd(VARIANT* pvarDest, const VARIANTARG* pvargSrc);
extern "C" HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags,
                                     VARTYPE vt);
extern "C" HRESULT VarBstrFromDate(DATE dateIn, LCID lcid, ULONG dwFlags, BSTR* pbstrOut);

#define VARIANT_NOVALUEPROP 0x01
#define VARIANT_ALPHABOOL 0x02
#define VARIANT_NOUSEROVERRIDE 0x04
#define VARIANT_LOCALBOOL 0x10

#define LOCALE_SYSTEM_DEFAULT ((LCID)0x0800)
#define LOCALE_USER_DEFAULT ((LCID)0x0400)

// SAFEARRAY: one dimension (SafeArrayCreate of more gives null).
extern "C" SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* rgsabound);
extern "C" SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements);
extern "C" HRESULT SafeArrayDestroy(SAFEARRAY* psa);
extern "C" HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut);
extern "C" UINT SafeArrayGetDim(SAFEARRAY* psa);
extern "C" UINT SafeArrayGetElemsize(SAFEARRAY* psa);
extern "C" HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt);
extern "C" HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound);
extern "C" HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound);
extern "C" HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv);
extern "C" HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv);
extern "C" HRESULT SafeArrayLock(SAFEARRAY* psa);
extern "C" HRESULT SafeArrayUnlock(SAFEARRAY* psa);
extern "C" HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData);
extern "C" HRESULT SafeArrayUnaccessData(SAFEARRAY* psa);

// Running-object table: a server announces its running object under its class id; clients
// find it with GetActiveObject (MK_E_UNAVAILABLE when none is registered).
#define ACTIVEOBJECT_STRONG 0x0
#define ACTIVEOBJECT_WEAK 0x1
extern "C" HRESULT RegisterActiveObject(IUnknown* punk, REFCLSID rclsid, DWORD dwFlags, DWORD* pdwRegister);
extern "C" HRESULT RevokeActiveObject(DWORD dwRegister, void* pvReserved);
extern "C" HRESULT GetActiveObject(REFCLSID rclsid, void* pvReserved, IUnknown** ppunk);

// The error object of the calling thread, set by a server that fails a call and taken (once)
// by the client that sees the failure.
extern "C" HRESULT SetErrorInfo(ULONG dwReserved, IErrorInfo* perrinfo);
extern "C" HRESULT GetErrorInfo(ULONG dwReserved, IErrorInfo** pperrinfo);
extern "C" HRESULT CreateErrorInfo(ICreateErrorInfo** pperrinfo);

#define V_VT(X) ((X)->vt)
#define V_ISBYREF(X) (V_VT(X) & VT_BYREF)
#define V_ISARRAY(X) (V_VT(X) & VT_ARRAY)
#define V_UNION(X, Y) ((X)->Y)
#define V_I1(X) V_UNION(X, cVal)
#define V_UI1(X) V_UNION(X, bVal)
#define V_I2(X) V_UNION(X, iVal)
#define V_UI2(X) V_UNION(X, uiVal)
#define V_I4(X) V_UNION(X, lVal)
#define V_UI4(X) V_UNION(X, ulVal)
#define V_I8(X) V_UNION(X, llVal)
#define V_UI8(X) V_UNION(X, ullVal)
#define V_INT(X) V_UNION(X, intVal)
#define V_UINT(X) V_UNION(X, uintVal)
#define V_R4(X) V_UNION(X, fltVal)
#define V_R8(X) V_UNION(X, dblVal)
#define V_CY(X) V_UNION(X, cyVal)
#define V_DATE(X) V_UNION(X, date)
#define V_BSTR(X) V_UNION(X, bstrVal)
#define V_DISPATCH(X) V_UNION(X, pdispVal)
#define V_UNKNOWN(X) V_UNION(X, punkVal)
#define V_ERROR(X) V_UNION(X, scode)
#define V_BOOL(X) V_UNION(X, boolVal)
#define V_ARRAY(X) V_UNION(X, parray)
#define V_BYREF(X) V_UNION(X, byref)
#define V_DECIMAL(X) V_UNION(X, decVal)
#define V_VARIANTREF(X) V_UNION(X, pvarVal)
#define V_I4REF(X) V_UNION(X, plVal)
#define V_BSTRREF(X) V_UNION(X, pbstrVal)
#define V_BOOLREF(X) V_UNION(X, pboolVal)
#define V_R8REF(X) V_UNION(X, pdblVal)
#define V_DISPATCHREF(X) V_UNION(X, ppdispVal)

// Type libraries. A module's type library is its resource "TYPELIB" 1, a text of one line per
// entry: "library NAME {LIBID} MAJOR.MINOR "help"", "interface NAME {IID} dual "help"" and
// "coclass NAME {CLSID} DEFAULTINTERFACE "help"". Registering one writes what Windows writes:
// HKEY_CLASSES_ROOT\TypeLib\{LIBID}\MAJOR.MINOR with its help string, FLAGS, HELPDIR and
// 0\win64 = the file, and for each interface HKEY_CLASSES_ROOT\Interface\{IID} with its
// marshaller and library.
enum SYSKIND { SYS_WIN16 = 0, SYS_WIN32 = 1, SYS_MAC = 2, SYS_WIN64 = 3 };
enum REGKIND { REGKIND_DEFAULT = 0, REGKIND_REGISTER = 1, REGKIND_NONE = 2 };

struct TLIBATTR {
  GUID guid;
  LCID lcid;
  SYSKIND syskind;
  WORD wMajorVerNum;
  WORD wMinorVerNum;
  WORD wLibFlags;
};

inline constexpr IID IID_ITypeLib = {0x00020402, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// The members of ITypeLib that describe the library itself.
struct ITypeLib : IUnknown {
  STDMETHOD_(UINT, GetTypeInfoCount)() PURE;
  STDMETHOD(GetLibAttr)(TLIBATTR** ppTLibAttr) PURE;
  // index -1 documents the library; 0 and up its types in order.
  STDMETHOD(GetDocumentation)
  (INT index, BSTR* pBstrName, BSTR* pBstrDocString, DWORD* pdwHelpContext, BSTR* pBstrHelpFile) PURE;
  STDMETHOD_(void, ReleaseTLibAttr)(TLIBATTR* pTLibAttr) PURE;

 protected:
  ~ITypeLib() = default;
};
STANDIN_INTERFACE_ID(ITypeLib, IID_ITypeLib);

extern "C" HRESULT LoadTypeLibEx(LPCOLESTR szFile, REGKIND regkind, ITypeLib** pptlib);
extern "C" HRESULT RegisterTypeLib(ITypeLib* ptlib, LPCOLESTR szFullPath, LPCOLESTR szHelpDir);
extern "C" HRESULT UnRegisterTypeLib(REFGUID libID, WORD wVerMajor, WORD wVerMinor, LCID lcid,
                                     SYSKIND syskind);
