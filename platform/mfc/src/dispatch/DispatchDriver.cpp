// COleDispatchDriver: holds an IDispatch and calls its members by dispatch id, turning the
// arguments named by a VTS_* byte string into VARIANTs and the result into the caller's type.
#include <afxdisp.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {

// In a VTS_* parameter byte this bit marks a by-reference parameter. VarTypeOfParam swaps it for
// VT_BYREF, so a byte of 0x43 becomes VT_I4 | VT_BYREF.
constexpr BYTE kByRefMark = 0x40;

VARTYPE VarTypeOfParam(BYTE info) {
  return (info & kByRefMark) != 0 ? static_cast<VARTYPE>((info & ~kByRefMark) | VT_BYREF) : info;
}

// The arguments of one call, last argument first as IDispatch::Invoke takes them. Texts passed
// as VTS_BSTR are copied into BSTRs owned here; every other argument is the caller's.
class Arguments {
 public:
  Arguments(const BYTE* pbParamInfo, va_list argList) {
    // The parameter string ends at its zero byte, and a null string means no arguments.
    const size_t count = pbParamInfo == nullptr ? 0 : std::strlen(reinterpret_cast<const char*>(pbParamInfo));
    m_values.resize(count);
    m_owned.assign(count, false);
    va_list args;
    // Reads from a copy, so the caller's list stays the caller's to end.
    va_copy(args, argList);
    try {
      // Slot count-1-i reverses the order, putting the first argument in the last VARIANT.
      for (size_t i = 0; i < count; ++i) Read(VarTypeOfParam(pbParamInfo[i]), count - 1 - i, args);
    } catch (...) {
      va_end(args);
      Free();
      throw;
    }
    va_end(args);
  }
  Arguments(const Arguments&) = delete;
  Arguments& operator=(const Arguments&) = delete;
  ~Arguments() { Free(); }

  // With no arguments this returns null, with a count of 0 from size().
  VARIANT* data() { return m_values.empty() ? nullptr : m_values.data(); }
  UINT size() const { return static_cast<UINT>(m_values.size()); }

 private:
  void Free() {
    for (size_t i = 0; i < m_values.size(); ++i)
      if (m_owned[i]) SysFreeString(m_values[i].bstrVal);
    // Clearing the flags means a second Free releases nothing twice.
    m_owned.assign(m_values.size(), false);
  }

  void Read(VARTYPE vt, size_t index, va_list& args) {
    VARIANT& arg = m_values[index];
    VariantInit(&arg);
    if ((vt & VT_BYREF) != 0) {
      const VARTYPE base = vt & ~VT_BYREF;
      // Only these by-reference types are accepted. The caller's pointer is stored as it is, so
      // the server writes straight into the caller's variable.
      if (base != VT_I2 && base != VT_I4 && base != VT_R8 && base != VT_BSTR && base != VT_DISPATCH &&
          base != VT_BOOL && base != VT_VARIANT)
        AfxThrowOleException(DISP_E_BADVARTYPE);
      arg.byref = va_arg(args, void*);
      arg.vt = vt;
      return;
    }
    switch (vt) {
      case VT_I2:
        // Variadic promotion passes short and char types as int and float as double, so they are
        // read that way and then narrowed.
        arg.iVal = static_cast<SHORT>(va_arg(args, int));
        break;
      case VT_I4:
        arg.lVal = va_arg(args, LONG);
        break;
      case VT_R4:
        arg.fltVal = static_cast<FLOAT>(va_arg(args, double));
        break;
      case VT_R8:
      case VT_DATE:
        arg.dblVal = va_arg(args, double);
        break;
      case VT_CY:
        // Currency values arrive by pointer and are copied into the VARIANT.
        arg.cyVal = *va_arg(args, const CY*);
        break;
      case VT_BSTR: {
        const wchar_t* text = va_arg(args, const wchar_t*);
        // A null text is sent as an empty BSTR. The copy belongs to this object and is freed by
        // Free.
        arg.bstrVal = SysAllocString(text != nullptr ? text : L"");
        if (arg.bstrVal == nullptr) AfxThrowMemoryException();
        m_owned[index] = true;
        break;
      }
      case VT_DISPATCH:
        arg.pdispVal = va_arg(args, IDispatch*);
        break;
      case VT_ERROR:
        arg.scode = va_arg(args, SCODE);
        break;
      case VT_BOOL:
        // Any nonzero BOOL becomes VARIANT_TRUE.
        arg.boolVal = va_arg(args, BOOL) ? VARIANT_TRUE : VARIANT_FALSE;
        break;
      case VT_VARIANT:
        // Copies the caller's VARIANT whole, including its vt, so the function returns before vt
        // would be overwritten. Whatever that VARIANT holds stays the caller's.
        arg = *va_arg(args, const VARIANT*);
        return;
      case VT_UNKNOWN:
        arg.punkVal = va_arg(args, IUnknown*);
        break;
      case VT_I1:
        arg.cVal = static_cast<CHAR>(va_arg(args, int));
        break;
      case VT_UI1:
        arg.bVal = static_cast<BYTE>(va_arg(args, int));
        break;
      case VT_UI2:
        arg.uiVal = static_cast<USHORT>(va_arg(args, int));
        break;
      case VT_UI4:
        arg.ulVal = va_arg(args, ULONG);
        break;
      case VT_I8:
        arg.llVal = va_arg(args, LONGLONG);
        break;
      case VT_UI8:
        arg.ullVal = va_arg(args, ULONGLONG);
        break;
      default:
        // The constructor's catch frees earlier texts before this exception leaves.
        AfxThrowOleException(DISP_E_BADVARTYPE);
    }
    arg.vt = vt;
  }

  std::vector<VARIANT> m_values;
  std::vector<bool> m_owned;
};

// The result types InvokeHelperV accepts; VT_EMPTY means the caller wants no result.
bool IsSupportedResult(VARTYPE vtRet) {
  switch (vtRet) {
    case VT_EMPTY:
    case VT_I1:
    case VT_UI1:
    case VT_I2:
    case VT_UI2:
    case VT_I4:
    case VT_UI4:
    case VT_I8:
    case VT_UI8:
    case VT_R4:
    case VT_R8:
    case VT_DATE:
    case VT_CY:
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_UNKNOWN:
    case VT_ERROR:
    case VT_BOOL:
    case VT_VARIANT:
      return true;
    default:
      return false;
  }
}

// Moves the converted result into the caller's variable; the VARIANT gives up what it owned.
void StoreResult(VARIANT& result, VARTYPE vtRet, void* pvRet) {
  switch (vtRet) {
    case VT_I1:
      *static_cast<CHAR*>(pvRet) = result.cVal;
      break;
    case VT_UI1:
      *static_cast<BYTE*>(pvRet) = result.bVal;
      break;
    case VT_I2:
      *static_cast<SHORT*>(pvRet) = result.iVal;
      break;
    case VT_UI2:
      *static_cast<USHORT*>(pvRet) = result.uiVal;
      break;
    case VT_I4:
      *static_cast<LONG*>(pvRet) = result.lVal;
      break;
    case VT_UI4:
      *static_cast<ULONG*>(pvRet) = result.ulVal;
      break;
    case VT_I8:
      *static_cast<LONGLONG*>(pvRet) = result.llVal;
      break;
    case VT_UI8:
      *static_cast<ULONGLONG*>(pvRet) = result.ullVal;
      break;
    case VT_R4:
      *static_cast<FLOAT*>(pvRet) = result.fltVal;
      break;
    case VT_R8:
      *static_cast<DOUBLE*>(pvRet) = result.dblVal;
      break;
    case VT_DATE:
      *static_cast<DATE*>(pvRet) = result.date;
      break;
    case VT_CY:
      *static_cast<CY*>(pvRet) = result.cyVal;
      break;
    case VT_ERROR:
      *static_cast<SCODE*>(pvRet) = result.scode;
      break;
    case VT_BOOL:
      *static_cast<BOOL*>(pvRet) = result.boolVal != 0 ? TRUE : FALSE;
      break;
    case VT_BSTR:
      // The length comes from SysStringLen, so embedded zero characters are kept. The BSTR is then
      // freed because the text now lives in the wstring.
      static_cast<std::wstring*>(pvRet)->assign(result.bstrVal == nullptr ? L"" : result.bstrVal,
                                                SysStringLen(result.bstrVal));
      VariantClear(&result);
      return;
    case VT_DISPATCH:
      *static_cast<IDispatch**>(pvRet) = result.pdispVal;
      break;
    case VT_UNKNOWN:
      *static_cast<IUnknown**>(pvRet) = result.punkVal;
      break;
    case VT_VARIANT:
      *static_cast<VARIANT*>(pvRet) = result;
      break;
    default:
      break;
  }
  VariantInit(&result);
}

void FreeTexts(EXCEPINFO& info) {
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrHelpFile);
  // Nulling the fields lets a later FreeTexts call do nothing.
  info.bstrSource = info.bstrDescription = info.bstrHelpFile = nullptr;
}

[[noreturn]] void ThrowDispatchException(EXCEPINFO& info) {
  // A server may postpone filling EXCEPINFO, so the callback runs before any field is read.
  if (info.pfnDeferredFillIn != nullptr) info.pfnDeferredFillIn(&info);
  auto* exception = new COleDispatchException(info.bstrDescription == nullptr ? L"" : info.bstrDescription,
                                              info.dwHelpContext, info.wCode);
  // A server that names its failure only by wCode still fails: keep the code that wCode stands for.
  if (info.scode != 0) exception->m_scError = info.scode;
  if (info.bstrSource != nullptr) exception->m_strSource = info.bstrSource;
  if (info.bstrHelpFile != nullptr) exception->m_strHelpFile = info.bstrHelpFile;
  // The exception holds its own copies of the texts, so the BSTRs are freed before the exception
  // pointer is thrown.
  FreeTexts(info);
  throw exception;
}

}  // namespace

COleDispatchDriver::COleDispatchDriver(const COleDispatchDriver& dispatchSrc)
    : m_lpDispatch(dispatchSrc.m_lpDispatch), m_bAutoRelease(TRUE) {
  // The copy takes its own reference and always releases it, whatever the source's auto-release
  // flag is.
  if (m_lpDispatch != nullptr) m_lpDispatch->AddRef();
}

const COleDispatchDriver& COleDispatchDriver::operator=(const COleDispatchDriver& dispatchSrc) {
  if (this != &dispatchSrc) {
    LPDISPATCH lpDispatch = dispatchSrc.m_lpDispatch;
    // AddRef comes before AttachDispatch releases the old pointer, so assigning between drivers
    // that hold the same interface keeps it alive.
    if (lpDispatch != nullptr) lpDispatch->AddRef();
    AttachDispatch(lpDispatch, TRUE);
  }
  return *this;
}

BOOL COleDispatchDriver::CreateDispatch(REFCLSID clsid, COleException* pError) {
  // The current interface is released first, so after a failure the driver holds nothing. The
  // HRESULT goes into pError when one is given.
  ReleaseDispatch();
  IUnknown* unknown = nullptr;
  HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&unknown));
  IDispatch* dispatch = nullptr;
  if (SUCCEEDED(hr)) {
    hr = unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
    // The IUnknown reference is dropped either way; on success the IDispatch carries its own
    // reference.
    unknown->Release();
  }
  if (FAILED(hr)) {
    if (pError != nullptr) pError->m_sc = hr;
    return FALSE;
  }
  AttachDispatch(dispatch, TRUE);
  return TRUE;
}

BOOL COleDispatchDriver::CreateDispatch(LPCWSTR lpszProgID, COleException* pError) {
  CLSID clsid;
  // A null ProgID fails as CO_E_CLASSSTRING without calling CLSIDFromString.
  const HRESULT hr = lpszProgID == nullptr ? CO_E_CLASSSTRING : CLSIDFromString(lpszProgID, &clsid);
  if (FAILED(hr)) {
    if (pError != nullptr) pError->m_sc = hr;
    return FALSE;
  }
  return CreateDispatch(clsid, pError);
}

void COleDispatchDriver::AttachDispatch(LPDISPATCH lpDispatch, BOOL bAutoRelease) {
  // The old pointer is released under the old auto-release flag before the new flag takes over.
  ReleaseDispatch();
  m_lpDispatch = lpDispatch;
  m_bAutoRelease = bAutoRelease;
}

LPDISPATCH COleDispatchDriver::DetachDispatch() {
  // Hands the reference to the caller without releasing it; m_bAutoRelease is left unchanged.
  return std::exchange(m_lpDispatch, nullptr);
}

void COleDispatchDriver::ReleaseDispatch() {
  LPDISPATCH lpDispatch = std::exchange(m_lpDispatch, nullptr);
  // The member is cleared whether or not a Release happens, and Release is called only when
  // auto-release is on.
  if (lpDispatch != nullptr && m_bAutoRelease) lpDispatch->Release();
}

void COleDispatchDriver::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                      const BYTE* pbParamInfo, ...) {
  va_list argList;
  va_start(argList, pbParamInfo);
  try {
    InvokeHelperV(dwDispID, wFlags, vtRet, pvRet, pbParamInfo, argList);
  } catch (...) {
    va_end(argList);
    throw;
  }
  va_end(argList);
}

void COleDispatchDriver::InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                       const BYTE* pbParamInfo, va_list argList) {
  // Both checks throw before any argument is converted, so nothing has been allocated yet.
  if (m_lpDispatch == nullptr) AfxThrowOleException(E_POINTER);
  if (!IsSupportedResult(vtRet) || (vtRet != VT_EMPTY && pvRet == nullptr))
    AfxThrowOleException(E_INVALIDARG);

  Arguments arguments(pbParamInfo, argList);

  // A property put must name its value argument DISPID_PROPERTYPUT as the single named argument.
  DISPID putId = DISPID_PROPERTYPUT;
  const bool isPut = (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
  DISPPARAMS params{arguments.data(), isPut ? &putId : nullptr, arguments.size(), isPut ? 1u : 0u};

  VARIANT result;
  VariantInit(&result);
  EXCEPINFO info{};
  UINT argError = static_cast<UINT>(-1);
  HRESULT hr = m_lpDispatch->Invoke(dwDispID, IID_NULL, 0, wFlags, &params,
                                    vtRet == VT_EMPTY ? nullptr : &result, &info, &argError);
  if (FAILED(hr)) {
    VariantClear(&result);
    // A server-raised exception becomes a COleDispatchException. Any other failure frees stray
    // texts and throws a COleException carrying the HRESULT.
    if (hr == DISP_E_EXCEPTION) ThrowDispatchException(info);
    FreeTexts(info);
    AfxThrowOleException(hr);
  }
  if (vtRet == VT_EMPTY) return;
  // VT_VARIANT takes the result unchanged, while other types are coerced in place. For example, a
  // VT_I4 of 5 asked for as VT_BSTR becomes the text "5".
  if (vtRet != VT_VARIANT && result.vt != vtRet) {
    hr = VariantChangeType(&result, &result, 0, vtRet);
    if (FAILED(hr)) {
      VariantClear(&result);
      AfxThrowOleException(hr);
    }
  }
  StoreResult(result, vtRet, pvRet);
}

void COleDispatchDriver::SetProperty(DISPID dwDispID, VARTYPE vtProp, ...) {
  const BYTE paramInfo[2] = {
      static_cast<BYTE>((vtProp & VT_BYREF) != 0 ? ((vtProp & ~VT_BYREF) | kByRefMark) : vtProp), 0};
  // Interface-valued properties are set by reference.
  const WORD wFlags = vtProp == VT_DISPATCH ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT;
  va_list argList;
  va_start(argList, vtProp);
  try {
    InvokeHelperV(dwDispID, wFlags, VT_EMPTY, nullptr, paramInfo, argList);
  } catch (...) {
    va_end(argList);
    throw;
  }
  va_end(argList);
}

void COleDispatchDriver::GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const {
  // InvokeHelper is not const, hence the cast. The null parameter string means the get passes no
  // arguments.
  const_cast<COleDispatchDriver*>(this)->InvokeHelper(dwDispID, DISPATCH_PROPERTYGET, vtProp, pvProp,
                                                      nullptr);
}
