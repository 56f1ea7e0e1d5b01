// _variant_t: a VARIANT that owns its value and clears it when it goes.
#include <comdef.h>

#include <cstring>
#include <utility>

namespace {

// Every failing COM call in this file goes through here and is raised as a _com_error.
void Check(HRESULT hr) {
  if (FAILED(hr)) _com_issue_error(hr);
}

// A copy of v converted to vt; raises _com_error when the conversion fails.
_variant_t Converted(const _variant_t& v, VARTYPE vt) {
  // The result starts out VT_EMPTY, and because the source is another variant, ChangeType always
  // converts v into it.
  _variant_t result;
  result.ChangeType(vt, &v);
  return result;
}

}  // namespace

// VT_ERROR holding DISP_E_PARAMNOTFOUND is the automation value for an optional argument left out.
const _variant_t vtMissing(static_cast<LONG>(DISP_E_PARAMNOTFOUND), VT_ERROR);

_variant_t::_variant_t() noexcept {
  VariantInit(this);
}

_variant_t::_variant_t(const VARIANT& varSrc) {
  // VariantCopy clears its destination first, so the destination must be initialized before the
  // copy or garbage would be freed.
  VariantInit(this);
  Check(VariantCopy(this, &varSrc));
}

_variant_t::_variant_t(const VARIANT* pSrc) {
  if (pSrc == nullptr) _com_issue_error(E_POINTER);
  VariantInit(this);
  Check(VariantCopy(this, pSrc));
}

_variant_t::_variant_t(const _variant_t& varSrc) : _variant_t(static_cast<const VARIANT&>(varSrc)) {}

_variant_t::_variant_t(_variant_t&& varSrc) noexcept {
  // The bits are taken over and the source is emptied, so its destructor's VariantClear releases
  // nothing that now belongs here.
  static_cast<VARIANT&>(*this) = static_cast<VARIANT&>(varSrc);
  VariantInit(&varSrc);
}

_variant_t::_variant_t(VARIANT& varSrc, bool fCopy) {
  VariantInit(this);
  if (fCopy) {
    Check(VariantCopy(this, &varSrc));
  } else {
    // With fCopy false, this variant takes ownership of varSrc's value and leaves the caller's
    // VARIANT empty.
    static_cast<VARIANT&>(*this) = varSrc;
    VariantInit(&varSrc);
  }
}

_variant_t::_variant_t(SHORT sSrc, VARTYPE vtSrc) {
  VariantInit(this);
  // Only VT_BOOL and VT_I2 are accepted; for VT_BOOL any nonzero value, such as 5, becomes
  // VARIANT_TRUE.
  if (vtSrc == VT_BOOL) {
    boolVal = sSrc != 0 ? VARIANT_TRUE : VARIANT_FALSE;
  } else if (vtSrc == VT_I2) {
    iVal = sSrc;
  } else {
    _com_issue_error(E_INVALIDARG);
  }
  vt = vtSrc;
}

_variant_t::_variant_t(LONG lSrc, VARTYPE vtSrc) {
  VariantInit(this);
  switch (vtSrc) {
    case VT_I4:
      lVal = lSrc;
      break;
    case VT_INT:
      intVal = lSrc;
      break;
    case VT_ERROR:
      scode = lSrc;
      break;
    case VT_BOOL:
      boolVal = lSrc != 0 ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    default:
      _com_issue_error(E_INVALIDARG);
  }
  vt = vtSrc;
}

_variant_t::_variant_t(FLOAT fltSrc) noexcept {
  VariantInit(this);
  vt = VT_R4;
  fltVal = fltSrc;
}

_variant_t::_variant_t(DOUBLE dblSrc, VARTYPE vtSrc) {
  if (vtSrc != VT_R8 && vtSrc != VT_DATE) _com_issue_error(E_INVALIDARG);
  VariantInit(this);
  vt = vtSrc;
  dblVal = dblSrc;
}

_variant_t::_variant_t(const CY& cySrc) noexcept {
  VariantInit(this);
  vt = VT_CY;
  cyVal = cySrc;
}

_variant_t::_variant_t(const _bstr_t& bstrSrc) {
  VariantInit(this);
  // copy() gives a separate BSTR that this variant owns and frees.
  bstrVal = bstrSrc.copy();
  vt = VT_BSTR;
}

_variant_t::_variant_t(const wchar_t* pSrc) {
  VariantInit(this);
  if (pSrc != nullptr) {
    bstrVal = SysAllocString(pSrc);
    if (bstrVal == nullptr) _com_issue_error(E_OUTOFMEMORY);
  }
  vt = VT_BSTR;
}

_variant_t::_variant_t(IDispatch* pSrc, bool fAddRef) noexcept {
  VariantInit(this);
  vt = VT_DISPATCH;
  pdispVal = pSrc;
  // With fAddRef false, the variant adopts the caller's reference, which VariantClear releases
  // later.
  if (pSrc != nullptr && fAddRef) pSrc->AddRef();
}

_variant_t::_variant_t(IUnknown* pSrc, bool fAddRef) noexcept {
  VariantInit(this);
  vt = VT_UNKNOWN;
  punkVal = pSrc;
  if (pSrc != nullptr && fAddRef) pSrc->AddRef();
}

_variant_t::_variant_t(bool boolSrc) noexcept {
  VariantInit(this);
  vt = VT_BOOL;
  boolVal = boolSrc ? VARIANT_TRUE : VARIANT_FALSE;
}

_variant_t::_variant_t(const DECIMAL& decSrc) noexcept {
  decVal = decSrc;
  // DECIMAL overlays the whole VARIANT, vt included, so vt must be set after decVal is copied.
  vt = VT_DECIMAL;
}

_variant_t::_variant_t(BYTE bSrc) noexcept {
  VariantInit(this);
  vt = VT_UI1;
  bVal = bSrc;
}

_variant_t::_variant_t(CHAR cSrc) noexcept {
  VariantInit(this);
  vt = VT_I1;
  cVal = cSrc;
}

_variant_t::_variant_t(USHORT usSrc) noexcept {
  VariantInit(this);
  vt = VT_UI2;
  uiVal = usSrc;
}

_variant_t::_variant_t(ULONG ulSrc) noexcept {
  VariantInit(this);
  vt = VT_UI4;
  ulVal = ulSrc;
}

_variant_t::_variant_t(LONGLONG i8Src) noexcept {
  VariantInit(this);
  vt = VT_I8;
  llVal = i8Src;
}

_variant_t::_variant_t(ULONGLONG ui8Src) noexcept {
  VariantInit(this);
  vt = VT_UI8;
  ullVal = ui8Src;
}

_variant_t::~_variant_t() {
  // Frees whatever the value owns: a BSTR, an interface reference or a SAFEARRAY.
  VariantClear(this);
}

_variant_t& _variant_t::operator=(const _variant_t& varSrc) {
  Check(VariantCopy(this, &varSrc));
  return *this;
}

_variant_t& _variant_t::operator=(_variant_t&& varSrc) noexcept {
  // Without this guard, clearing a self-move would destroy the value about to be moved.
  if (this != &varSrc) {
    VariantClear(this);
    static_cast<VARIANT&>(*this) = static_cast<VARIANT&>(varSrc);
    VariantInit(&varSrc);
  }
  return *this;
}

_variant_t& _variant_t::operator=(const VARIANT& varSrc) {
  Check(VariantCopy(this, &varSrc));
  return *this;
}

_variant_t::operator SHORT() const {
  // The matching type is read directly; any other goes through VariantChangeType, which raises
  // _com_error when the value cannot convert.
  return vt == VT_I2 ? iVal : Converted(*this, VT_I2).iVal;
}
_variant_t::operator LONG() const {
  return vt == VT_I4 ? lVal : Converted(*this, VT_I4).lVal;
}
_variant_t::operator FLOAT() const {
  return vt == VT_R4 ? fltVal : Converted(*this, VT_R4).fltVal;
}
_variant_t::operator DOUBLE() const {
  return vt == VT_R8 ? dblVal : Converted(*this, VT_R8).dblVal;
}
_variant_t::operator CY() const {
  return vt == VT_CY ? cyVal : Converted(*this, VT_CY).cyVal;
}
_variant_t::operator bool() const {
  // VARIANT_TRUE is -1, so the test is against zero rather than against 1.
  return (vt == VT_BOOL ? boolVal : Converted(*this, VT_BOOL).boolVal) != 0;
}
_variant_t::operator DECIMAL() const {
  if (vt == VT_DECIMAL) return decVal;
  return Converted(*this, VT_DECIMAL).decVal;
}
_variant_t::operator BYTE() const {
  return vt == VT_UI1 ? bVal : Converted(*this, VT_UI1).bVal;
}
_variant_t::operator CHAR() const {
  return vt == VT_I1 ? cVal : Converted(*this, VT_I1).cVal;
}
_variant_t::operator USHORT() const {
  return vt == VT_UI2 ? uiVal : Converted(*this, VT_UI2).uiVal;
}
_variant_t::operator ULONG() const {
  return vt == VT_UI4 ? ulVal : Converted(*this, VT_UI4).ulVal;
}
_variant_t::operator LONGLONG() const {
  return vt == VT_I8 ? llVal : Converted(*this, VT_I8).llVal;
}
_variant_t::operator ULONGLONG() const {
  return vt == VT_UI8 ? ullVal : Converted(*this, VT_UI8).ullVal;
}

_variant_t::operator _bstr_t() const {
  // Passing true copies the string, so the _bstr_t does not share this variant's BSTR.
  if (vt == VT_BSTR) return _bstr_t(bstrVal, true);
  _variant_t text = Converted(*this, VT_BSTR);
  return _bstr_t(text.bstrVal, true);
}

_variant_t::operator IDispatch*() const {
  // The copy holds its own reference; the extra AddRef survives its destruction, leaving the
  // caller one reference to release.
  _variant_t object = vt == VT_DISPATCH ? *this : Converted(*this, VT_DISPATCH);
  if (object.pdispVal != nullptr) object.pdispVal->AddRef();
  return object.pdispVal;
}

_variant_t::operator IUnknown*() const {
  _variant_t object = vt == VT_UNKNOWN ? *this : Converted(*this, VT_UNKNOWN);
  if (object.punkVal != nullptr) object.punkVal->AddRef();
  return object.punkVal;
}

bool _variant_t::operator==(const VARIANT& varSrc) const noexcept {
  if (this == &varSrc) return true;
  // Different types never compare equal, so VT_I2 5 and VT_I4 5 differ.
  if (vt != varSrc.vt) return false;
  switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
      return true;
    case VT_BSTR:
      // A null BSTR has length 0, so null and empty strings compare equal and memcmp is never
      // given a null pointer.
      return SysStringLen(bstrVal) == SysStringLen(varSrc.bstrVal) &&
             (SysStringLen(bstrVal) == 0 ||
              std::memcmp(bstrVal, varSrc.bstrVal, SysStringLen(bstrVal) * sizeof(OLECHAR)) == 0);
    case VT_DECIMAL:
      return decVal.scale == varSrc.decVal.scale && decVal.sign == varSrc.decVal.sign &&
             decVal.Hi32 == varSrc.decVal.Hi32 && decVal.Lo64 == varSrc.decVal.Lo64;
    case VT_I1:
    case VT_UI1:
      return bVal == varSrc.bVal;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
      // VT_BOOL compares raw values, so a nonzero value other than VARIANT_TRUE differs from
      // VARIANT_TRUE.
      return iVal == varSrc.iVal;
    case VT_R4:
      return fltVal == varSrc.fltVal;
    case VT_R8:
    case VT_DATE:
      return dblVal == varSrc.dblVal;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_ERROR:
      return lVal == varSrc.lVal;
    default:
      // 64-bit values and pointers (interfaces, arrays and references by identity).
      return llVal == varSrc.llVal;
  }
}

void _variant_t::Clear() {
  // Unlike the destructor, a failed clear raises an error here.
  Check(VariantClear(this));
}

void _variant_t::Attach(VARIANT& varSrc) {
  // The current value is freed before the new one is taken over, and varSrc is emptied so it keeps
  // no owner.
  Clear();
  static_cast<VARIANT&>(*this) = varSrc;
  VariantInit(&varSrc);
}

VARIANT _variant_t::Detach() {
  // The caller now owns the returned value and must clear it; this variant is left empty.
  VARIANT result = *this;
  VariantInit(this);
  return result;
}

VARIANT* _variant_t::GetAddress() {
  // The old value is freed first so that a call writing through the pointer does not leak it.
  Clear();
  return this;
}

void _variant_t::ChangeType(VARTYPE vartype, const _variant_t* pSrc) {
  const VARIANT* source = pSrc == nullptr ? this : pSrc;
  // Nothing to do when converting in place to the type already held; converting from another
  // variant writes the result into this one.
  if (source->vt == vartype && source == this) return;
  Check(VariantChangeType(this, source, 0, vartype));
}
