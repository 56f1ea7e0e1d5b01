// One-dimensional SAFEARRAYs. Elements of type BSTR, VARIANT, IDispatch* and IUnknown* are owned
// by the array: PutElement stores a copy, GetElement hands out a copy, Destroy frees them.
#include <oleauto.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "com/VariantTypes.h"

namespace {

// The array header keeps its element type in front of itself, as the platform does.
struct ArrayBlock {
  // Written at creation and read back through BlockOf; only arrays made by SafeArrayCreateVector
  // carry it.
  VARTYPE vt;
  SAFEARRAY array;
};

// Marks the element kinds the array owns, the same ones ClearElement and CopyElement treat
// specially.
USHORT FeaturesOf(VARTYPE vt) {
  switch (vt) {
    case VT_BSTR:
      return FADF_HAVEVARTYPE | FADF_BSTR;
    case VT_DISPATCH:
      return FADF_HAVEVARTYPE | FADF_DISPATCH;
    case VT_UNKNOWN:
      return FADF_HAVEVARTYPE | FADF_UNKNOWN;
    case VT_VARIANT:
      return FADF_HAVEVARTYPE | FADF_VARIANT;
    default:
      return FADF_HAVEVARTYPE;
  }
}

ArrayBlock* BlockOf(SAFEARRAY* psa) {
  // Steps back from the SAFEARRAY member to its enclosing block, so psa must have come from
  // SafeArrayCreateVector.
  return reinterpret_cast<ArrayBlock*>(reinterpret_cast<BYTE*>(psa) - offsetof(ArrayBlock, array));
}

VARTYPE VarTypeOf(SAFEARRAY* psa) {
  return BlockOf(psa)->vt;
}

BYTE* ElementAt(SAFEARRAY* psa, ULONG index) {
  // Elements are packed cbElements apart, so index 3 of 4-byte elements starts at byte 12.
  return static_cast<BYTE*>(psa->pvData) + index * psa->cbElements;
}

HRESULT IndexOf(SAFEARRAY* psa, const LONG* rgIndices, ULONG& index) {
  if (psa == nullptr || rgIndices == nullptr) return E_INVALIDARG;
  // Only the first dimension is used. The subtraction is done in long long so extreme bounds
  // cannot wrap: lLbound -2 and index 1 give offset 3, which is valid only if there are more than
  // 3 elements.
  const long long offset = static_cast<long long>(rgIndices[0]) - psa->rgsabound[0].lLbound;
  if (offset < 0 || offset >= static_cast<long long>(psa->rgsabound[0].cElements)) return DISP_E_BADINDEX;
  index = static_cast<ULONG>(offset);
  return S_OK;
}

// Frees what the element owns and nulls it, so a second clear of the same slot does nothing.
void ClearElement(VARTYPE vt, BYTE* element) {
  switch (vt) {
    case VT_BSTR:
      SysFreeString(*reinterpret_cast<BSTR*>(element));
      *reinterpret_cast<BSTR*>(element) = nullptr;
      break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
      if (IUnknown* unknown = *reinterpret_cast<IUnknown**>(element)) unknown->Release();
      *reinterpret_cast<IUnknown**>(element) = nullptr;
      break;
    case VT_VARIANT:
      VariantClear(reinterpret_cast<VARIANT*>(element));
      break;
    default:
      break;
  }
}

// Copies one element from `from` into the cleared `to`.
HRESULT CopyElement(VARTYPE vt, ULONG size, const BYTE* from, BYTE* to) {
  switch (vt) {
    case VT_BSTR: {
      BSTR source = *reinterpret_cast<const BSTR*>(from);
      BSTR copy = nullptr;
      if (source != nullptr) {
        // Copies by length so embedded nulls survive; a null BSTR stays null.
        copy = SysAllocStringLen(source, SysStringLen(source));
        if (copy == nullptr) return E_OUTOFMEMORY;
      }
      *reinterpret_cast<BSTR*>(to) = copy;
      return S_OK;
    }
    case VT_DISPATCH:
    case VT_UNKNOWN: {
      IUnknown* unknown = *reinterpret_cast<IUnknown* const*>(from);
      if (unknown != nullptr) unknown->AddRef();
      *reinterpret_cast<IUnknown**>(to) = unknown;
      return S_OK;
    }
    case VT_VARIANT:
      // VariantCopy clears its destination first, so the raw bytes at to must become a valid empty
      // VARIANT before the call.
      VariantInit(reinterpret_cast<VARIANT*>(to));
      return VariantCopy(reinterpret_cast<VARIANT*>(to), reinterpret_cast<const VARIANT*>(from));
    default:
      std::memcpy(to, from, size);
      return S_OK;
  }
}

}  // namespace

extern "C" SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements) {
  const ULONG size = standin::com::SizeOfVarType(vt);
  // Unsupported types have size 0. The total must fit in 0x7FFFFFFF bytes, so 8-byte elements
  // allow at most 268435455 of them.
  if (size == 0 || cElements > 0x7FFFFFFFu / size) return nullptr;
  // The block is value-initialised, so cLocks starts at 0.
  auto* block = new (std::nothrow) ArrayBlock{};
  if (block == nullptr) return nullptr;
  SAFEARRAY& array = block->array;
  block->vt = vt;
  array.cDims = 1;
  array.fFeatures = FeaturesOf(vt);
  array.cbElements = size;
  array.rgsabound[0] = {cElements, lLbound};
  // Zero-filled storage is the empty value of every element type (null BSTR, VT_EMPTY VARIANT).
  array.pvData = std::calloc(cElements == 0 ? 1 : cElements, size);
  if (array.pvData == nullptr) {
    delete block;
    return nullptr;
  }
  return &array;
}

extern "C" SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* rgsabound) {
  // Only one-dimensional arrays are supported; anything else gives null.
  if (cDims != 1 || rgsabound == nullptr) return nullptr;
  return SafeArrayCreateVector(vt, rgsabound[0].lLbound, rgsabound[0].cElements);
}

extern "C" HRESULT SafeArrayDestroy(SAFEARRAY* psa) {
  if (psa == nullptr) return S_OK;
  // An array locked through SafeArrayLock or SafeArrayAccessData is refused until every lock is
  // undone.
  if (psa->cLocks != 0) return DISP_E_ARRAYISLOCKED;
  const VARTYPE vt = VarTypeOf(psa);
  for (ULONG i = 0; i < psa->rgsabound[0].cElements; ++i) ClearElement(vt, ElementAt(psa, i));
  std::free(psa->pvData);
  delete BlockOf(psa);
  return S_OK;
}

extern "C" HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut) {
  if (ppsaOut == nullptr) return E_INVALIDARG;
  *ppsaOut = nullptr;
  // A null source is not an error; the copy is simply null too.
  if (psa == nullptr) return S_OK;
  const VARTYPE vt = VarTypeOf(psa);
  SAFEARRAY* copy = SafeArrayCreateVector(vt, psa->rgsabound[0].lLbound, psa->rgsabound[0].cElements);
  if (copy == nullptr) return E_OUTOFMEMORY;
  for (ULONG i = 0; i < psa->rgsabound[0].cElements; ++i) {
    const HRESULT hr = CopyElement(vt, psa->cbElements, ElementAt(psa, i), ElementAt(copy, i));
    if (FAILED(hr)) {
      // The new array is zero-filled, so destroying it frees only the elements copied so far.
      SafeArrayDestroy(copy);
      return hr;
    }
  }
  *ppsaOut = copy;
  return S_OK;
}

extern "C" UINT SafeArrayGetDim(SAFEARRAY* psa) {
  return psa == nullptr ? 0 : psa->cDims;
}

extern "C" UINT SafeArrayGetElemsize(SAFEARRAY* psa) {
  return psa == nullptr ? 0 : psa->cbElements;
}

extern "C" HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt) {
  if (psa == nullptr || pvt == nullptr) return E_INVALIDARG;
  *pvt = VarTypeOf(psa);
  return S_OK;
}

extern "C" HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound) {
  if (psa == nullptr || plLbound == nullptr) return E_INVALIDARG;
  if (nDim != 1) return DISP_E_BADINDEX;
  *plLbound = psa->rgsabound[0].lLbound;
  return S_OK;
}

extern "C" HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound) {
  if (psa == nullptr || plUbound == nullptr) return E_INVALIDARG;
  if (nDim != 1) return DISP_E_BADINDEX;
  *plUbound =
      static_cast<LONG>(psa->rgsabound[0].lLbound + static_cast<long long>(psa->rgsabound[0].cElements) - 1);
  return S_OK;
}

extern "C" HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv) {
  ULONG index;
  HRESULT hr = IndexOf(psa, rgIndices, index);
  if (FAILED(hr)) return hr;
  if (pv == nullptr) return E_INVALIDARG;
  const VARTYPE vt = VarTypeOf(psa);
  // The caller's VARIANT is treated as uninitialised, as the platform does.
  return CopyElement(vt, psa->cbElements, ElementAt(psa, index), static_cast<BYTE*>(pv));
}

extern "C" HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv) {
  ULONG index;
  HRESULT hr = IndexOf(psa, rgIndices, index);
  if (FAILED(hr)) return hr;
  const VARTYPE vt = VarTypeOf(psa);
  // A null BSTR or interface pointer is a value that can be stored. Other types need a source to
  // copy from.
  if (pv == nullptr && vt != VT_BSTR && vt != VT_DISPATCH && vt != VT_UNKNOWN) return E_INVALIDARG;
  // For BSTR and interface arrays pv is the BSTR or the interface pointer itself.
  const void* source = (vt == VT_BSTR || vt == VT_DISPATCH || vt == VT_UNKNOWN) ? &pv : pv;
  alignas(VARIANT) BYTE fresh[sizeof(VARIANT)] = {};  // the largest element type
  // The new value is built in scratch space first, so a failed copy leaves the stored element
  // untouched. Storing an element's own value also copies it before the old one is freed.
  hr = CopyElement(vt, psa->cbElements, static_cast<const BYTE*>(source), fresh);
  if (FAILED(hr)) return hr;
  BYTE* element = ElementAt(psa, index);
  ClearElement(vt, element);
  std::memcpy(element, fresh, psa->cbElements);
  return S_OK;
}

extern "C" HRESULT SafeArrayLock(SAFEARRAY* psa) {
  if (psa == nullptr) return E_INVALIDARG;
  // Each lock must be matched by SafeArrayUnlock before SafeArrayDestroy will free the array.
  ++psa->cLocks;
  return S_OK;
}

extern "C" HRESULT SafeArrayUnlock(SAFEARRAY* psa) {
  if (psa == nullptr) return E_INVALIDARG;
  if (psa->cLocks == 0) return E_UNEXPECTED;
  --psa->cLocks;
  return S_OK;
}

extern "C" HRESULT SafeArrayAccessData(SAFEARRAY* psa, void** ppvData) {
  if (psa == nullptr || ppvData == nullptr) return E_INVALIDARG;
  // Access takes a lock, so it must be paired with SafeArrayUnaccessData.
  SafeArrayLock(psa);
  *ppvData = psa->pvData;
  return S_OK;
}

extern "C" HRESULT SafeArrayUnaccessData(SAFEARRAY* psa) {
  return SafeArrayUnlock(psa);
}
