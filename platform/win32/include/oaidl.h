/*
 * The automation vocabulary: a VARIANT is a tagged union whose vt field selects the live member of
 * its inner union. BSTR, CY, DECIMAL and SAFEARRAY are the value kinds it carries, either directly
 * or by pointer. A call through IDispatch takes its arguments as VARIANTs packed in DISPPARAMS,
 * returns its result in another VARIANT and reports a failure in an EXCEPINFO. The error-info
 * interfaces carry the same description through the thread's error object instead. Every interface
 * here has a protected destructor, so its objects end only through IUnknown's Release and never
 * through delete on an interface pointer.
 */
#pragma once
// Automation types: BSTR, VARIANT, SAFEARRAY, CY, DECIMAL, DISPPARAMS, EXCEPINFO and the
// automation interfaces IDispatch, IErrorInfo, ICreateErrorInfo and ISupportErrorInfo.
// The field names are the platform's own; OLECHAR is WCHAR (32 bits here).

#include <unknwn.h>

typedef WCHAR OLECHAR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;
// A BSTR points at the first character, just after the length prefix, so it reads as an OLECHAR
// string, but only the Sys* functions may allocate or free it.
typedef OLECHAR* BSTR;
typedef BSTR* LPBSTR;
typedef unsigned short VARTYPE;
typedef short VARIANT_BOOL;
typedef double DATE;
typedef LONG SCODE;
typedef LONG DISPID;
typedef DISPID MEMBERID;

// True is all bits set (-1), not 1, so test a VARIANT_BOOL against VARIANT_FALSE instead of
// comparing it with 1.
#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

// Currency: a 64-bit integer holding the amount times 10,000.
union CY {
  struct {
    ULONG Lo;
    LONG Hi;
  };
  LONGLONG int64;
};

// A 96-bit integer with a sign and a power-of-ten scale (0 to 28).
struct DECIMAL {
  // The value is the 96-bit integer Hi32:Lo64 divided by ten to the power of scale, negated when
  // sign is DECIMAL_NEG; for example, -1.25 is Lo64 125, Hi32 0, scale 2 and sign 0x80.
  USHORT wReserved;
  BYTE scale;
  BYTE sign;
  ULONG Hi32;
  ULONGLONG Lo64;
};
#define DECIMAL_NEG ((BYTE)0x80)

enum VARENUM : unsigned short {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_CY = 6,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_DECIMAL = 14,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  // The high bits are flags combined with a base type: VT_BYREF | VT_I4 is 0x4003, read through
  // plVal, and VT_ARRAY | VT_BSTR is 0x2008, held in parray; masking with VT_TYPEMASK gives the
  // base back, since 0x4003 & 0x0fff is 3.
  VT_VECTOR = 0x1000,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
  VT_TYPEMASK = 0x0fff,
};

struct SAFEARRAYBOUND {
  // Indices run from lLbound to lLbound + cElements - 1, so lLbound 1 with cElements 3 gives
  // indices 1, 2 and 3.
  ULONG cElements;
  LONG lLbound;
};

// Only one-dimensional arrays are made by this runtime; rgsabound holds that one bound.
struct SAFEARRAY {
  USHORT cDims;
  USHORT fFeatures;
  ULONG cbElements;
  ULONG cLocks;
  PVOID pvData;
  SAFEARRAYBOUND rgsabound[1];
};
typedef SAFEARRAY* LPSAFEARRAY;

#define FADF_AUTO 0x0001
#define FADF_STATIC 0x0002
#define FADF_EMBEDDED 0x0004
#define FADF_FIXEDSIZE 0x0010
#define FADF_HAVEVARTYPE 0x0080
#define FADF_BSTR 0x0100
#define FADF_UNKNOWN 0x0200
#define FADF_DISPATCH 0x0400
#define FADF_VARIANT 0x0800

struct IDispatch;
struct VARIANT;

struct VARIANT {
  union {
    struct {
      VARTYPE vt;
      WORD wReserved1;
      WORD wReserved2;
      WORD wReserved3;
      union {
        LONGLONG llVal;
        LONG lVal;
        BYTE bVal;
        SHORT iVal;
        FLOAT fltVal;
        DOUBLE dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        CY cyVal;
        DATE date;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        SAFEARRAY* parray;
        BYTE* pbVal;
        SHORT* piVal;
        LONG* plVal;
        LONGLONG* pllVal;
        FLOAT* pfltVal;
        DOUBLE* pdblVal;
        VARIANT_BOOL* pboolVal;
        SCODE* pscode;
        CY* pcyVal;
        DATE* pdate;
        BSTR* pbstrVal;
        IUnknown** ppunkVal;
        IDispatch** ppdispVal;
        SAFEARRAY** pparray;
        VARIANT* pvarVal;
        PVOID byref;
        CHAR cVal;
        USHORT uiVal;
        ULONG ulVal;
        ULONGLONG ullVal;
        INT intVal;
        UINT uintVal;
        DECIMAL* pdecVal;
        CHAR* pcVal;
        USHORT* puiVal;
        ULONG* pulVal;
        ULONGLONG* pullVal;
        INT* pintVal;
        UINT* puintVal;
      };
    };
    // DECIMAL is 16 bytes and its wReserved lies where vt lies, so storing a whole DECIMAL into
    // decVal overwrites vt, which must be set afterwards.
    DECIMAL decVal;
  };
};
typedef VARIANT VARIANTARG;
typedef VARIANT* LPVARIANT;
typedef VARIANT* LPVARIANTARG;

struct DISPPARAMS {
  // By the automation convention, rgvarg holds the arguments last first, and the first cNamedArgs
  // of them are the named ones whose DISPIDs sit in rgdispidNamedArgs; a property put passes one
  // named argument, DISPID_PROPERTYPUT.
  VARIANTARG* rgvarg;
  DISPID* rgdispidNamedArgs;
  UINT cArgs;
  UINT cNamedArgs;
};

// Either wCode or scode carries the error; the BSTRs belong to the receiver, which frees them with
// SysFreeString.
struct EXCEPINFO {
  WORD wCode;
  WORD wReserved;
  BSTR bstrSource;
  BSTR bstrDescription;
  BSTR bstrHelpFile;
  DWORD dwHelpContext;
  PVOID pvReserved;
  HRESULT(STDMETHODCALLTYPE* pfnDeferredFillIn)(EXCEPINFO*);
  SCODE scode;
};
typedef EXCEPINFO* LPEXCEPINFO;

#define DISPID_UNKNOWN (-1)
#define DISPID_VALUE (0)
#define DISPID_PROPERTYPUT (-3)
#define DISPID_NEWENUM (-4)

// These are bits: a caller unsure whether a name is a method or a property passes DISPATCH_METHOD
// | DISPATCH_PROPERTYGET, which is 3.
#define DISPATCH_METHOD 0x1
#define DISPATCH_PROPERTYGET 0x2
#define DISPATCH_PROPERTYPUT 0x4
#define DISPATCH_PROPERTYPUTREF 0x8

inline constexpr IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_ITypeInfo = {0x00020401, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IErrorInfo = {
    0x1CF2B120, 0x547D, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};
inline constexpr IID IID_ICreateErrorInfo = {
    0x22F03340, 0x547D, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};
inline constexpr IID IID_ISupportErrorInfo = {
    0xDF0B3D60, 0x548F, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};

// Type information is not offered by the objects of this system: GetTypeInfoCount gives 0, so no
// member of ITypeInfo beyond IUnknown is ever called.
struct ITypeInfo : IUnknown {
 protected:
  ~ITypeInfo() = default;
};
STANDIN_INTERFACE_ID(ITypeInfo, IID_ITypeInfo);

struct IDispatch : IUnknown {
  STDMETHOD(GetTypeInfoCount)(UINT* pctinfo) PURE;
  STDMETHOD(GetTypeInfo)(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) PURE;
  // A client looks names up once with GetIDsOfNames and then passes the DISPIDs it got to Invoke.
  STDMETHOD(GetIDsOfNames)(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) PURE;
  STDMETHOD(Invoke)
  (DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams, VARIANT* pVarResult,
   EXCEPINFO* pExcepInfo, UINT* puArgErr) PURE;

 protected:
  ~IDispatch() = default;
};
typedef IDispatch* LPDISPATCH;
STANDIN_INTERFACE_ID(IDispatch, IID_IDispatch);

struct IErrorInfo : IUnknown {
  STDMETHOD(GetGUID)(GUID* pGUID) PURE;
  STDMETHOD(GetSource)(BSTR* pBstrSource) PURE;
  STDMETHOD(GetDescription)(BSTR* pBstrDescription) PURE;
  STDMETHOD(GetHelpFile)(BSTR* pBstrHelpFile) PURE;
  STDMETHOD(GetHelpContext)(DWORD* pdwHelpContext) PURE;

 protected:
  ~IErrorInfo() = default;
};
STANDIN_INTERFACE_ID(IErrorInfo, IID_IErrorInfo);

struct ICreateErrorInfo : IUnknown {
  // A server fills an error object in through these setters, queries it for IErrorInfo and passes
  // that to SetErrorInfo before failing the call.
  STDMETHOD(SetGUID)(REFGUID rguid) PURE;
  STDMETHOD(SetSource)(LPOLESTR szSource) PURE;
  STDMETHOD(SetDescription)(LPOLESTR szDescription) PURE;
  STDMETHOD(SetHelpFile)(LPOLESTR szHelpFile) PURE;
  STDMETHOD(SetHelpContext)(DWORD dwHelpContext) PURE;

 protected:
  ~ICreateErrorInfo() = default;
};
STANDIN_INTERFACE_ID(ICreateErrorInfo, IID_ICreateErrorInfo);

struct ISupportErrorInfo : IUnknown {
  STDMETHOD(InterfaceSupportsErrorInfo)(REFIID riid) PURE;

 protected:
  ~ISupportErrorInfo() = default;
};
STANDIN_INTERFACE_ID(ISupportErrorInfo, IID_ISupportErrorInfo);
