#pragma once
// IUnknown for the stand-ins' COM objects, written once. An object derives from
// ComObject<Interfaces...> (made with new, counted, deleted by its last Release) or from
// StaticComObject<Interfaces...> (one that lives as long as the library, such as a class object)
// and implements only its interfaces' own methods. QueryInterface answers IUnknown and each listed
// interface by its id; an object that answers further ids (the base of a derived interface, an
// id of its own) names them in OtherInterface.

#include <unknwn.h>

#include <atomic>
#include <tuple>

namespace standin {

template <class... Interfaces>
class ComInterfaces : public Interfaces... {
  static_assert(sizeof...(Interfaces) > 0, "a COM object implements at least one interface");
  using Primary = std::tuple_element_t<0, std::tuple<Interfaces...>>;

 public:
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    *ppv = Find(riid);
    if (*ppv == nullptr) return E_NOINTERFACE;
    AsUnknown()->AddRef();
    return S_OK;
  }

 protected:
  ComInterfaces() = default;
  virtual ~ComInterfaces() = default;

  // The interface pointer answering `riid` besides IUnknown and the listed interfaces, or nullptr.
  virtual void* OtherInterface(REFIID) { return nullptr; }

  // The object's one IUnknown: the first listed interface's, whichever interface asked.
  IUnknown* AsUnknown() { return static_cast<Primary*>(this); }

 private:
  void* Find(REFIID riid) {
    if (riid == IID_IUnknown) return AsUnknown();
    void* found = nullptr;
    if ((Answers<Interfaces>(riid, found) || ...)) return found;
    return OtherInterface(riid);
  }

  template <class Interface>
  bool Answers(REFIID riid, void*& found) {
    if (riid != __uuidof(Interface)) return false;
    found = static_cast<Interface*>(this);
    return true;
  }
};

// An object made with new, holding one reference for its maker when made.
template <class... Interfaces>
class ComObject : public ComInterfaces<Interfaces...> {
 public:
  STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
  STDMETHODIMP_(ULONG) Release() override {
    const ULONG left = --m_refs;
    if (left == 0) delete this;
    return left;
  }

 private:
  std::atomic<ULONG> m_refs{1};
};

// An object that outlives every reference to it (a static or the library's own): counting does
// nothing, as for a class object that lives as long as its library.
template <class... Interfaces>
class StaticComObject : public ComInterfaces<Interfaces...> {
 public:
  STDMETHODIMP_(ULONG) AddRef() override { return 2; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
};

}  // namespace standin
