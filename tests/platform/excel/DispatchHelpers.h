/*
 * Helps tests drive an IDispatch object model. Var owns a VARIANT. Invoke packs arguments into
 * DISPPARAMS and collects the HRESULT, result and exception text, and Get, Put and Call wrap it
 * for property reads, property writes and method calls. Obj holds one COM reference, taken from a
 * Var or handed over. RunningExcel uses Obj to return the running application's dispatch
 * interface. An object got from a result should go into an Obj before its Var is destroyed, since
 * the Var clears its VARIANT.
 */
#pragma once
// Calls on Excel's objects by dispatch id, as clients of the object model make them.

#include <ole2.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace tessarine::test {

// A VARIANT that clears itself.
struct Var {
  VARIANT v;
  Var() { VariantInit(&v); }
  Var(long n) : Var() { v.vt = VT_I4, v.lVal = n; }
  Var(int n) : Var(static_cast<long>(n)) {}
  Var(double d) : Var() { v.vt = VT_R8, v.dblVal = d; }
  // The BSTR belongs to this Var and is freed by VariantClear in the destructor.
  Var(const wchar_t* text) : Var() { v.vt = VT_BSTR, v.bstrVal = SysAllocString(text); }
  // VariantCopy makes a deep copy, duplicating BSTRs and AddRef-ing interfaces, so both Vars can
  // clear independently.
  Var(const Var& other) : Var() { VariantCopy(&v, &other.v); }
  Var& operator=(const Var& other) {
    if (this != &other) {
      VariantClear(&v);
      VariantCopy(&v, &other.v);
    }
    return *this;
  }
  ~Var() { VariantClear(&v); }
  static Var Bool(bool b) {
    Var r;
    r.v.vt = VT_BOOL, r.v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
    return r;
  }
  std::wstring Text() const {
    return v.vt == VT_BSTR && v.bstrVal ? std::wstring(v.bstrVal) : std::wstring();
  }
  // Returns the interface without AddRef; it is valid only while this Var lives, unless an Obj
  // takes its own reference.
  IDispatch* Object() const { return v.vt == VT_DISPATCH ? v.pdispVal : nullptr; }
};

struct CallResult {
  HRESULT hr = S_OK;
  Var value;
  std::wstring description;
  SCODE scode = 0;
};

// Invokes a member; arguments in their natural order.
inline CallResult Invoke(IDispatch* object, DISPID id, WORD flags, std::vector<Var> args = {}) {
  std::vector<VARIANT> reversed;
  // IDispatch::Invoke expects arguments in reverse order. These are shallow copies of the
  // VARIANTs, still owned by args, so they must not be cleared here.
  for (auto it = args.rbegin(); it != args.rend(); ++it) reversed.push_back(it->v);
  DISPID put = DISPID_PROPERTYPUT;
  // A property put must name its single value with the DISPID_PROPERTYPUT named argument,
  // otherwise the call is rejected.
  DISPPARAMS params{reversed.data(), flags == DISPATCH_PROPERTYPUT ? &put : nullptr,
                    static_cast<UINT>(reversed.size()), flags == DISPATCH_PROPERTYPUT ? 1u : 0u};
  CallResult result;
  EXCEPINFO info{};
  result.hr = object->Invoke(id, IID_NULL, 0, flags, &params, &result.value.v, &info, nullptr);
  if (info.bstrDescription) result.description = info.bstrDescription;
  result.scode = info.scode;
  // SysFreeString accepts null, so the exception fields can be freed whether or not the callee
  // filled them in.
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrHelpFile);
  return result;
}

inline Var Get(IDispatch* object, DISPID id, std::vector<Var> args = {}) {
  return Invoke(object, id, DISPATCH_PROPERTYGET, std::move(args)).value;
}

inline HRESULT Put(IDispatch* object, DISPID id, Var value) {
  // Only the HRESULT is returned; any error description is dropped.
  return Invoke(object, id, DISPATCH_PROPERTYPUT, {std::move(value)}).hr;
}

inline Var Call(IDispatch* object, DISPID id, std::vector<Var> args = {}) {
  return Invoke(object, id, DISPATCH_METHOD, std::move(args)).value;
}

// Holds a reference to an object got from a Var.
struct Obj {
  IDispatch* p = nullptr;
  Obj() = default;
  // AddRef is needed because the Var still releases its own reference when it is cleared.
  explicit Obj(const Var& v) : p(v.Object()) {
    if (p) p->AddRef();
  }
  // Adopts a reference the caller already owns, without AddRef.
  explicit Obj(IDispatch* taken) : p(taken) {}
  Obj(const Obj&) = delete;
  Obj& operator=(const Obj&) = delete;
  Obj(Obj&& o) noexcept : p(o.p) { o.p = nullptr; }
  Obj& operator=(Obj&& o) noexcept {
    if (this != &o) {
      if (p) p->Release();
      p = o.p;
      o.p = nullptr;
    }
    return *this;
  }
  ~Obj() {
    if (p) p->Release();
  }
  IDispatch* operator->() const { return p; }
  operator IDispatch*() const { return p; }
};

// The Application of the Excel that runs, as GetActiveObject finds it; null when none runs.
inline Obj RunningExcel() {
  const CLSID excelApplication = {0x00024500, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
  IUnknown* unknown = nullptr;
  if (FAILED(GetActiveObject(excelApplication, nullptr, &unknown)) || !unknown) return Obj();
  IDispatch* app = nullptr;
  // If QueryInterface fails, app stays null and the returned Obj is empty; its reference, when one
  // is given, is adopted below.
  unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&app));
  unknown->Release();
  return Obj(app);
}

}  // namespace tessarine::test
