/*
 * Unpacks IDispatch::Invoke arguments for handlers. The constructor reverses rgvarg into
 * positional order and sets aside the value of a property put. The readers convert each VARIANT
 * through VariantNumber and VariantText, throwing DispatchFailure for a missing required or
 * unconvertible argument. The Return family writes the single result, clearing what it held first,
 * and does nothing when the caller gave no result pointer.
 */
#include "com/DispatchCall.h"

#include <cwchar>

namespace excelcom {

// Follows VT_VARIANT by-reference chains recursively; other by-reference types are left for the
// caller.
const VARIANT& Dereference(const VARIANT& v) {
  if (v.vt == (VT_VARIANT | VT_BYREF) && v.pvarVal) return Dereference(*v.pvarVal);
  return v;
}

bool IsMissing(const VARIANT& v) {
  const VARIANT& d = Dereference(v);
  // VT_EMPTY, and the DISP_E_PARAMNOTFOUND error passed for an omitted optional argument, both
  // count as missing.
  return d.vt == VT_EMPTY || (d.vt == VT_ERROR && d.scode == DISP_E_PARAMNOTFOUND);
}

std::optional<double> VariantNumber(const VARIANT& value) {
  const VARIANT& v = Dereference(value);
  switch (v.vt) {
    case VT_I1:
      return v.cVal;
    case VT_UI1:
      return v.bVal;
    case VT_I2:
      return v.iVal;
    case VT_UI2:
      return v.uiVal;
    case VT_I4:
      return v.lVal;
    case VT_UI4:
      return v.ulVal;
    case VT_INT:
      return v.intVal;
    case VT_UINT:
      return v.uintVal;
    case VT_I8:
      return static_cast<double>(v.llVal);
    case VT_UI8:
      return static_cast<double>(v.ullVal);
    case VT_R4:
      return v.fltVal;
    case VT_R8:
      return v.dblVal;
    case VT_DATE:
      return v.date;
    case VT_BOOL:
      // VARIANT_TRUE reads as -1, as in Automation.
      return v.boolVal ? -1 : 0;
    case VT_CY:
      // Currency is scaled by 10000: an int64 of 12345 gives 1.2345.
      return static_cast<double>(v.cyVal.int64) / 10000.0;
    // Only these four by-reference types are followed; a null pointer gives no number.
    case VT_I4 | VT_BYREF:
      return v.plVal ? std::optional<double>(*v.plVal) : std::nullopt;
    case VT_I2 | VT_BYREF:
      return v.piVal ? std::optional<double>(*v.piVal) : std::nullopt;
    case VT_R8 | VT_BYREF:
      return v.pdblVal ? std::optional<double>(*v.pdblVal) : std::nullopt;
    case VT_BOOL | VT_BYREF:
      return v.pboolVal ? std::optional<double>(*v.pboolVal ? -1 : 0) : std::nullopt;
    case VT_BSTR: {
      // A null or empty string is not a number.
      if (!v.bstrVal || !*v.bstrVal) return std::nullopt;
      wchar_t* end = nullptr;
      double n = std::wcstod(v.bstrVal, &end);
      // Any trailing character rejects the string: "12" gives 12, while "12a" and "12 " give
      // nullopt.
      if (*end != 0) return std::nullopt;
      return n;
    }
    default:
      return std::nullopt;
  }
}

std::optional<std::wstring> VariantText(const VARIANT& value) {
  const VARIANT& v = Dereference(value);
  // A null BSTR reads as empty; the length comes from SysStringLen, so embedded nulls are kept.
  if (v.vt == VT_BSTR) return v.bstrVal ? std::wstring(v.bstrVal, SysStringLen(v.bstrVal)) : std::wstring();
  if (v.vt == (VT_BSTR | VT_BYREF)) {
    if (!v.pbstrVal) return std::nullopt;
    BSTR b = *v.pbstrVal;
    return b ? std::wstring(b, SysStringLen(b)) : std::wstring();
  }
  // Booleans give True or False here, before the numeric path would turn them into -1 and 0.
  if (v.vt == VT_BOOL) return std::wstring(v.boolVal ? L"True" : L"False");
  if (auto n = VariantNumber(v)) {
    wchar_t buffer[64];
    // %.15g: 0.1 gives 0.1 and 1e20 gives 1e+20.
    std::swprintf(buffer, 64, L"%.15g", *n);
    return std::wstring(buffer);
  }
  return std::nullopt;
}

DispatchCall::DispatchCall(WORD flags, const DISPPARAMS& params, VARIANT* result)
    : m_flags(flags), m_result(result) {
  // rgvarg holds the arguments last first; a named DISPID_PROPERTYPUT argument is the put value.
  UINT named = params.cNamedArgs;
  // Named arguments sit at the front of rgvarg; the last one named DISPID_PROPERTYPUT is taken as
  // the put value.
  for (UINT i = 0; i < named; ++i)
    if (params.rgdispidNamedArgs && params.rgdispidNamedArgs[i] == DISPID_PROPERTYPUT)
      m_put = &params.rgvarg[i];
  // A put with no named put argument takes rgvarg[0], the last positional argument, and counts it
  // as named so it is left out of the positional list.
  if (IsPut() && !m_put && params.cArgs > 0) {
    m_put = &params.rgvarg[0];
    named = named > 0 ? named : 1;
  }
  // Walking down from cArgs reverses the order: three arguments, none named, give rgvarg[2], [1],
  // [0] as positions 0, 1, 2.
  for (UINT i = params.cArgs; i > named; --i) m_args.push_back(&params.rgvarg[i - 1]);
  if (IsPut() && !m_put) throw DispatchFailure(DISP_E_BADPARAMCOUNT);
}

bool DispatchCall::Has(size_t index) const {
  // An index past the end and an omitted argument both count as absent.
  return index < m_args.size() && !IsMissing(*m_args[index]);
}

const VARIANT* DispatchCall::Arg(size_t index) const {
  return Has(index) ? &Dereference(*m_args[index]) : nullptr;
}

long DispatchCall::Long(size_t index) const {
  if (!Has(index)) throw DispatchFailure(DISP_E_PARAMNOTOPTIONAL);
  auto n = VariantNumber(*m_args[index]);
  if (!n) throw DispatchFailure(DISP_E_TYPEMISMATCH);
  return static_cast<long>(*n);
}

long DispatchCall::Long(size_t index, long fallback) const {
  return Has(index) ? Long(index) : fallback;
}

bool DispatchCall::Bool(size_t index) const {
  // Any nonzero number is true, so -1 and 2 give true, and the string "0" gives false.
  return Long(index) != 0;
}

bool DispatchCall::Bool(size_t index, bool fallback) const {
  return Has(index) ? Bool(index) : fallback;
}

std::wstring DispatchCall::String(size_t index) const {
  if (!Has(index)) throw DispatchFailure(DISP_E_PARAMNOTOPTIONAL);
  auto t = VariantText(*m_args[index]);
  if (!t) throw DispatchFailure(DISP_E_TYPEMISMATCH);
  return *t;
}

std::wstring DispatchCall::String(size_t index, const std::wstring& fallback) const {
  return Has(index) ? String(index) : fallback;
}

IDispatch* DispatchCall::Object(size_t index) const {
  const VARIANT* v = Arg(index);
  if (!v) return nullptr;
  if (v->vt == VT_DISPATCH) return v->pdispVal;
  if (v->vt == (VT_DISPATCH | VT_BYREF)) return v->ppdispVal ? *v->ppdispVal : nullptr;
  // Any other type, VT_UNKNOWN included, gives null.
  return nullptr;
}

const VARIANT& DispatchCall::PutValue() const {
  // Meant only for a put: the constructor guarantees a value then, and for other calls m_put stays
  // null.
  return Dereference(*m_put);
}

long DispatchCall::PutLong() const {
  auto n = VariantNumber(PutValue());
  if (!n) throw DispatchFailure(DISP_E_TYPEMISMATCH);
  return static_cast<long>(*n);
}

double DispatchCall::PutDouble() const {
  auto n = VariantNumber(PutValue());
  if (!n) throw DispatchFailure(DISP_E_TYPEMISMATCH);
  return *n;
}

bool DispatchCall::PutBool() const {
  return PutLong() != 0;
}

std::wstring DispatchCall::PutString() const {
  auto t = VariantText(PutValue());
  if (!t) throw DispatchFailure(DISP_E_TYPEMISMATCH);
  return *t;
}

void DispatchCall::Return(long value) {
  if (!m_result) return;
  // Clearing first frees any string or object an earlier Return left in the result.
  VariantClear(m_result);
  m_result->vt = VT_I4;
  m_result->lVal = value;
}

void DispatchCall::ReturnDouble(double value) {
  if (!m_result) return;
  VariantClear(m_result);
  m_result->vt = VT_R8;
  m_result->dblVal = value;
}

void DispatchCall::ReturnBool(bool value) {
  if (!m_result) return;
  VariantClear(m_result);
  m_result->vt = VT_BOOL;
  m_result->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

void DispatchCall::Return(const std::wstring& value) {
  if (!m_result) return;
  VariantClear(m_result);
  m_result->vt = VT_BSTR;
  // Built from the length, so embedded nulls survive.
  m_result->bstrVal = SysAllocStringLen(value.c_str(), static_cast<UINT>(value.size()));
}

void DispatchCall::Return(IDispatch* object) {
  // With no result slot, the reference handed over is released so it is not kept.
  if (!m_result) {
    if (object) object->Release();
    return;
  }
  VariantClear(m_result);
  m_result->vt = VT_DISPATCH;
  m_result->pdispVal = object;
}

void DispatchCall::ReturnNull() {
  if (!m_result) return;
  VariantClear(m_result);
  m_result->vt = VT_NULL;
}

void DispatchCall::ReturnError(SCODE code) {
  if (!m_result) return;
  VariantClear(m_result);
  m_result->vt = VT_ERROR;
  m_result->scode = code;
}

void DispatchCall::ReturnVariant(const VARIANT& value) {
  if (!m_result) return;
  VariantClear(m_result);
  // VariantCopy makes its own copy and references; the argument stays the caller's.
  VariantCopy(m_result, &value);
}

}  // namespace excelcom
