#pragma once
// The root COM interfaces: IUnknown and IClassFactory, their interface ids, and the
// compile-time interface-id lookup that the compiler's __uuidof gives on Windows.

#include <windef.h>
#include <winerror.h>

#ifndef STDMETHOD
#define STDMETHOD(method) virtual HRESULT STDMETHODCALLTYPE method
#define STDMETHOD_(type, method) virtual type STDMETHODCALLTYPE method
#define STDMETHODIMP HRESULT STDMETHODCALLTYPE
#define STDMETHODIMP_(type) type STDMETHODCALLTYPE
#define PURE = 0
#endif

typedef GUID* LPGUID;
typedef IID* LPIID;
typedef CLSID* LPCLSID;

namespace standin {

// One specialisation per interface holds its id; the primary template is left undefined so
// asking for the id of a type that has none fails to compile.
template <class Interface>
struct InterfaceId;

}  // namespace standin

// Binds an interface type to its id so that __uuidof(Interface) works for it. Used at global scope
// right after the interface is declared.
#define STANDIN_INTERFACE_ID(Interface, iid) \
  namespace standin {                        \
  template <>                                \
  struct InterfaceId<Interface> {            \
    static constexpr GUID value = iid;       \
  };                                         \
  }                                          \
  static_assert(true, "require a trailing semicolon")

#define __uuidof(Interface) (::standin::InterfaceId<Interface>::value)

inline constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
#define IID_NULL GUID_NULL
#define CLSID_NULL GUID_NULL

inline constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

struct IUnknown {
  STDMETHOD(QueryInterface)(REFIID riid, void** ppvObject) PURE;
  STDMETHOD_(ULONG, AddRef)() PURE;
  STDMETHOD_(ULONG, Release)() PURE;

 protected:
  ~IUnknown() = default;
};
typedef IUnknown* LPUNKNOWN;
STANDIN_INTERFACE_ID(IUnknown, IID_IUnknown);

struct IClassFactory : IUnknown {
  STDMETHOD(CreateInstance)(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) PURE;
  STDMETHOD(LockServer)(BOOL fLock) PURE;

 protected:
  ~IClassFactory() = default;
};
typedef IClassFactory* LPCLASSFACTORY;
STANDIN_INTERFACE_ID(IClassFactory, IID_IClassFactory);
