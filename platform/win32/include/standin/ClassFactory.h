#pragma once
// The class object of an in-process COM server that serves one class: one static instance for
// the library's life, making a new `Object` for each CreateInstance. `Object` is created holding
// one reference of its own, which CreateInstance gives up once the caller holds its interface.

#include <standin/ComObject.h>
#include <unknwn.h>

namespace standin {

template <class Object>
class ClassFactory : public StaticComObject<IClassFactory> {
 public:
  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    auto* object = new Object;
    HRESULT hr = object->QueryInterface(riid, ppv);
    object->Release();
    return hr;
  }
  STDMETHODIMP LockServer(BOOL) override { return S_OK; }
};

// What DllGetClassObject answers for a server whose one class is `served`.
template <class Object>
HRESULT GetClassObject(REFCLSID requested, REFCLSID served, REFIID riid, void** ppv) {
  static ClassFactory<Object> factory;
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (requested != served) return CLASS_E_CLASSNOTAVAILABLE;
  return factory.QueryInterface(riid, ppv);
}

}  // namespace standin
