// The add-in object's COM side: its interfaces, connection and disconnection, the ribbon and its
// buttons.

#include "addin/export/CXTSAddin.h"

#include <CCOMAddIn.h>
#include <afxdisp.h>
#include <afxwin.h>
#include <comdef.h>
#include <olectl.h>
#include <shellapi.h>

#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <string>

#include "addin/export/AddinMessages.h"
#include "addin/export/AddinSettings.h"
#include "addin/export/CSignalDialog.h"
#include "addin/export/ComErrors.h"
#include "addin/export/ComModule.h"
#include "addin/export/InstallFolder.h"
#include "addin/export/OptionsButton.h"
#include "addin/export/PreImportChecks.h"
#include "addin/export/ResourceBytes.h"
#include "common/TransferProtocol.h"

namespace {

// Maps one member name of the dispatch interface to its id.
struct DispatchMember {
  const wchar_t* name;
  DISPID id;
};
// The names GetIDsOfNames accepts. Each id must match the case it gets in Invoke.
constexpr DispatchMember kMembers[] = {
    {L"GetButtonImage", DISPID_GETBUTTONIMAGE},
    {L"OnRibbonFinish", DISPID_ONRIBBONFINISH},
    {L"OnRibbonRangeImport", DISPID_ONRIBBONRANGEIMPORT},
    {L"OnRibbonOptions", DISPID_ONRIBBONOPTIONS},
    {L"OnRibbonHelp", DISPID_ONRIBBONHELP},
    {L"ImportWorksheet", DISPID_IMPORTWORKSHEET},
};

// Compares without regard to case, one character at a time.
bool SameName(const wchar_t* a, const wchar_t* b) {
  for (; *a != L'\0' && *b != L'\0'; ++a, ++b)
    if (std::towlower(*a) != std::towlower(*b)) return false;
  // Both texts must end together, so a prefix such as "OnRibbon" matches no member.
  return *a == *b;
}

// The one dispatch argument of a callback (the last in DISPPARAMS order is the first).
const VARIANT* SingleArgument(const DISPPARAMS* params) {
  // Exactly one argument, or null for none or several.
  return params != nullptr && params->cArgs == 1 ? &params->rgvarg[0] : nullptr;
}

// Null when the argument is not a dispatch object. The ribbon handlers below ignore the control
// anyway.
IDispatch* ControlArgument(const DISPPARAMS* params) {
  const VARIANT* argument = SingleArgument(params);
  return argument != nullptr && argument->vt == VT_DISPATCH ? argument->pdispVal : nullptr;
}

// The integer part of a version text read as a decimal number ("16.0" gives 16).
int MajorVersion(const std::wstring& version) {
  // wcstod stops at the first character that is not part of a number, so "16.0" reads as 16 and a
  // text with no number reads as 0.
  return static_cast<int>(std::wcstod(version.c_str(), nullptr));
}

}  // namespace

// Paired with ComModuleUnlock in the destructor, for as long as the object lives.
CXTSAddin::CXTSAddin() {
  ComModuleLock();
}

CXTSAddin::~CXTSAddin() {
  DeleteSignalDialog();
  ComModuleUnlock();
}

// Safe to call twice: the pointer is cleared after it is deleted.
void CXTSAddin::DeleteSignalDialog() {
  if (m_signal == nullptr) return;
  m_signal->DestroyWindow();
  delete m_signal;
  m_signal = nullptr;
}

// A call made while an import runs returns 0 at once and starts nothing. The AddRef keeps the
// object alive if Excel releases it during the import.
int CXTSAddin::RunImport(int bSelectedRange) {
  if (m_importing) return 0;  // a button pressed while an import runs waits for none
  AddRef();
  m_importing = true;
  int result = 0;
  // No exception leaves a COM entry: Excel and the application hear success whatever happened.
  try {
    result = DoImportWorksheet(bSelectedRange);
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
  // A disconnection during the import only silenced the signal window. Deleting it is put off
  // until here, once the import no longer uses it.
  m_importing = false;
  if (m_disconnectedWhileImporting) {
    m_disconnectedWhileImporting = false;
    DeleteSignalDialog();
  }
  Release();
  return result;
}

// IUnknown and IDispatch hand out the same IXTSAddin pointer, so every query for IUnknown gives
// the same identity.
STDMETHODIMP CXTSAddin::QueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IXTSAddin)
    *ppv = static_cast<IXTSAddin*>(this);
  else if (riid == IID_ISupportErrorInfo)
    *ppv = static_cast<ISupportErrorInfo*>(this);
  else if (riid == IID__IDTExtensibility2)
    *ppv = static_cast<_IDTExtensibility2*>(this);
  else if (riid == IID_IRibbonExtensibility)
    *ppv = static_cast<IRibbonExtensibility*>(this);
  else
    return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

STDMETHODIMP_(ULONG) CXTSAddin::AddRef() {
  return ++m_refs;
}

// The count is read into left before the delete, so the object is never touched after it is freed.
STDMETHODIMP_(ULONG) CXTSAddin::Release() {
  const ULONG left = --m_refs;
  if (left == 0) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    delete this;
  }
  return left;
}

STDMETHODIMP CXTSAddin::InterfaceSupportsErrorInfo(REFIID riid) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return riid == IID_IXTSAddin ? S_OK : S_FALSE;
}

// No type information is offered, so callers find members through GetIDsOfNames and the kMembers
// table.
STDMETHODIMP CXTSAddin::GetTypeInfoCount(UINT* pctinfo) {
  if (pctinfo == nullptr) return E_POINTER;
  *pctinfo = 0;
  return S_OK;
}

STDMETHODIMP CXTSAddin::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) {
  if (ppTInfo != nullptr) *ppTInfo = nullptr;
  return DISP_E_BADINDEX;
}

// Only the first name is matched. Any further name is a parameter name, which is answered
// DISP_E_UNKNOWNNAME while still setting the member's id.
STDMETHODIMP CXTSAddin::GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID, DISPID* rgDispId) {
  if (rgszNames == nullptr || rgDispId == nullptr || cNames == 0) return E_INVALIDARG;
  for (UINT index = 0; index < cNames; ++index) rgDispId[index] = DISPID_UNKNOWN;
  for (const DispatchMember& member : kMembers)
    if (rgszNames[0] != nullptr && SameName(rgszNames[0], member.name)) {
      rgDispId[0] = member.id;
      // The members' parameters are not named.
      return cNames == 1 ? S_OK : DISP_E_UNKNOWNNAME;
    }
  return DISP_E_UNKNOWNNAME;
}

STDMETHODIMP CXTSAddin::Invoke(DISPID dispIdMember, REFIID, LCID, WORD, DISPPARAMS* pDispParams,
                               VARIANT* pVarResult, EXCEPINFO*, UINT* puArgErr) {
  if (puArgErr != nullptr) *puArgErr = 0;
  const VARIANT* argument = SingleArgument(pDispParams);
  switch (dispIdMember) {
    // The picture's reference passes to the caller's result. With no result to fill it is
    // released, so it is never leaked.
    case DISPID_GETBUTTONIMAGE: {
      if (argument == nullptr) return DISP_E_BADPARAMCOUNT;
      IPictureDisp* picture = nullptr;
      const HRESULT hr = GetButtonImage(ControlArgument(pDispParams), &picture);
      if (pVarResult != nullptr && picture != nullptr) {
        VariantInit(pVarResult);
        pVarResult->vt = VT_DISPATCH;
        pVarResult->pdispVal = picture;
      } else if (picture != nullptr) {
        picture->Release();
      }
      return hr;
    }
    case DISPID_ONRIBBONFINISH:
      return argument != nullptr ? OnRibbonFinish(ControlArgument(pDispParams)) : DISP_E_BADPARAMCOUNT;
    case DISPID_ONRIBBONRANGEIMPORT:
      return argument != nullptr ? OnRibbonRangeImport(ControlArgument(pDispParams)) : DISP_E_BADPARAMCOUNT;
    case DISPID_ONRIBBONOPTIONS:
      return argument != nullptr ? OnRibbonOptions(ControlArgument(pDispParams)) : DISP_E_BADPARAMCOUNT;
    case DISPID_ONRIBBONHELP:
      return argument != nullptr ? OnRibbonHelp(ControlArgument(pDispParams)) : DISP_E_BADPARAMCOUNT;
    case DISPID_IMPORTWORKSHEET: {
      if (argument == nullptr) return DISP_E_BADPARAMCOUNT;
      // Coerces the argument to a 4-byte integer, so a Boolean True (-1) or a number given as text
      // also works. Any nonzero value means the selected range.
      VARIANT flag;
      VariantInit(&flag);
      if (FAILED(VariantChangeType(&flag, const_cast<VARIANT*>(argument), 0, VT_I4)))
        return DISP_E_TYPEMISMATCH;
      return ImportWorksheet(flag.lVal);
    }
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
}

STDMETHODIMP CXTSAddin::OnConnection(IDispatch* Application, ext_ConnectMode, IDispatch* AddInInst,
                                     SAFEARRAY**) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  // m_stepCode marks how far connection got, and the failure message reports it.
  m_stepCode = 142;
  UseAddinSettings();
  m_stepCode = 145;
  // A value missing from the registry keeps the member's current setting.
  m_supportRibbon = CRegistry::ReadInt(kOptionsKey, L"SupportRibbon", m_supportRibbon);
  try {
    if (Application == nullptr || AddInInst == nullptr) AfxThrowOleException(E_POINTER);
    m_application.AttachDispatch(Application, TRUE);
    Application->AddRef();
    COMAddIn* comAddIn = nullptr;
    HRESULT hr = AddInInst->QueryInterface(IID_COMAddIn, reinterpret_cast<void**>(&comAddIn));
    if (FAILED(hr)) AfxThrowOleException(hr);
    // Lets the COMAddIn object hand this add-in out to callers, through which ImportWorksheet is
    // reached.
    hr = comAddIn->put_Object(static_cast<IXTSAddin*>(this));
    comAddIn->Release();
    if (FAILED(hr)) AfxThrowOleException(hr);
    m_excelVersion = MajorVersion(m_application.get_Version());
    // Made once; a connection that finds the window already made keeps it.
    if (m_signal == nullptr) {
      auto* signal = new CSignalDialog;
      if (!signal->Create(this)) {
        delete signal;
        AfxThrowOleException(E_FAIL);
      }
      signal->ShowWindow(SW_HIDE);
      m_signal = signal;
    }
    return S_OK;
  } catch (CException* e) {
    // A failed connection is a failure to Excel, which then does not keep a half-connected add-in.
    const std::wstring text =
        IsComError(e)
            ? FormatMessageText(addin_messages::kFailedToAddToolbar, ComErrorText(e).c_str(), m_stepCode)
            : FormatMessageText(addin_messages::kUnknownFatalError, m_stepCode);
    e->Delete();
    AfxMessageBox(text.c_str(), MB_OK);
    return E_FAIL;
  } catch (...) {
    AfxMessageBox(FormatMessageText(addin_messages::kUnknownFatalError, m_stepCode).c_str(), MB_OK);
    return E_FAIL;
  }
}

STDMETHODIMP CXTSAddin::OnDisconnection(ext_DisconnectMode, SAFEARRAY**) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (m_signal == nullptr) return S_OK;
  try {
    // Sent before any teardown, so the session window hears the disconnect while the peer is still
    // known.
    m_signal->SendImportEnd(static_cast<int>(IMPORT_END_DISCONNECT));
    if (m_importing) {
      // The import in progress still holds the window: it goes quiet now and is freed when the
      // import returns.
      m_signal->DestroyWindow();
      m_disconnectedWhileImporting = true;
    } else {
      DeleteSignalDialog();
    }
    return S_OK;
  } catch (CException* e) {
    const std::wstring text =
        IsComError(e) ? FormatMessageText(addin_messages::kFailedToDisconnect, ComErrorText(e).c_str())
                      : std::wstring(addin_messages::kUnknownDisconnectError);
    e->Delete();
    AfxMessageBox(text.c_str(), MB_OK);
    // A failed teardown is reported as S_FALSE, not as a failure.
    return S_FALSE;
  } catch (...) {
    AfxMessageBox(addin_messages::kUnknownDisconnectError, MB_OK);
    return S_FALSE;
  }
}

STDMETHODIMP CXTSAddin::OnAddInsUpdate(SAFEARRAY**) {
  return E_NOTIMPL;
}

STDMETHODIMP CXTSAddin::OnStartupComplete(SAFEARRAY**) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  RestoreLatestFolder();
  return S_OK;
}

STDMETHODIMP CXTSAddin::OnBeginShutdown(SAFEARRAY**) {
  return E_NOTIMPL;
}

STDMETHODIMP CXTSAddin::GetCustomUI(BSTR, BSTR* RibbonXml) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  // With no ribbon (Excel before 12, or SupportRibbon 0) E_NOTIMPL tells Excel that no custom UI
  // is offered.
  if (m_excelVersion < 12 || m_supportRibbon == 0) return E_NOTIMPL;
  if (RibbonXml == nullptr) return E_POINTER;
  const std::string xml = ResourceBytes(IDR_RIBBON, L"RIBBON");
  // Widens each byte to a wide character, which is only correct for ASCII.
  const std::wstring text(xml.begin(), xml.end());  // the ribbon's XML is ASCII
  *RibbonXml = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return S_OK;
}

STDMETHODIMP CXTSAddin::GetButtonImage(IDispatch*, IPictureDisp** ppdispImage) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (ppdispImage == nullptr) return E_POINTER;
  *ppdispImage = nullptr;
  const std::string bytes = ResourceBytes(IDB_FINISH, L"IMAGE");
  // With no picture in the resources the button gets no image, and S_FALSE is returned.
  if (bytes.empty()) return S_FALSE;
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (memory == nullptr) return E_OUTOFMEMORY;
  std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
  GlobalUnlock(memory);
  IStream* stream = nullptr;
  // With TRUE the stream frees the memory when it is released. Only when creating the stream fails
  // is the memory freed by hand.
  HRESULT hr = CreateStreamOnHGlobal(memory, TRUE, &stream);
  if (FAILED(hr)) {
    GlobalFree(memory);
    return hr;
  }
  hr = OleLoadPicture(stream, static_cast<LONG>(bytes.size()), FALSE, IID_IPictureDisp,
                      reinterpret_cast<void**>(ppdispImage));
  stream->Release();
  return hr;
}

// Runs ConfirmFinish first. The import then runs only when the ProjectWise check answers IDYES.
void CXTSAddin::ImportFromRibbon(int bSelectedRange) {
  ConfirmFinish();
  if (CheckProjectWiseDocument(m_application) != IDYES) return;
  RunImport(bSelectedRange);
}

STDMETHODIMP CXTSAddin::OnRibbonFinish(IDispatch*) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  // 0 imports the whole sheet; OnRibbonRangeImport passes 1 for the selected range.
  ImportFromRibbon(0);
  return S_OK;
}

STDMETHODIMP CXTSAddin::OnRibbonRangeImport(IDispatch*) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  ImportFromRibbon(1);
  return S_OK;
}

STDMETHODIMP CXTSAddin::OnRibbonOptions(IDispatch*) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  UseAddinSettings();
  const int funcState = ReadFuncState();
  // Function state 1 (edit) without UseGlobalOption shows the current table's options under their
  // own caption. Every other state shows the plain caption.
  const bool editingOwnOptions =
      funcState == 1 && CRegistry::ReadInt(kOptionsKey, L"UseGlobalOption", 0) == 0;
  ShowOptionsSheet(
      editingOwnOptions ? addin_messages::kCurrentOptionsCaption : addin_messages::kOptionsCaption,
      funcState);
  return S_OK;
}

STDMETHODIMP CXTSAddin::OnRibbonHelp(IDispatch*) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  // The help file is expected in the install folder; ShellExecute's result is not checked.
  const std::wstring helpFile = GetInstallFolder() + L"Tessarine.chm";
  ShellExecuteW(nullptr, L"open", helpFile.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  return S_OK;
}

STDMETHODIMP CXTSAddin::ImportWorksheet(long bSelectedRange) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  // The application always hears success: the messages tell it what arrived.
  RunImport(static_cast<int>(bSelectedRange));
  return S_OK;
}
