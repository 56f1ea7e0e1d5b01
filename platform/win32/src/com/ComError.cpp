// _com_error and the functions that raise it.
#include <comdef.h>

#include <cstdio>

#include "com/SystemMessages.h"

// When fAddRef is false, the error takes over a reference that the caller already holds. In either
// case the destructor releases one reference.
_com_error::_com_error(HRESULT hr, IErrorInfo* perrinfo, bool fAddRef) noexcept
    : m_hresult(hr), m_perrinfo(perrinfo) {
  if (m_perrinfo != nullptr && fAddRef) m_perrinfo->AddRef();
}

_com_error::_com_error(const _com_error& that) noexcept
    : m_hresult(that.m_hresult), m_perrinfo(that.m_perrinfo) {
  if (m_perrinfo != nullptr) m_perrinfo->AddRef();
}

_com_error& _com_error::operator=(const _com_error& that) noexcept {
  if (this != &that) {
    // The incoming info is AddRef'd before the current one is released, so assigning from an error
    // that shares the same info object never drops it to zero in between.
    if (that.m_perrinfo != nullptr) that.m_perrinfo->AddRef();
    if (m_perrinfo != nullptr) m_perrinfo->Release();
    m_hresult = that.m_hresult;
    m_perrinfo = that.m_perrinfo;
    // The cached text belongs to the old HRESULT, so it is cleared and rebuilt lazily by
    // ErrorMessage.
    m_message.clear();
  }
  return *this;
}

_com_error::~_com_error() {
  if (m_perrinfo != nullptr) m_perrinfo->Release();
}

// Hands out an extra reference that the caller must release; the result is null when there is no
// error info.
IErrorInfo* _com_error::ErrorInfo() const noexcept {
  if (m_perrinfo != nullptr) m_perrinfo->AddRef();
  return m_perrinfo;
}

namespace {

// Calls the given IErrorInfo getter through a member pointer. A null info or a failed getter gives
// an empty _bstr_t; otherwise the BSTR is attached without a copy, so the _bstr_t frees it.
_bstr_t TextOf(IErrorInfo* info, HRESULT (STDMETHODCALLTYPE IErrorInfo::*getter)(BSTR*)) {
  BSTR text = nullptr;
  if (info == nullptr || FAILED((info->*getter)(&text))) return _bstr_t();
  return _bstr_t(text, false);
}

}  // namespace

_bstr_t _com_error::Description() const {
  return TextOf(m_perrinfo, &IErrorInfo::GetDescription);
}

_bstr_t _com_error::Source() const {
  return TextOf(m_perrinfo, &IErrorInfo::GetSource);
}

_bstr_t _com_error::HelpFile() const {
  return TextOf(m_perrinfo, &IErrorInfo::GetHelpFile);
}

DWORD _com_error::HelpContext() const noexcept {
  DWORD context = 0;
  if (m_perrinfo != nullptr && FAILED(m_perrinfo->GetHelpContext(&context))) context = 0;
  return context;
}

const wchar_t* _com_error::ErrorMessage() const {
  // Built once and cached in m_message, so later calls return the same pointer until this error is
  // assigned over.
  if (m_message.empty()) {
    if (const wchar_t* text = standin::com::SystemMessageText(m_hresult)) {
      m_message = text;
    } else {
      wchar_t buffer[32];
      // With a WCode of 5 the text is "IDispatch error #5". With a WCode of zero, an hr of
      // 0x80004005 gives "Unknown error 0x80004005".
      const WORD wCode = WCode();
      if (wCode != 0) {
        std::swprintf(buffer, 32, L"IDispatch error #%d", static_cast<int>(wCode));
      } else {
        std::swprintf(buffer, 32, L"Unknown error 0x%0lX",
                      static_cast<unsigned long>(static_cast<ULONG>(m_hresult)));
      }
      m_message = buffer;
    }
  }
  return m_message.c_str();
}

void _com_raise_error(HRESULT hr, IErrorInfo* perrinfo) {
  throw _com_error(hr, perrinfo);
}

void _com_issue_error(HRESULT hr) {
  _com_raise_error(hr, nullptr);
}

void _com_issue_errorex(HRESULT hr, IUnknown* punk, REFIID riid) {
  IErrorInfo* perrinfo = nullptr;
  if (punk != nullptr) {
    ISupportErrorInfo* support = nullptr;
    if (SUCCEEDED(punk->QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void**>(&support)))) {
      // Error info is taken only when the object answers exactly S_OK for riid. GetErrorInfo
      // removes the object from the thread, so a later call on that thread finds none.
      if (support->InterfaceSupportsErrorInfo(riid) == S_OK && GetErrorInfo(0, &perrinfo) != S_OK)
        perrinfo = nullptr;
      support->Release();
    }
  }
  _com_raise_error(hr, perrinfo);
}
