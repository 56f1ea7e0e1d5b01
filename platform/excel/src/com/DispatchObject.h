#pragma once
// The automation side of every object of Excel's model: IDispatch over one table of members per
// object class (name, dispatch id, kind, handler), so that GetIDsOfNames and Invoke answer from
// the same table.

#include <ole2.h>
#include <standin/ComObject.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "com/DispatchCall.h"

namespace excelcom {

enum MemberKind : WORD {
  kGet = DISPATCH_PROPERTYGET,
  kPut = DISPATCH_PROPERTYPUT,
  kMethod = DISPATCH_METHOD,
  kGetPut = DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT,
};

// One member of an object as GetIDsOfNames and Invoke see it.
struct DispatchMember {
  const wchar_t* name;
  DISPID id;
  WORD kinds;
};

HRESULT DispatchGetIDsOfNames(const std::vector<DispatchMember>& members, LPOLESTR* names, UINT count,
                              DISPID* ids);
HRESULT DispatchInvoke(const std::vector<DispatchMember>& members,
                       const std::function<void(DISPID, DispatchCall&)>& call, DISPID id, WORD flags,
                       DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception);

// IDispatch of an object whose interface is `Interface` (IDispatch, or a dual
// interface derived from it such as Office's COMAddIn).
template <class Interface>
class DispatchObjectOf : public standin::ComObject<Interface> {
 public:
  STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override {
    if (!pctinfo) return E_POINTER;
    *pctinfo = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override {
    if (ppTInfo) *ppTInfo = nullptr;
    return DISP_E_BADINDEX;
  }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID, DISPID* rgDispId) override {
    return DispatchGetIDsOfNames(Members(), rgszNames, cNames, rgDispId);
  }
  STDMETHODIMP Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags, DISPPARAMS* pDispParams,
                      VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT*) override {
    return DispatchInvoke(
        Members(), [this](DISPID id, DispatchCall& call) { Call(id, call); }, dispIdMember, wFlags,
        pDispParams, pVarResult, pExcepInfo);
  }

 protected:
  using Member = DispatchMember;
  DispatchObjectOf() = default;
  virtual ~DispatchObjectOf() = default;

  virtual const std::vector<Member>& Members() const = 0;
  virtual void Call(DISPID id, DispatchCall& call) = 0;
  // Further interfaces the object answers besides IUnknown and IDispatch.
  virtual bool Supports(REFIID) const { return false; }

 private:
  void* OtherInterface(REFIID riid) override {
    return riid == IID_IDispatch || Supports(riid) ? static_cast<Interface*>(this) : nullptr;
  }
};

using DispatchObject = DispatchObjectOf<IDispatch>;

// The member table and dispatch of one object class: `Handler` is a member function of `Object`.
template <class Object>
class DispatchTable {
 public:
  using Handler = void (Object::*)(DispatchCall&);
  struct Entry {
    const wchar_t* name;
    DISPID id;
    WORD kinds;
    Handler handler;
  };
  DispatchTable(std::initializer_list<Entry> entries) : m_entries(entries) {
    for (const auto& e : m_entries) m_members.push_back({e.name, e.id, e.kinds});
  }
  const std::vector<DispatchMember>& Members() const { return m_members; }
  void Call(Object& object, DISPID id, DispatchCall& call) const {
    for (const auto& e : m_entries)
      if (e.id == id) return (object.*e.handler)(call);
    throw DispatchFailure(DISP_E_MEMBERNOTFOUND);
  }

 private:
  std::vector<Entry> m_entries;
  std::vector<DispatchMember> m_members;
};

}  // namespace excelcom

// Declares the table-driven dispatch of an object class; the class defines `static const
// DispatchTable<Class>& Table();` in its source.
#define EXCELCOM_DISPATCH(Class)                        \
 protected:                                             \
  const std::vector<Member>& Members() const override { \
    return Table().Members();                           \
  }                                                     \
  void Call(DISPID id, DispatchCall& call) override {   \
    Table().Call(*this, id, call);                      \
  }                                                     \
                                                        \
 private:                                               \
  static const ::excelcom::DispatchTable<Class>& Table()
