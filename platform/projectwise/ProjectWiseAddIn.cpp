// "TessarinePW.Connect": the COM add-in of the ProjectWise component. Connected by Excel, it sets
// its COMAddIn's Object to itself; callers ask that Object for the component's own interface and
// call it by dispatch id: 1 open a document, 2 query the active workbook's document, 3 a
// document action, 4 the active workbook's document path, 5 the hand-over of a document text.

#include <msaddndr.h>
#include <mso.h>
#include <ole2.h>
#include <standin/ClassFactory.h>
#include <standin/ComObject.h>
#include <standin/Transcript.h>

#include <string>

#include "ProjectWiseServer.h"

namespace {

constexpr CLSID kComponentClsid = {
    0x9F4B7E06, 0x2D85, 0x4A1C, {0x8B, 0x3F, 0xE0, 0x7C, 0x62, 0xA9, 0x5D, 0x14}};
// OtherInterface answers this id and IID_IDispatch with the object itself, so a caller reaches
// Invoke through either.
constexpr IID kComponentInterface = {
    0xD5A17C3E, 0x92B0, 0x4E6F, {0x8C, 0x41, 0x7B, 0x2E, 0x09, 0xF6, 0xA3, 0xD8}};
// The statuses QueryDocument returns; 0 means the active workbook's document was found.
constexpr LONG kNotOnDatasource = 50000;
constexpr LONG kNotLoggedIn = 50001;
constexpr LONG kDatasourceOffline = 50002;

void Log(const std::wstring& text) {
  standin::TranscriptWrite(L"ProjectWise", text);
}

// A call on Excel's object by dispatch id with positional arguments (last first).
HRESULT CallExcel(IDispatch* object, DISPID id, WORD flags, VARIANT* args, UINT count, VARIANT* result) {
  // A null object, as before OnConnection or after OnDisconnection, fails with E_POINTER instead
  // of being called.
  if (!object) return E_POINTER;
  DISPPARAMS params{args, nullptr, count, 0};
  return object->Invoke(id, IID_NULL, 0, flags, &params, result, nullptr, nullptr);
}

std::wstring ArgText(const VARIANT& v) {
  // A by-reference variant is read through to the variant it points at; anything but a non-null
  // string gives an empty text.
  const VARIANT& d = v.vt == (VT_VARIANT | VT_BYREF) ? *v.pvarVal : v;
  return d.vt == VT_BSTR && d.bstrVal ? std::wstring(d.bstrVal) : std::wstring();
}

class Component : public standin::ComObject<_IDTExtensibility2> {
 public:
  STDMETHODIMP GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                      UINT*) override {
    // COM passes arguments last first, so arg(i) maps the i-th declared argument to rgvarg[count -
    // 1 - i]: with three arguments, arg(0) is rgvarg[2] and arg(2) is rgvarg[0]. Each case that
    // calls arg checks count first, and count is 0 when params is null.
    UINT count = params ? params->cArgs : 0;
    auto arg = [&](UINT i) -> const VARIANT& { return params->rgvarg[count - 1 - i]; };
    switch (id) {
      case 1: {  // OpenDocument(path, flag, out error) -> long
        // The third argument must be a string passed by reference, because the error text is
        // written back into it.
        if (count != 3 || arg(2).vt != (VT_BSTR | VT_BYREF)) return DISP_E_BADPARAMCOUNT;
        std::wstring error;
        LONG opened = OpenDocument(ArgText(arg(0)), error);
        // The caller's old string is freed before it is replaced; an empty error leaves a null
        // string.
        SysFreeString(*arg(2).pbstrVal);
        *arg(2).pbstrVal = error.empty() ? nullptr : SysAllocString(error.c_str());
        return Return(result, opened);
      }
      case 2: {  // QueryDocument(out text) -> long status
        if (count != 1 || arg(0).vt != (VT_BSTR | VT_BYREF)) return DISP_E_BADPARAMCOUNT;
        LONG status = 0;
        std::wstring text;
        // Each datasource state gives its own status and text. Only an active datasource asks
        // Excel for the workbook's document, and an empty answer there becomes kNotOnDatasource.
        switch (projectwise::DatasourceState()) {
          case projectwise::Datasource::kLoggedOut:
            status = kNotLoggedIn;
            text = L"*You are not logged in to a ProjectWise datasource.";
            break;
          case projectwise::Datasource::kOffline:
            status = kDatasourceOffline;
            text = L"The datasource does not answer";
            break;
          case projectwise::Datasource::kActive:
            text = ActiveDocument();
            status = text.empty() ? kNotOnDatasource : 0;
            break;
        }
        // Unlike in OpenDocument, the out string is always replaced, even by an empty text.
        SysFreeString(*arg(0).pbstrVal);
        *arg(0).pbstrVal = SysAllocString(text.c_str());
        Log(L"query " + std::to_wstring(status));
        return Return(result, status);
      }
      case 3: {  // DocumentAction(document, action)
        if (count != 2) return DISP_E_BADPARAMCOUNT;
        std::wstring document = ArgText(arg(0));
        // An action that is not a four-byte integer counts as 0. Only 1010 checks the document in,
        // and every action is logged.
        LONG action = arg(1).vt == VT_I4 ? arg(1).lVal : 0;
        if (action == 1010) CheckIn(document);
        Log(L"action " + std::to_wstring(action) + L" on " + document);
        return S_OK;
      }
      case 4: {  // DocumentPath
        // Arguments are not read; the path is empty when the active workbook has no note from
        // Fetch.
        if (result) {
          result->vt = VT_BSTR;
          result->bstrVal = SysAllocString(ActiveDocument().c_str());
        }
        return S_OK;
      }
      case 5:  // HandOver(text)
        if (count != 1) return DISP_E_BADPARAMCOUNT;
        Log(L"hand-over " + ArgText(arg(0)));
        return S_OK;
      default:
        return DISP_E_MEMBERNOTFOUND;
    }
  }

  STDMETHODIMP OnConnection(IDispatch* application, ext_ConnectMode, IDispatch* addInInst,
                            SAFEARRAY**) override {
    COMAddIn* comAddIn = nullptr;
    // Connection fails unless the host passes both objects and the add-in instance answers
    // COMAddIn.
    if (!application || !addInInst ||
        FAILED(addInInst->QueryInterface(IID_COMAddIn, reinterpret_cast<void**>(&comAddIn))))
      return E_FAIL;
    comAddIn->put_Object(static_cast<_IDTExtensibility2*>(this));
    // The reference that QueryInterface added is dropped once Object is set.
    comAddIn->Release();
    // The application is kept with its own reference, which is released at disconnection or in the
    // destructor.
    application->AddRef();
    m_excel = application;
    return S_OK;
  }
  STDMETHODIMP OnDisconnection(ext_DisconnectMode, SAFEARRAY**) override {
    if (m_excel) m_excel->Release();
    // Clearing m_excel keeps the destructor from releasing it again, and makes later Excel calls
    // fail with E_POINTER.
    m_excel = nullptr;
    return S_OK;
  }
  STDMETHODIMP OnAddInsUpdate(SAFEARRAY**) override { return S_OK; }
  STDMETHODIMP OnStartupComplete(SAFEARRAY**) override { return S_OK; }
  STDMETHODIMP OnBeginShutdown(SAFEARRAY**) override { return S_OK; }

 private:
  void* OtherInterface(REFIID riid) override {
    return riid == IID_IDispatch || riid == kComponentInterface ? AsUnknown() : nullptr;
  }
  virtual ~Component() {
    if (m_excel) m_excel->Release();
  }
  // Writes a four-byte integer only when the caller asked for a result, and always reports
  // success, so outcomes travel in the value.
  static HRESULT Return(VARIANT* result, LONG value) {
    if (result) {
      result->vt = VT_I4;
      result->lVal = value;
    }
    return S_OK;
  }
  void CheckIn(const std::wstring& document) { projectwise::CheckIn(document); }

  // Fetches the document and opens its working copy as Excel's active workbook.
  LONG OpenDocument(const std::wstring& document, std::wstring& error) {
    // A text that is not a document path, or that has no server file, fails here, before Excel is
    // asked anything.
    auto local = projectwise::Fetch(document);
    if (!local) {
      error = L"The document is not on the active datasource";
      return 0;
    }
    VARIANT workbooks;
    VariantInit(&workbooks);
    // The property read from the application must be a dispatch object; the open call below is
    // made on it.
    if (FAILED(CallExcel(m_excel, 572, DISPATCH_PROPERTYGET, nullptr, 0, &workbooks)) ||
        workbooks.vt != VT_DISPATCH) {
      error = L"Excel is not available";
      return 0;
    }
    VARIANT path, opened;
    VariantInit(&path);
    VariantInit(&opened);
    path.vt = VT_BSTR;
    path.bstrVal = SysAllocString(local->wstring().c_str());
    HRESULT hr = CallExcel(workbooks.pdispVal, 682, DISPATCH_METHOD, &path, 1, &opened);
    // The variants are cleared whatever the call returned, so the path string and any returned
    // object are freed before hr is judged.
    VariantClear(&path);
    VariantClear(&opened);
    VariantClear(&workbooks);
    if (FAILED(hr)) {
      error = L"Excel could not open the document";
      return 0;
    }
    Log(L"opened " + document);
    return 1;
  }

  // The document behind Excel's active workbook, or nothing.
  std::wstring ActiveDocument() {
    VARIANT workbook, fullName;
    VariantInit(&workbook);
    VariantInit(&fullName);
    std::wstring document;
    // Two property reads lead from the application to the workbook's file path, which DocumentOf
    // maps back through the note beside a working copy. Any failed step or wrong variant type
    // leaves document empty.
    if (SUCCEEDED(CallExcel(m_excel, 308, DISPATCH_PROPERTYGET, nullptr, 0, &workbook)) &&
        workbook.vt == VT_DISPATCH && workbook.pdispVal &&
        SUCCEEDED(CallExcel(workbook.pdispVal, 289, DISPATCH_PROPERTYGET, nullptr, 0, &fullName)) &&
        fullName.vt == VT_BSTR)
      document = projectwise::DocumentOf(fullName.bstrVal);
    // Clearing is correct on every path, because VariantInit made both variants empty.
    VariantClear(&fullName);
    VariantClear(&workbook);
    return document;
  }

  // Holds a reference from OnConnection; null before connection and after disconnection.
  IDispatch* m_excel = nullptr;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid,
                                                                            LPVOID* ppv) {
  return standin::GetClassObject<Component>(clsid, kComponentClsid, riid, ppv);
}
