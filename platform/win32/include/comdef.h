#pragma once
// The compiler's COM error class and smart interface pointer.
//
// _com_error::ErrorMessage() gives the system text of the HRESULT (without the line end the
// system adds), else "IDispatch error #%d" for the codes 0x80040200 to 0x8004FFFF, else
// "Unknown error 0x%0lX".

#include <comutil.h>
#include <objbase.h>

#include <string>
#include <utility>

class _com_error {
 public:
  // Holds perrinfo; with fAddRef false the caller's reference is taken over.
  _com_error(HRESULT hr, IErrorInfo* perrinfo = nullptr, bool fAddRef = false) noexcept;
  _com_error(const _com_error& that) noexcept;
  _com_error& operator=(const _com_error& that) noexcept;
  virtual ~_com_error();

  HRESULT Error() const noexcept { return m_hresult; }
  WORD WCode() const noexcept { return HRESULTToWCode(m_hresult); }
  // The error object, AddRef'd for the caller; null when there is none.
  IErrorInfo* ErrorInfo() const noexcept;

  // Texts of the error object (empty without one).
  _bstr_t Description() const;
  _bstr_t Source() const;
  _bstr_t HelpFile() const;
  DWORD HelpContext() const noexcept;

  const wchar_t* ErrorMessage() const;

  static HRESULT WCodeToHRESULT(WORD wCode) noexcept {
    return wCode >= 0xFE00 ? (HRESULT)0x80040200 : (HRESULT)(0x80040200 + wCode);
  }
  static WORD HRESULTToWCode(HRESULT hr) noexcept {
    return ((ULONG)hr >= 0x80040200 && (ULONG)hr <= 0x8004FFFF) ? (WORD)((ULONG)hr - 0x80040200) : 0;
  }

 private:
  HRESULT m_hresult;
  IErrorInfo* m_perrinfo;
  mutable std::wstring m_message;
};

// Raises _com_error for hr; the "ex" form takes the thread's error object when the object says
// (ISupportErrorInfo) that it sets one for riid.
[[noreturn]] void _com_issue_errorex(HRESULT hr, IUnknown* punk, REFIID riid);
[[noreturn]] void _com_raise_error(HRESULT hr, IErrorInfo* perrinfo = nullptr);

// The interface type of a smart pointer with its id, as __uuidof would give it.
template <class Interface, const IID* piid>
struct _com_IIID {
  typedef Interface Interface_t;
  static const IID& GetIID() noexcept { return *piid; }
};

// A counted interface pointer. Construction from another smart pointer or from a VARIANT queries
// for this interface; a failed query leaves it null.
template <class IIID>
class _com_ptr_t {
 public:
  typedef typename IIID::Interface_t Interface;

  _com_ptr_t() noexcept = default;
  _com_ptr_t(std::nullptr_t) noexcept {}
  _com_ptr_t(Interface* p) noexcept : m_p(p) { AddRefIfAny(); }
  _com_ptr_t(Interface* p, bool fAddRef) noexcept : m_p(p) {
    if (fAddRef) AddRefIfAny();
  }
  _com_ptr_t(const _com_ptr_t& that) noexcept : m_p(that.m_p) { AddRefIfAny(); }
  _com_ptr_t(_com_ptr_t&& that) noexcept : m_p(std::exchange(that.m_p, nullptr)) {}
  template <class OtherIIID>
  _com_ptr_t(const _com_ptr_t<OtherIIID>& that) {
    QueryFrom(that.GetInterfacePtr());
  }
  _com_ptr_t(const _variant_t& var) {
    if (V_VT(&var) == VT_DISPATCH) QueryFrom(V_DISPATCH(&var));
    if (V_VT(&var) == VT_UNKNOWN) QueryFrom(V_UNKNOWN(&var));
  }
  // Creates an object of the class and keeps this interface of it; a failure raises _com_error.
  explicit _com_ptr_t(REFCLSID clsid, IUnknown* pOuter = nullptr, DWORD dwClsContext = CLSCTX_ALL) {
    HRESULT hr = CreateInstance(clsid, pOuter, dwClsContext);
    if (FAILED(hr)) _com_issue_error(hr);
  }
  ~_com_ptr_t() { Release(); }

  _com_ptr_t& operator=(_com_ptr_t that) noexcept {
    std::swap(m_p, that.m_p);
    return *this;
  }
  _com_ptr_t& operator=(Interface* p) noexcept { return *this = _com_ptr_t(p); }

  HRESULT CreateInstance(REFCLSID clsid, IUnknown* pOuter = nullptr,
                         DWORD dwClsContext = CLSCTX_ALL) noexcept {
    Release();
    return CoCreateInstance(clsid, pOuter, dwClsContext, GetIID(), reinterpret_cast<void**>(&m_p));
  }
  HRESULT CreateInstance(LPCWSTR progId, IUnknown* pOuter = nullptr,
                         DWORD dwClsContext = CLSCTX_ALL) noexcept {
    if (progId == nullptr) return E_INVALIDARG;
    CLSID clsid;
    HRESULT hr = CLSIDFromString(progId, &clsid);  // a class id in braces or a ProgID
    if (FAILED(hr)) return hr;
    return CreateInstance(clsid, pOuter, dwClsContext);
  }

  template <class Other>
  HRESULT QueryInterface(REFIID riid, Other** pp) const noexcept {
    if (m_p == nullptr) return E_POINTER;
    return m_p->QueryInterface(riid, reinterpret_cast<void**>(pp));
  }

  void Attach(Interface* p) noexcept {
    Release();
    m_p = p;
  }
  void Attach(Interface* p, bool fAddRef) noexcept {
    Release();
    m_p = p;
    if (fAddRef) AddRefIfAny();
  }
  Interface* Detach() noexcept { return std::exchange(m_p, nullptr); }
  void Release() noexcept {
    if (m_p != nullptr) std::exchange(m_p, nullptr)->Release();
  }
  void AddRef() {
    if (m_p == nullptr) _com_issue_error(E_POINTER);
    m_p->AddRef();
  }
  Interface* GetInterfacePtr() const noexcept { return m_p; }
  Interface*& GetInterfacePtr() noexcept { return m_p; }

  Interface* operator->() const {
    if (m_p == nullptr) _com_issue_error(E_POINTER);
    return m_p;
  }
  Interface& operator*() const {
    if (m_p == nullptr) _com_issue_error(E_POINTER);
    return *m_p;
  }
  // For an [out] argument: releases the current interface first.
  Interface** operator&() noexcept {
    Release();
    return &m_p;
  }
  operator Interface*() const noexcept { return m_p; }
  explicit operator bool() const noexcept { return m_p != nullptr; }
  bool operator!() const noexcept { return m_p == nullptr; }

  static const IID& GetIID() noexcept { return IIID::GetIID(); }

 private:
  void AddRefIfAny() noexcept {
    if (m_p != nullptr) m_p->AddRef();
  }
  void QueryFrom(IUnknown* p) noexcept {
    if (p != nullptr && FAILED(p->QueryInterface(GetIID(), reinterpret_cast<void**>(&m_p)))) m_p = nullptr;
  }

  Interface* m_p = nullptr;
};

#define _COM_SMARTPTR_TYPEDEF(Interface, IID) typedef _com_ptr_t<_com_IIID<Interface, &IID>> Interface##Ptr

_COM_SMARTPTR_TYPEDEF(IUnknown, __uuidof(IUnknown));
_COM_SMARTPTR_TYPEDEF(IDispatch, __uuidof(IDispatch));
_COM_SMARTPTR_TYPEDEF(IErrorInfo, __uuidof(IErrorInfo));
_COM_SMARTPTR_TYPEDEF(ISupportErrorInfo, __uuidof(ISupportErrorInfo));
