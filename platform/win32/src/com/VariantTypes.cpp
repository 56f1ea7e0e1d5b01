/*
 * Classifies VARTYPE values and gives a by-value view of what a by-reference VARIANT points at.
 * IsValidVarType splits a type into its base and its VT_ARRAY and VT_BYREF flags and defers to
 * IsScalarVarType. DereferenceShallow relies on SizeOfVarType to know how many bytes to copy from
 * behind a reference.
 */
#include "com/VariantTypes.h"

#include <cstring>

namespace standin::com {

bool IsScalarVarType(VARTYPE vt) {
  switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_ERROR:
    case VT_BOOL:
    case VT_UNKNOWN:
    case VT_DECIMAL:
    case VT_I1:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_I8:
    case VT_UI8:
    case VT_INT:
    case VT_UINT:
      return true;
    default:
      return false;
  }
}

bool IsValidVarType(VARTYPE vt) {
  const VARTYPE base = vt & VT_TYPEMASK;
  const VARTYPE flags = vt & ~VT_TYPEMASK;
  // With no flags only a scalar qualifies, so plain VT_VARIANT is rejected while VT_ARRAY |
  // VT_VARIANT is accepted.
  if (flags == 0) return IsScalarVarType(base);
  if (flags != VT_ARRAY && flags != VT_BYREF && flags != (VT_ARRAY | VT_BYREF)) return false;
  // An array of, or reference to, VT_EMPTY or VT_NULL is never valid.
  if (base == VT_EMPTY || base == VT_NULL) return false;
  if (base == VT_VARIANT) return true;
  return IsScalarVarType(base);
}

ULONG SizeOfVarType(VARTYPE vt) {
  switch (vt) {
    case VT_I1:
    case VT_UI1:
      return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
      return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR:
      return 4;
    case VT_I8:
    case VT_UI8:
    case VT_R8:
    case VT_DATE:
    case VT_CY:
      return 8;
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_UNKNOWN:
      return sizeof(void*);
    case VT_DECIMAL:
      return sizeof(DECIMAL);
    case VT_VARIANT:
      return sizeof(VARIANT);
    default:
      return 0;
  }
}

HRESULT DereferenceShallow(const VARIANT& src, VARIANT& view) {
  if ((src.vt & VT_BYREF) == 0) {
    // The view is a plain bitwise copy sharing any string, interface or array with src, so it must
    // not be cleared.
    view = src;
    return S_OK;
  }
  if (src.byref == nullptr) return E_INVALIDARG;
  const VARTYPE base = src.vt & ~VT_BYREF;
  if (base == VT_VARIANT) {
    // Only one level is followed: a reference to a variant that is itself a reference is refused.
    if ((src.pvarVal->vt & VT_BYREF) != 0) return E_INVALIDARG;
    view = *src.pvarVal;
    return S_OK;
  }
  VariantInit(&view);
  if ((base & VT_ARRAY) != 0) {
    // The array flag stays in base, so the view comes out as an array held by value.
    view.parray = *src.pparray;
  } else if (base == VT_DECIMAL) {
    // DECIMAL spans the whole VARIANT, vt included, so it is copied by field and vt is set
    // afterwards.
    view.decVal = *src.pdecVal;
  } else {
    const ULONG size = SizeOfVarType(base);
    // A base with no fixed size, such as VT_EMPTY, cannot be read through a reference.
    if (size == 0) return DISP_E_BADVARTYPE;
    // Every value a VARIANT holds in place starts at the same byte of its union.
    std::memcpy(&view.llVal, src.byref, size);
  }
  view.vt = base;
  return S_OK;
}

}  // namespace standin::com
