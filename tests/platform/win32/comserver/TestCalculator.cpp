/*
 * Implements a late-bound calculator object for COM tests. GetIDsOfNames maps a name without
 * regard to case to an id from a fixed member table. Invoke checks that id and the call kind
 * against the same table before routing to Get, Put or Call. An atomic counter tracks how many
 * calculators are alive, and the factory creates them one per request.
 */
#include "platform/win32/comserver/TestCalculator.h"

#include <cwctype>
#include <string>

namespace tessarine::test {

namespace {

// Raised in the constructor, lowered in the destructor, and read by LiveCount.
std::atomic<long> g_liveCalculators{0};

struct Member {
  const wchar_t* name;
  DISPID id;
  WORD kinds;
};

// Each entry holds a name, its id and the call kinds it allows; _Default uses DISPID_VALUE, which
// Get answers like Value.
constexpr Member kMembers[] = {
    {L"_Default", DISPID_VALUE, DISPATCH_PROPERTYGET},
    {L"Value", kDispValue, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT},
    {L"Label", kDispLabel, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT},
    {L"Add", kDispAdd, DISPATCH_METHOD},
    {L"Fail", kDispFail, DISPATCH_METHOD},
    {L"Child", kDispChild, DISPATCH_PROPERTYGET},
    {L"Echo", kDispEcho, DISPATCH_METHOD},
    {L"Double", kDispDouble, DISPATCH_METHOD},
    {L"Owner", kDispOwner, DISPATCH_PROPERTYPUTREF},
};

const Member* FindMember(DISPID id) {
  for (const Member& member : kMembers)
    if (member.id == id) return &member;
  return nullptr;
}

// Matches only when both names end together, so "add" matches "Add" but "Ad" does not.
bool SameNameNoCase(const wchar_t* a, const wchar_t* b) {
  for (; *a != L'\0' && *b != L'\0'; ++a, ++b)
    if (std::towlower(*a) != std::towlower(*b)) return false;
  return *a == *b;
}

// An omitted optional argument arrives as VT_ERROR carrying DISP_E_PARAMNOTFOUND.
bool IsOmitted(const VARIANT& arg) {
  return arg.vt == VT_ERROR && arg.scode == DISP_E_PARAMNOTFOUND;
}

// Argument `index` in call order (Invoke receives them last first).
VARIANT& Arg(DISPPARAMS& params, UINT index) {
  // Arguments are stored in reverse, so with 2 arguments index 0 is rgvarg[1]; index must be below
  // cArgs.
  return params.rgvarg[params.cArgs - 1 - index];
}

HRESULT ReadDouble(DISPPARAMS& params, UINT index, double& out, UINT* puArgErr) {
  VARIANT converted;
  VariantInit(&converted);
  if (FAILED(VariantChangeType(&converted, &Arg(params, index), 0, VT_R8))) {
    // puArgErr reports the position in rgvarg, which is the reversed index, not the call-order
    // index.
    if (puArgErr != nullptr) *puArgErr = params.cArgs - 1 - index;
    return DISP_E_TYPEMISMATCH;
  }
  out = converted.dblVal;
  return S_OK;
}

}  // namespace

TestCalculator::TestCalculator() {
  ++g_liveCalculators;
}

TestCalculator::~TestCalculator() {
  SysFreeString(m_label);
  if (m_owner != nullptr) m_owner->Release();
  --g_liveCalculators;
}

long TestCalculator::LiveCount() {
  return g_liveCalculators;
}

// The AddRef and Release pair leaves the count unchanged and returns its current value.
ULONG TestCalculator::RefCount() {
  AddRef();
  return Release();
}

STDMETHODIMP TestCalculator::GetTypeInfoCount(UINT* pctinfo) {
  if (pctinfo == nullptr) return E_INVALIDARG;
  *pctinfo = 0;
  return S_OK;
}

STDMETHODIMP TestCalculator::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) {
  if (ppTInfo != nullptr) *ppTInfo = nullptr;
  return DISP_E_BADINDEX;
}

STDMETHODIMP TestCalculator::GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID, DISPID* rgDispId) {
  if (rgszNames == nullptr || rgDispId == nullptr || cNames == 0) return E_INVALIDARG;
  HRESULT hr = S_OK;
  // Every slot starts as DISPID_UNKNOWN; only the first name is looked up, since any further names
  // would be argument names.
  for (UINT i = 0; i < cNames; ++i) rgDispId[i] = DISPID_UNKNOWN;
  for (const Member& member : kMembers)
    if (SameNameNoCase(member.name, rgszNames[0])) rgDispId[0] = member.id;
  if (rgDispId[0] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
  // Named arguments are not offered.
  if (cNames > 1) hr = DISP_E_UNKNOWNNAME;
  return hr;
}

STDMETHODIMP TestCalculator::Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags, DISPPARAMS* pDispParams,
                                    VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) {
  if (pDispParams == nullptr) return E_INVALIDARG;
  const Member* member = FindMember(dispIdMember);
  if (member == nullptr) return DISP_E_MEMBERNOTFOUND;
  const bool isPut = (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
  // A named argument is accepted only for a put, and only as the single DISPID_PROPERTYPUT that
  // marks the value being assigned.
  if (pDispParams->cNamedArgs > 0 &&
      !(isPut && pDispParams->cNamedArgs == 1 && pDispParams->rgdispidNamedArgs[0] == DISPID_PROPERTYPUT))
    return DISP_E_NONAMEDARGS;
  // Initialising the result first means every early return leaves it empty.
  if (pVarResult != nullptr) VariantInit(pVarResult);

  // Clients may ask for a get and a method call at once (DISPATCH_METHOD | DISPATCH_PROPERTYGET).
  if ((wFlags & DISPATCH_PROPERTYGET) != 0 && (member->kinds & DISPATCH_PROPERTYGET) != 0)
    return pDispParams->cArgs == 0 ? Get(dispIdMember, pVarResult) : DISP_E_BADPARAMCOUNT;
  // A put runs only if the requested put kind is one the member allows. Owner allows only PUTREF,
  // so a plain PROPERTYPUT on it falls through to DISP_E_MEMBERNOTFOUND.
  if ((wFlags & (member->kinds & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF))) != 0)
    return pDispParams->cArgs == 1 ? Put(dispIdMember, *pDispParams, puArgErr) : DISP_E_BADPARAMCOUNT;
  if ((wFlags & DISPATCH_METHOD) != 0 && (member->kinds & DISPATCH_METHOD) != 0)
    return Call(dispIdMember, *pDispParams, pVarResult, pExcepInfo, puArgErr);
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT TestCalculator::Get(DISPID id, VARIANT* result) {
  // A get with nowhere to put the result succeeds without doing anything.
  if (result == nullptr) return S_OK;
  switch (id) {
    case DISPID_VALUE:
    case kDispValue:
      result->vt = VT_R8;
      result->dblVal = m_value;
      return S_OK;
    case kDispLabel:
      result->vt = VT_BSTR;
      // The caller receives its own copy of the label, so freeing it leaves m_label intact.
      result->bstrVal = SysAllocStringLen(m_label, SysStringLen(m_label));
      return S_OK;
    default:  // kDispChild
      result->vt = VT_DISPATCH;
      result->pdispVal = new TestCalculator();
      return S_OK;
  }
}

HRESULT TestCalculator::Put(DISPID id, DISPPARAMS& params, UINT* puArgErr) {
  switch (id) {
    case kDispValue:
      return ReadDouble(params, 0, m_value, puArgErr);
    case kDispLabel: {
      VARIANT text;
      VariantInit(&text);
      // The old label is freed only after the conversion succeeds, and the converted BSTR then
      // belongs to m_label.
      if (FAILED(VariantChangeType(&text, &Arg(params, 0), 0, VT_BSTR))) {
        if (puArgErr != nullptr) *puArgErr = 0;
        return DISP_E_TYPEMISMATCH;
      }
      SysFreeString(m_label);
      m_label = text.bstrVal;
      return S_OK;
    }
    default: {  // kDispOwner
      const VARIANT& arg = Arg(params, 0);
      if (arg.vt != VT_DISPATCH) return DISP_E_TYPEMISMATCH;
      // The new owner is AddRef'd before the old one is released, so assigning the same owner
      // again cannot drop it to zero; a null dispatch clears the owner.
      if (arg.pdispVal != nullptr) arg.pdispVal->AddRef();
      if (m_owner != nullptr) m_owner->Release();
      m_owner = arg.pdispVal;
      return S_OK;
    }
  }
}

HRESULT TestCalculator::Call(DISPID id, DISPPARAMS& params, VARIANT* result, EXCEPINFO* info,
                             UINT* puArgErr) {
  switch (id) {
    case kDispAdd: {
      if (params.cArgs < 1 || params.cArgs > 2) return DISP_E_BADPARAMCOUNT;
      // The amount is required while the multiplier is optional. For example, value 1 with Add(2,
      // 3) becomes 7, and the new value is returned.
      if (IsOmitted(Arg(params, 0))) return DISP_E_PARAMNOTOPTIONAL;
      double amount = 0;
      double times = 1;
      HRESULT hr = ReadDouble(params, 0, amount, puArgErr);
      if (SUCCEEDED(hr) && params.cArgs == 2 && !IsOmitted(Arg(params, 1)))
        hr = ReadDouble(params, 1, times, puArgErr);
      if (FAILED(hr)) return hr;
      m_value += amount * times;
      return Get(kDispValue, result);
    }
    case kDispFail:
      if (info != nullptr) {
        *info = EXCEPINFO{};
        // A VT_ERROR argument supplies the scode; otherwise wCode 1001 is set. The result is
        // always DISP_E_EXCEPTION, so the caller reads the filled EXCEPINFO.
        if (params.cArgs == 1 && Arg(params, 0).vt == VT_ERROR) {
          info->scode = Arg(params, 0).scode;
        } else {
          info->wCode = 1001;
        }
        info->bstrSource = SysAllocString(L"Test.Calculator");
        info->bstrDescription = SysAllocString(L"Calculator refused");
      }
      return DISP_E_EXCEPTION;
    case kDispEcho:
      if (params.cArgs != 1) return DISP_E_BADPARAMCOUNT;
      // VariantCopyInd follows a by-reference argument, so the result holds the value itself.
      return result == nullptr ? S_OK : VariantCopyInd(result, &Arg(params, 0));
    default: {  // kDispDouble
      if (params.cArgs != 1) return DISP_E_BADPARAMCOUNT;
      VARIANT& arg = Arg(params, 0);
      // Doubles the caller's by-reference variable in place: 21 becomes 42 and "ab" becomes
      // "abab", with a null BSTR read as empty.
      if (arg.vt == (VT_BYREF | VT_I4)) {
        *arg.plVal *= 2;
      } else if (arg.vt == (VT_BYREF | VT_BSTR)) {
        const std::wstring text(*arg.pbstrVal == nullptr ? L"" : *arg.pbstrVal);
        SysFreeString(*arg.pbstrVal);
        *arg.pbstrVal = SysAllocString((text + text).c_str());
      } else {
        if (puArgErr != nullptr) *puArgErr = 0;
        return DISP_E_TYPEMISMATCH;
      }
      return S_OK;
    }
  }
}

ULONG TestCalculatorFactory::RefCount() {
  AddRef();
  return Release();
}

STDMETHODIMP TestCalculatorFactory::CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) {
  if (ppvObject == nullptr) return E_POINTER;
  *ppvObject = nullptr;
  // Aggregation is refused before any object is made.
  if (pUnkOuter != nullptr) return CLASS_E_NOAGGREGATION;
  auto* calculator = new TestCalculator();
  // QueryInterface gives the caller its own reference before this function lets go of its pointer;
  // on failure the caller's pointer stays null.
  const HRESULT hr = calculator->QueryInterface(riid, ppvObject);
  calculator->Release();
  return hr;
}

STDMETHODIMP TestCalculatorFactory::LockServer(BOOL fLock) {
  // Each TRUE adds one lock and each FALSE removes one.
  m_locks += fLock ? 1 : -1;
  return S_OK;
}

}  // namespace tessarine::test
