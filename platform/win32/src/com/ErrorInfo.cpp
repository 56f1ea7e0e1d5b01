// The error object: CreateErrorInfo makes one, SetErrorInfo leaves it on the calling thread and
// GetErrorInfo takes it from there (once).
#include <oleauto.h>
#include <standin/ComObject.h>

#include <string>

namespace {

// One object implements both the reading interface IErrorInfo and the writing ICreateErrorInfo
// over the same fields, so whatever the Set methods store, the Get methods return.
class ErrorObject final : public standin::ComObject<IErrorInfo, ICreateErrorInfo> {
 public:
  STDMETHODIMP GetGUID(GUID* pGUID) override {
    if (pGUID == nullptr) return E_INVALIDARG;
    *pGUID = m_guid;
    return S_OK;
  }
  STDMETHODIMP GetSource(BSTR* pBstrSource) override { return Give(m_source, pBstrSource); }
  STDMETHODIMP GetDescription(BSTR* pBstrDescription) override {
    return Give(m_description, pBstrDescription);
  }
  STDMETHODIMP GetHelpFile(BSTR* pBstrHelpFile) override { return Give(m_helpFile, pBstrHelpFile); }
  STDMETHODIMP GetHelpContext(DWORD* pdwHelpContext) override {
    if (pdwHelpContext == nullptr) return E_INVALIDARG;
    *pdwHelpContext = m_helpContext;
    return S_OK;
  }

  STDMETHODIMP SetGUID(REFGUID rguid) override {
    m_guid = rguid;
    return S_OK;
  }
  STDMETHODIMP SetSource(LPOLESTR szSource) override { return Take(szSource, m_source); }
  STDMETHODIMP SetDescription(LPOLESTR szDescription) override { return Take(szDescription, m_description); }
  STDMETHODIMP SetHelpFile(LPOLESTR szHelpFile) override { return Take(szHelpFile, m_helpFile); }
  STDMETHODIMP SetHelpContext(DWORD dwHelpContext) override {
    m_helpContext = dwHelpContext;
    return S_OK;
  }

 private:
  // The destructor is private, so outside code cannot delete an instance or put one on the stack.
  ~ErrorObject() = default;

  // Each call returns a fresh BSTR copy for the caller to free. Embedded NULs are kept because the
  // length is passed explicitly.
  static HRESULT Give(const std::wstring& text, BSTR* out) {
    if (out == nullptr) return E_INVALIDARG;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *out == nullptr ? E_OUTOFMEMORY : S_OK;
  }
  static HRESULT Take(LPOLESTR text, std::wstring& into) {
    // A null string is stored as empty text, so a later Get returns an empty BSTR rather than
    // null.
    into = text == nullptr ? L"" : text;
    return S_OK;
  }

  GUID m_guid = GUID_NULL;
  std::wstring m_source;
  std::wstring m_description;
  std::wstring m_helpFile;
  DWORD m_helpContext = 0;
};

// The thread's error object; the holder releases it when the thread ends.
struct ThreadErrorInfo {
  IErrorInfo* info = nullptr;
  // Runs when the thread exits and releases any error object that nobody took from the thread.
  ~ThreadErrorInfo() {
    if (info != nullptr) info->Release();
  }
};
thread_local ThreadErrorInfo t_errorInfo;

}  // namespace

extern "C" HRESULT CreateErrorInfo(ICreateErrorInfo** pperrinfo) {
  if (pperrinfo == nullptr) return E_INVALIDARG;
  *pperrinfo = new ErrorObject();
  return S_OK;
}

extern "C" HRESULT SetErrorInfo(ULONG, IErrorInfo* perrinfo) {
  // AddRef comes before the release of the old object, so setting the same object twice does not
  // free it.
  if (perrinfo != nullptr) perrinfo->AddRef();
  if (t_errorInfo.info != nullptr) t_errorInfo.info->Release();
  t_errorInfo.info = perrinfo;
  return S_OK;
}

extern "C" HRESULT GetErrorInfo(ULONG, IErrorInfo** pperrinfo) {
  if (pperrinfo == nullptr) return E_INVALIDARG;
  *pperrinfo = t_errorInfo.info;
  t_errorInfo.info = nullptr;
  return *pperrinfo == nullptr ? S_FALSE : S_OK;
}
