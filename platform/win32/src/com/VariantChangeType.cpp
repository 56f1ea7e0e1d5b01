// VariantChangeType: the conversions between the scalar types of automation. Numbers convert to
// numbers with round-half-to-even and DISP_E_OVERFLOW out of range; texts are read and written in
// the pinned locale; booleans are -1 and 0; an object converts through its default property.
// Anything else is DISP_E_TYPEMISMATCH.
#include <oleauto.h>

#include <cmath>
#include <cwctype>
#include <limits>

#include "com/DecimalValue.h"
#include "com/VariantText.h"
#include "com/VariantTypes.h"

using namespace standin::com;

namespace {

// Bounds of the date range; VT_DATE writes and VarBstrFromDate refuse day counts outside them.
constexpr double kMinDate = -657434.0;          // 1/1/100
constexpr double kMaxDate = 2958465.999988426;  // 12/31/9999 23:59:59
// A CY holds the amount times 10000, so 1.5 is stored as 15000.
constexpr LONGLONG kCurrencyScale = 10000;

// A numeric value on its way between two types.
struct Number {
  // kind says which field holds the value; the others are not kept in step, except that text input
  // sets both integer and real.
  enum Kind { Integer, Real, Currency } kind;
  __int128 integer = 0;
  long double real = 0;
  LONGLONG currency = 0;
};

__int128 RoundHalfEven(long double value) {
  // nearbyintl rounds in the current rounding mode, which by default sends halves to the even
  // neighbour: 2.5 gives 2 and 3.5 gives 4.
  return static_cast<__int128>(std::nearbyintl(value));
}

__int128 CurrencyToInteger(LONGLONG amount) {
  // Division truncates toward zero, so rest carries the sign of amount. 35000 gives whole 3 and
  // rest 5000, and a half with an odd whole rounds up to 4; 25000 stays 2 and -35000 goes to -4.
  __int128 whole = amount / kCurrencyScale;
  const LONGLONG rest = amount % kCurrencyScale;
  const LONGLONG half = kCurrencyScale / 2;
  if (rest > half || (rest == half && whole % 2 != 0)) ++whole;
  if (rest < -half || (rest == -half && whole % 2 != 0)) --whole;
  return whole;
}

long double AsReal(const Number& n) {
  switch (n.kind) {
    case Number::Integer:
      return static_cast<long double>(n.integer);
    case Number::Currency:
      return static_cast<long double>(n.currency) / kCurrencyScale;
    default:
      return n.real;
  }
}

HRESULT AsInteger(const Number& n, __int128& out) {
  switch (n.kind) {
    case Number::Integer:
      out = n.integer;
      return S_OK;
    case Number::Currency:
      out = CurrencyToInteger(n.currency);
      return S_OK;
    default:
      // The bound rejects NaN and infinities, since the comparison is false for them, and keeps
      // the cast to __int128 in range; StoreInteger then checks the target type's range.
      if (!(std::fabs(n.real) < 1e30L)) return DISP_E_OVERFLOW;
      out = RoundHalfEven(n.real);
      return S_OK;
  }
}

HRESULT ReadNumber(const VARIANT& v, Number& n) {
  n.kind = Number::Integer;
  switch (v.vt) {
    case VT_EMPTY:
      n.integer = 0;
      return S_OK;
    case VT_I1:
      n.integer = v.cVal;
      return S_OK;
    case VT_UI1:
      n.integer = v.bVal;
      return S_OK;
    case VT_I2:
      n.integer = v.iVal;
      return S_OK;
    case VT_UI2:
      n.integer = v.uiVal;
      return S_OK;
    case VT_BOOL:
      // VARIANT_TRUE is -1, so a true boolean reads as the number -1.
      n.integer = v.boolVal;
      return S_OK;
    case VT_I4:
      n.integer = v.lVal;
      return S_OK;
    case VT_INT:
      n.integer = v.intVal;
      return S_OK;
    case VT_UI4:
      n.integer = v.ulVal;
      return S_OK;
    case VT_UINT:
      n.integer = v.uintVal;
      return S_OK;
    case VT_I8:
      n.integer = v.llVal;
      return S_OK;
    case VT_UI8:
      n.integer = v.ullVal;
      return S_OK;
    case VT_R4:
      n.kind = Number::Real;
      n.real = v.fltVal;
      return S_OK;
    case VT_R8:
      n.kind = Number::Real;
      n.real = v.dblVal;
      return S_OK;
    case VT_DATE:
      n.kind = Number::Real;
      // A date reads as its day count, with the time of day as the fraction.
      n.real = v.date;
      return S_OK;
    case VT_CY:
      n.kind = Number::Currency;
      n.currency = v.cyVal.int64;
      return S_OK;
    case VT_DECIMAL:
      n.kind = Number::Real;
      n.real = DecimalToReal(v.decVal);
      return S_OK;
    case VT_BSTR: {
      // The length comes from SysStringLen, so a null BSTR reads as empty text; text that does not
      // parse is a type mismatch.
      const std::wstring text(v.bstrVal == nullptr ? L"" : v.bstrVal, SysStringLen(v.bstrVal));
      if (const auto parsed = ParseNumberText(text)) {
        n.kind = parsed->isInteger ? Number::Integer : Number::Real;
        n.integer = parsed->integer;
        n.real = parsed->real;
        return S_OK;
      }
      return DISP_E_TYPEMISMATCH;
    }
    default:
      return DISP_E_TYPEMISMATCH;
  }
}

template <class T>
HRESULT StoreInteger(const Number& n, T& out) {
  __int128 value;
  const HRESULT hr = AsInteger(n, value);
  if (FAILED(hr)) return hr;
  // 300 into VT_UI1 or -1 into VT_UI4 fails with DISP_E_OVERFLOW, while 2.5 into VT_I2 stores 2.
  if (value < static_cast<__int128>(std::numeric_limits<T>::min()) ||
      value > static_cast<__int128>(std::numeric_limits<T>::max()))
    return DISP_E_OVERFLOW;
  out = static_cast<T>(value);
  return S_OK;
}

// Fills only the union member for vt; the caller sets out.vt once this succeeds.
HRESULT WriteNumber(const Number& n, VARTYPE vt, VARIANT& out) {
  switch (vt) {
    case VT_I1:
      return StoreInteger(n, out.cVal);
    case VT_UI1:
      return StoreInteger(n, out.bVal);
    case VT_I2:
      return StoreInteger(n, out.iVal);
    case VT_UI2:
      return StoreInteger(n, out.uiVal);
    case VT_I4:
      return StoreInteger(n, out.lVal);
    case VT_INT:
      return StoreInteger(n, out.intVal);
    case VT_UI4:
      return StoreInteger(n, out.ulVal);
    case VT_UINT:
      return StoreInteger(n, out.uintVal);
    case VT_I8:
      return StoreInteger(n, out.llVal);
    case VT_UI8:
      return StoreInteger(n, out.ullVal);
    case VT_BOOL:
      // Any nonzero value is true, so 0.5 becomes VARIANT_TRUE.
      out.boolVal = AsReal(n) != 0 ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    case VT_R4: {
      const long double value = AsReal(n);
      if (std::fabs(value) > std::numeric_limits<float>::max()) return DISP_E_OVERFLOW;
      out.fltVal = static_cast<float>(value);
      return S_OK;
    }
    case VT_R8: {
      const long double value = AsReal(n);
      if (std::fabs(value) > std::numeric_limits<double>::max()) return DISP_E_OVERFLOW;
      out.dblVal = static_cast<double>(value);
      return S_OK;
    }
    case VT_DATE: {
      const long double value = AsReal(n);
      if (value < kMinDate || value > kMaxDate) return DISP_E_OVERFLOW;
      out.date = static_cast<double>(value);
      return S_OK;
    }
    case VT_CY: {
      if (n.kind == Number::Currency) {
        out.cyVal.int64 = n.currency;
        return S_OK;
      }
      const long double scaled = n.kind == Number::Integer
                                     ? static_cast<long double>(n.integer) * kCurrencyScale
                                     : std::nearbyintl(n.real * kCurrencyScale);
      // Values whose scaled magnitude reaches the bound are refused before the cast to LONGLONG.
      if (!(std::fabs(scaled) < 9.2233720368547758e18L)) return DISP_E_OVERFLOW;
      out.cyVal.int64 = n.kind == Number::Integer ? static_cast<LONGLONG>(n.integer * kCurrencyScale)
                                                  : static_cast<LONGLONG>(scaled);
      return S_OK;
    }
    case VT_DECIMAL: {
      DECIMAL value{};
      if (n.kind == Number::Integer) {
        value = DecimalFromInteger(n.integer);
      } else if (n.kind == Number::Currency) {
        // The scaled currency count with scale 4 keeps the value exact, so 15000 becomes 1.5000.
        value = DecimalFromInteger(n.currency);
        value.scale = 4;
      } else if (!DecimalFromReal(n.real, value)) {
        return DISP_E_OVERFLOW;
      }
      out.decVal = value;
      return S_OK;
    }
    default:
      return DISP_E_TYPEMISMATCH;
  }
}

std::wstring TextOf(const VARIANT& v, USHORT wFlags) {
  switch (v.vt) {
    case VT_EMPTY:
      return L"";
    case VT_BOOL:
      if ((wFlags & VARIANT_ALPHABOOL) != 0) return v.boolVal ? L"True" : L"False";
      return v.boolVal ? L"-1" : L"0";
    case VT_R4:
      return RealToText(v.fltVal, 7);
    case VT_R8:
      return RealToText(v.dblVal, 15);
    case VT_DATE:
      return DateToText(v.date);
    case VT_CY:
      return CurrencyToText(v.cyVal.int64);
    case VT_DECIMAL:
      return DecimalToText(v.decVal);
    default: {
      Number n;
      ReadNumber(v, n);
      const bool negative = n.integer < 0;
      // Negating in unsigned 128 bits covers the most negative value. -205 gives magnitude 205,
      // the digits are prepended one by one to form "205", and the result is "-205"; the do-while
      // makes zero print as "0".
      unsigned __int128 magnitude = negative ? -static_cast<unsigned __int128>(n.integer) : n.integer;
      std::wstring digits;
      do {
        digits.insert(digits.begin(), static_cast<wchar_t>(L'0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
      } while (magnitude != 0);
      return negative ? L"-" + digits : digits;
    }
  }
}

bool IsTrueText(const std::wstring& text, bool& value) {
  std::wstring word;
  for (wchar_t c : text)
    if (!std::iswspace(c)) word += static_cast<wchar_t>(std::towlower(c));
  if (word == L"true")
    value = true;
  else if (word == L"false")
    value = false;
  else
    return false;
  return true;
}

// Converts a by-value scalar that is not an object.
HRESULT ConvertValue(const VARIANT& src, USHORT wFlags, VARTYPE vt, VARIANT& out) {
  // out starts empty, so a failed conversion leaves nothing to clear.
  VariantInit(&out);
  if (src.vt == vt) return VariantCopy(&out, &src);
  // Null and error values convert to nothing else, and nothing else converts to them or to empty.
  if (src.vt == VT_NULL || src.vt == VT_ERROR || vt == VT_NULL || vt == VT_ERROR || vt == VT_EMPTY)
    return DISP_E_TYPEMISMATCH;
  if (vt == VT_BSTR) {
    if (!IsScalarVarType(src.vt) || src.vt == VT_UNKNOWN || src.vt == VT_DISPATCH) return DISP_E_TYPEMISMATCH;
    const std::wstring text = TextOf(src, wFlags);
    out.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (out.bstrVal == nullptr) return E_OUTOFMEMORY;
    out.vt = VT_BSTR;
    return S_OK;
  }
  if (src.vt == VT_BSTR && vt == VT_BOOL) {
    bool value;
    // Text that is neither word falls through, so "-1" still reaches ReadNumber and becomes
    // VARIANT_TRUE.
    if (IsTrueText(std::wstring(src.bstrVal == nullptr ? L"" : src.bstrVal), value)) {
      out.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
      out.vt = VT_BOOL;
      return S_OK;
    }
  }
  if (src.vt == VT_BSTR && vt == VT_DATE) {
    const std::wstring text(src.bstrVal == nullptr ? L"" : src.bstrVal);
    // Text that ParseDateText rejects falls through and is read as a number, taken as a day count.
    if (const auto date = ParseDateText(text)) {
      out.date = *date;
      out.vt = VT_DATE;
      return S_OK;
    }
  }
  Number n;
  HRESULT hr = ReadNumber(src, n);
  if (FAILED(hr)) return hr;
  // The number is written into a separate VARIANT so that out stays empty when WriteNumber fails.
  VARIANT result;
  VariantInit(&result);
  hr = WriteNumber(n, vt, result);
  if (FAILED(hr)) return hr;
  out = result;
  out.vt = vt;
  return S_OK;
}

HRESULT DefaultValueOf(IDispatch* object, VARIANT& value) {
  VariantInit(&value);
  if (object == nullptr) return DISP_E_TYPEMISMATCH;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  // The default property is fetched with DISPID_VALUE and no arguments; any failure becomes a type
  // mismatch.
  const HRESULT hr = object->Invoke(DISPID_VALUE, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none,
                                    &value, nullptr, nullptr);
  if (FAILED(hr)) return DISP_E_TYPEMISMATCH;
  // Objects, arrays and references are refused and released, so only one level of default property
  // is followed.
  if (value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN || (value.vt & (VT_ARRAY | VT_BYREF)) != 0) {
    VariantClear(&value);
    return DISP_E_TYPEMISMATCH;
  }
  return S_OK;
}

// An object from an object (by query) or from VT_EMPTY (no object).
HRESULT ConvertInterface(const VARIANT& src, VARTYPE vt, VARIANT& out) {
  VariantInit(&out);
  // VT_EMPTY or a null pointer gives a null object of the requested type.
  if (src.vt == VT_EMPTY || src.punkVal == nullptr) {
    out.vt = vt;
    return S_OK;
  }
  void* result = nullptr;
  // QueryInterface adds the reference that out now owns.
  if (FAILED(src.punkVal->QueryInterface(vt == VT_DISPATCH ? IID_IDispatch : IID_IUnknown, &result)))
    return DISP_E_TYPEMISMATCH;
  out.punkVal = static_cast<IUnknown*>(result);
  out.vt = vt;
  return S_OK;
}

}  // namespace

extern "C" HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags,
                                     VARTYPE vt) {
  if (pvargDest == nullptr || pvarSrc == nullptr) return E_INVALIDARG;
  if (!IsValidVarType(pvarSrc->vt)) return DISP_E_BADVARTYPE;
  // VT_EMPTY is allowed as a target here, but it succeeds only from an empty source, since
  // ConvertValue refuses it otherwise.
  if (!IsValidVarType(vt) && vt != VT_EMPTY) return DISP_E_BADVARTYPE;
  if ((vt & VT_BYREF) != 0) return DISP_E_TYPEMISMATCH;

  VARIANT view;
  HRESULT hr = DereferenceShallow(*pvarSrc, view);
  if (FAILED(hr)) return hr;

  VARIANT result;
  VariantInit(&result);
  // The branches run in order: the same type is copied, arrays are refused, interface targets
  // query, objects go through their default property unless VARIANT_NOVALUEPROP is set, other
  // IUnknown sources are refused, and scalars convert directly.
  if (view.vt == vt) {
    hr = VariantCopy(&result, &view);
  } else if ((view.vt & VT_ARRAY) != 0 || (vt & VT_ARRAY) != 0) {
    hr = DISP_E_TYPEMISMATCH;
  } else if (vt == VT_DISPATCH || vt == VT_UNKNOWN) {
    hr = view.vt == VT_DISPATCH || view.vt == VT_UNKNOWN || view.vt == VT_EMPTY
             ? ConvertInterface(view, vt, result)
             : DISP_E_TYPEMISMATCH;
  } else if (view.vt == VT_DISPATCH) {
    if ((wFlags & VARIANT_NOVALUEPROP) != 0) return DISP_E_TYPEMISMATCH;
    VARIANT value;
    hr = DefaultValueOf(view.pdispVal, value);
    if (SUCCEEDED(hr)) {
      hr = ConvertValue(value, wFlags, vt, result);
      VariantClear(&value);
    }
  } else if (view.vt == VT_UNKNOWN) {
    hr = DISP_E_TYPEMISMATCH;
  } else {
    hr = ConvertValue(view, wFlags, vt, result);
  }
  if (FAILED(hr)) return hr;

  // The destination is cleared only once the conversion has worked, so it may be the source.
  hr = VariantClear(pvargDest);
  if (FAILED(hr)) {
    VariantClear(&result);
    return hr;
  }
  *pvargDest = result;
  return S_OK;
}

extern "C" HRESULT VarBstrFromDate(DATE dateIn, LCID, ULONG, BSTR* pbstrOut) {
  if (pbstrOut == nullptr) return E_INVALIDARG;
  // Out-of-range dates give E_INVALIDARG here, not DISP_E_OVERFLOW; the locale and flags arguments
  // are ignored.
  if (dateIn < kMinDate || dateIn > kMaxDate) return E_INVALIDARG;
  const std::wstring text = DateToText(dateIn);
  *pbstrOut = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *pbstrOut == nullptr ? E_OUTOFMEMORY : S_OK;
}
