// VARIANT life cycle: initialise, clear (freeing what the VARIANT owns) and deep copy.
#include <oleauto.h>

#include "com/VariantTypes.h"

using standin::com::DereferenceShallow;
using standin::com::IsValidVarType;

extern "C" void VariantInit(VARIANTARG* pvarg) {
  if (pvarg == nullptr) return;
  pvarg->vt = VT_EMPTY;
  pvarg->wReserved1 = pvarg->wReserved2 = pvarg->wReserved3 = 0;
  // llVal spans the first eight bytes of the value union, so scalars and pointers alike read as
  // zero.
  pvarg->llVal = 0;
}

extern "C" HRESULT VariantClear(VARIANTARG* pvarg) {
  if (pvarg == nullptr) return E_INVALIDARG;
  if (!IsValidVarType(pvarg->vt)) return DISP_E_BADVARTYPE;
  // A by-reference VARIANT owns nothing, so only the pointer is dropped. For by-value arrays,
  // BSTRs and interface pointers the held resource is freed or released; other types own nothing.
  if ((pvarg->vt & VT_BYREF) == 0) {
    if ((pvarg->vt & VT_ARRAY) != 0) {
      if (pvarg->parray != nullptr) {
        const HRESULT hr = SafeArrayDestroy(pvarg->parray);
        // If destroying the array fails, the VARIANT is returned unchanged.
        if (FAILED(hr)) return hr;
      }
    } else if (pvarg->vt == VT_BSTR) {
      SysFreeString(pvarg->bstrVal);
    } else if (pvarg->vt == VT_DISPATCH || pvarg->vt == VT_UNKNOWN) {
      if (pvarg->punkVal != nullptr) pvarg->punkVal->Release();
    }
  }
  VariantInit(pvarg);
  return S_OK;
}

extern "C" HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc) {
  if (pvargDest == nullptr || pvargSrc == nullptr) return E_INVALIDARG;
  if (pvargDest == pvargSrc) return S_OK;
  if (!IsValidVarType(pvargSrc->vt)) return DISP_E_BADVARTYPE;

  // The source is copied bit for bit first and then its owned parts are duplicated, so a null
  // array or BSTR stays null in the copy.
  VARIANT copy = *pvargSrc;
  if ((copy.vt & VT_BYREF) == 0) {
    if ((copy.vt & VT_ARRAY) != 0) {
      if (pvargSrc->parray != nullptr) {
        const HRESULT hr = SafeArrayCopy(pvargSrc->parray, &copy.parray);
        if (FAILED(hr)) return hr;
      }
    } else if (copy.vt == VT_BSTR) {
      if (pvargSrc->bstrVal != nullptr) {
        // The length is passed so that embedded null characters survive.
        copy.bstrVal = SysAllocStringLen(pvargSrc->bstrVal, SysStringLen(pvargSrc->bstrVal));
        if (copy.bstrVal == nullptr) return E_OUTOFMEMORY;
      }
    } else if (copy.vt == VT_DISPATCH || copy.vt == VT_UNKNOWN) {
      if (copy.punkVal != nullptr) copy.punkVal->AddRef();
    }
  }
  // The destination is cleared only after the copy is complete, so a failed copy leaves it intact;
  // if clearing fails, the copy's resources are released.
  const HRESULT hr = VariantClear(pvargDest);
  if (FAILED(hr)) {
    VariantClear(&copy);
    return hr;
  }
  *pvargDest = copy;
  return S_OK;
}

extern "C" HRESULT VariantCopyInd(VARIANT* pvarDest, const VARIANTARG* pvargSrc) {
  if (pvarDest == nullptr || pvargSrc == nullptr) return E_INVALIDARG;
  if (!IsValidVarType(pvargSrc->vt)) return DISP_E_BADVARTYPE;
  VARIANT view;
  const HRESULT hr = DereferenceShallow(*pvargSrc, view);
  if (FAILED(hr)) return hr;
  // When destination and source are the same VARIANT, the copy is built in a separate VARIANT
  // first and then stored over the destination.
  if (pvarDest == pvargSrc) {
    // The reference is replaced by a copy of what it points at.
    VARIANT owned;
    VariantInit(&owned);
    const HRESULT copied = VariantCopy(&owned, &view);
    if (FAILED(copied)) return copied;
    *pvarDest = owned;
    return S_OK;
  }
  return VariantCopy(pvarDest, &view);
}
