// A COM add-in for tests of Excel's add-in hosting: it connects, sets its COMAddIn's Object to
// itself, offers a ribbon of two buttons, and answers its callbacks by name through IDispatch.
// Everything it is asked to do is written to the transcript under "TestAddIn".

#include <msaddndr.h>
#include <mso.h>
#include <ole2.h>
#include <standin/ClassFactory.h>
#include <standin/ComObject.h>
#include <standin/Transcript.h>

#include <string>

namespace {

// The class id that DllGetClassObject compares against; a request for any other id gets no class
// object from this library.
constexpr CLSID kTestAddInClsid = {
    0x6A1E2F30, 0x1B2C, 0x4D5E, {0x8F, 0x90, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}};

// Finish names both of its callbacks in kCallbacks, so they resolve through GetIDsOfNames; Other's
// onAction names a callback absent from kCallbacks, so resolving it fails with DISP_E_UNKNOWNNAME.
constexpr const wchar_t* kRibbonXml =
    L"<customUI xmlns=\"http://schemas.microsoft.com/office/2006/01/customui\">\n<ribbon>\n<tabs>\n"
    L"<tab id=\"TestTab\" label=\"Test\">\n<group id=\"TestGroup\" label=\"Test group\">\n"
    L"<button id=\"Test_Finish\" size=\"large\" label=\"Finish\" getImage=\"GetButtonImage\" "
    L"onAction=\"OnRibbonFinish\"/>\n"
    L"<button id=\"Test_Other\" label=\"Other\" onAction=\"NoSuchCallback\"/>\n"
    L"</group>\n</tab>\n</tabs>\n</ribbon>\n</customUI>";

void Log(const std::wstring& text) {
  standin::TranscriptWrite(L"TestAddIn", text);
}

struct Callback {
  const wchar_t* name;
  DISPID id;
};
// The names GetIDsOfNames accepts and the DISPIDs Invoke branches on; the numbers here and in
// Invoke have to change together.
constexpr Callback kCallbacks[] = {{L"GetButtonImage", 1}, {L"OnRibbonFinish", 2}, {L"ImportWorksheet", 6}};

class TestAddIn : public standin::ComObject<_IDTExtensibility2, IRibbonExtensibility> {
 public:
  STDMETHODIMP GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  // Only a lookup of exactly one name succeeds; with any other count every entry is skipped and
  // ids[0] is set to DISPID_UNKNOWN.
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    for (const auto& callback : kCallbacks)
      if (count == 1 && std::wstring(names[0]) == callback.name) {
        ids[0] = callback.id;
        return S_OK;
      }
    ids[0] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
  }
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                      UINT*) override {
    if (id == 1) {
      // Any object stands for the picture here.
      if (result) {
        result->vt = VT_DISPATCH;
        // Returns this object as the picture, cast through the _IDTExtensibility2 base to pick one
        // IDispatch, since both interfaces derive from it; the AddRef gives the caller the
        // reference it now owns in the VARIANT.
        result->pdispVal = static_cast<_IDTExtensibility2*>(this);
        AddRef();
      }
      return S_OK;
    }
    if (id == 2) {
      IRibbonControl* control = nullptr;
      std::wstring controlId = L"(no control)";
      // The control's id is logged only if the single argument is an IDispatch that yields
      // IRibbonControl; otherwise the entry reads "OnRibbonFinish (no control)".
      if (params && params->cArgs == 1 && params->rgvarg[0].vt == VT_DISPATCH &&
          SUCCEEDED(params->rgvarg[0].pdispVal->QueryInterface(IID_IRibbonControl,
                                                               reinterpret_cast<void**>(&control)))) {
        BSTR text = nullptr;
        control->get_Id(&text);
        // A null BSTR from get_Id is logged as an empty id; SysFreeString accepts the null.
        controlId = text ? text : L"";
        SysFreeString(text);
        control->Release();
      }
      Log(L"OnRibbonFinish " + controlId);
      return S_OK;
    }
    if (id == 6) {
      // Requires exactly one VT_I4 argument, so a call with two arguments, or with a VT_I2 value,
      // fails with DISP_E_TYPEMISMATCH and logs nothing.
      if (!params || params->cArgs != 1 || params->rgvarg[0].vt != VT_I4) return DISP_E_TYPEMISMATCH;
      Log(L"ImportWorksheet " + std::to_wstring(params->rgvarg[0].lVal));
      return S_OK;
    }
    return DISP_E_MEMBERNOTFOUND;
  }

  STDMETHODIMP OnConnection(IDispatch* application, ext_ConnectMode mode, IDispatch* addInInst,
                            SAFEARRAY**) override {
    COMAddIn* comAddIn = nullptr;
    // E_FAIL is returned without logging when there is no application or the add-in instance does
    // not yield COMAddIn.
    if (!application || FAILED(addInInst->QueryInterface(IID_COMAddIn, reinterpret_cast<void**>(&comAddIn))))
      return E_FAIL;
    // Setting Object to this object lets the host's COMAddIn.Object reach this object's IDispatch;
    // the temporary COMAddIn reference is released at once.
    comAddIn->put_Object(static_cast<_IDTExtensibility2*>(this));
    comAddIn->Release();
    Log(L"OnConnection " + std::to_wstring(mode));
    return S_OK;
  }
  STDMETHODIMP OnDisconnection(ext_DisconnectMode mode, SAFEARRAY**) override {
    Log(L"OnDisconnection " + std::to_wstring(mode));
    return S_OK;
  }
  STDMETHODIMP OnAddInsUpdate(SAFEARRAY**) override { return E_NOTIMPL; }
  STDMETHODIMP OnStartupComplete(SAFEARRAY**) override { return S_OK; }
  STDMETHODIMP OnBeginShutdown(SAFEARRAY**) override { return E_NOTIMPL; }

  // The BSTR is handed to the caller, who must free it; the ribbon id argument is ignored, so
  // every ribbon gets the same XML.
  STDMETHODIMP GetCustomUI(BSTR, BSTR* xml) override {
    if (!xml) return E_POINTER;
    *xml = SysAllocString(kRibbonXml);
    return S_OK;
  }

 private:
  // IDispatch is answered through the _IDTExtensibility2 base, the same pointer Invoke and
  // OnConnection hand out.
  void* OtherInterface(REFIID riid) override {
    return riid == IID_IDispatch ? static_cast<_IDTExtensibility2*>(this) : nullptr;
  }
  virtual ~TestAddIn() = default;
};

}  // namespace

// The exported entry point through which COM obtains the class factory for kTestAddInClsid.
extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid,
                                                                            LPVOID* ppv) {
  return standin::GetClassObject<TestAddIn>(clsid, kTestAddInClsid, riid, ppv);
}
