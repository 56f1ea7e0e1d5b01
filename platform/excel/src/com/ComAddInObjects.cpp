/*
 * Supplies the Automation objects behind Excel's COMAddIns collection, a single COMAddIn, and the
 * IRibbonControl handed to ribbon callbacks. The typed classes serve their vtable and IDispatch
 * alike. IDispatch goes through a static DispatchTable that maps names and DISPIDs to private
 * handlers, several of which reuse the vtable getters. COMAddIn objects share the host's
 * ComAddInState, so a Description put or an Object set by the add-in is seen by every wrapper of
 * that add-in. The New functions at the end make a new object on each call.
 */
#include <mso.h>

#include "com/ComAddInHost.h"
#include "com/DispatchObject.h"
#include "com/ExcelObjects.h"
#include "com/Names.h"

namespace excelcom {
namespace {

// One COM add-in of Excel's list: Office's COMAddIn, reachable through its vtable (the add-in
// sets Object in OnConnection) and through IDispatch (Object is 7).
class ComAddInObject : public DispatchObjectOf<COMAddIn> {
 public:
  // The Excel reference is kept for Parent, which builds a fresh collection from it.
  ComAddInObject(ExcelRef excel, std::shared_ptr<ComAddInState> addIn)
      : m_excel(std::move(excel)), m_addIn(std::move(addIn)) {}

  STDMETHODIMP get_Description(BSTR* value) override { return Text(value, m_addIn->description); }
  STDMETHODIMP put_Description(BSTR value) override {
    // A null BSTR stores an empty description.
    m_addIn->description = value ? value : L"";
    return S_OK;
  }
  STDMETHODIMP get_ProgId(BSTR* value) override { return Text(value, m_addIn->progId); }
  STDMETHODIMP get_Guid(BSTR* value) override {
    CLSID clsid;
    // A ProgID without a CLSID gives an empty string rather than an error.
    if (FAILED(CLSIDFromProgID(m_addIn->progId.c_str(), &clsid))) return Text(value, L"");
    // 40 characters hold the braced GUID text and its terminator.
    wchar_t text[40];
    StringFromGUID2(clsid, text, 40);
    return Text(value, text);
  }
  STDMETHODIMP get_Connect(VARIANT_BOOL* value) override {
    if (!value) return E_POINTER;
    *value = m_addIn->connection ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  // Connect is read-only here: setting it gives E_NOTIMPL.
  STDMETHODIMP put_Connect(VARIANT_BOOL) override { return E_NOTIMPL; }
  // Hands out its own reference; a null Object is returned as null with S_OK.
  STDMETHODIMP get_Object(IDispatch** value) override {
    if (!value) return E_POINTER;
    *value = m_addIn->object;
    if (*value) (*value)->AddRef();
    return S_OK;
  }
  STDMETHODIMP put_Object(IDispatch* value) override {
    // AddRef before Release, so putting back the object already held does not free it in between.
    if (value) value->AddRef();
    if (m_addIn->object) m_addIn->object->Release();
    m_addIn->object = value;
    return S_OK;
  }
  STDMETHODIMP get_Parent(IDispatch** value) override {
    if (!value) return E_POINTER;
    *value = NewComAddIns(m_excel);
    return S_OK;
  }

 private:
  // Returns E_POINTER for a null out pointer; otherwise a new BSTR the caller owns.
  static HRESULT Text(BSTR* out, const std::wstring& text) {
    if (!out) return E_POINTER;
    *out = SysAllocString(text.c_str());
    return S_OK;
  }
  bool Supports(REFIID riid) const override { return riid == IID_COMAddIn; }

  void Description(DispatchCall& call) { call.Return(m_addIn->description); }
  void ProgId(DispatchCall& call) { call.Return(m_addIn->progId); }
  // True while the host holds a connection for this add-in.
  void Connect(DispatchCall& call) { call.ReturnBool(m_addIn->connection != nullptr); }
  // A put with anything other than VT_DISPATCH clears the stored Object instead of failing.
  void Object(DispatchCall& call) {
    if (call.IsPut()) {
      const VARIANT& v = call.PutValue();
      put_Object(v.vt == VT_DISPATCH ? v.pdispVal : nullptr);
      return;
    }
    IDispatch* object = nullptr;
    // The reference get_Object added is the one Return takes over.
    get_Object(&object);
    call.Return(object);
  }

  ExcelRef m_excel;
  std::shared_ptr<ComAddInState> m_addIn;
  EXCELCOM_DISPATCH(ComAddInObject);
};

// Guid and Parent have no entry here, so late-bound callers reach them only through the vtable.
const DispatchTable<ComAddInObject>& ComAddInObject::Table() {
  static const DispatchTable<ComAddInObject> table{
      {L"Description", DISPID_COMADDIN_DESCRIPTION, kGet, &ComAddInObject::Description},
      {L"ProgId", DISPID_COMADDIN_PROGID, kGet, &ComAddInObject::ProgId},
      {L"Connect", DISPID_COMADDIN_CONNECT, kGet, &ComAddInObject::Connect},
      {L"Object", DISPID_COMADDIN_OBJECT, kGetPut, &ComAddInObject::Object},
  };
  return table;
}

// A late-bound-only collection over the host's comAddIns list, in load order; both members call
// CheckRunning first.
class ComAddInsObject : public DispatchObject {
 public:
  explicit ComAddInsObject(ExcelRef excel) : m_excel(std::move(excel)) {}

 private:
  // By ProgID or 1-based position; an add-in Excel does not list is an invalid argument.
  void Item(DispatchCall& call) {
    CheckRunning(*m_excel);
    const VARIANT* index = call.Arg(0);
    if (!index) throw DispatchFailure(DISP_E_PARAMNOTOPTIONAL);
    const auto& list = m_excel->comAddIns;
    // A string, direct or by reference, is a ProgID matched through SameText; any other type goes
    // through Long, so 2.7 truncates to 2.
    if (index->vt == VT_BSTR || index->vt == (VT_BSTR | VT_BYREF)) {
      std::wstring progId = call.String(0);
      for (const auto& addIn : list)
        if (SameText(addIn->progId, progId)) return call.Return(NewComAddIn(m_excel, addIn));
      throw DispatchFailure(E_INVALIDARG);
    }
    long i = call.Long(0);
    // Positions run from 1 to Count: with three add-ins, 0 and 4 give E_INVALIDARG and 3 gives
    // list[2].
    if (i < 1 || i > static_cast<long>(list.size())) throw DispatchFailure(E_INVALIDARG);
    call.Return(NewComAddIn(m_excel, list[static_cast<size_t>(i - 1)]));
  }
  void Count(DispatchCall& call) {
    CheckRunning(*m_excel);
    call.Return(static_cast<long>(m_excel->comAddIns.size()));
  }

  ExcelRef m_excel;
  EXCELCOM_DISPATCH(ComAddInsObject);
};

const DispatchTable<ComAddInsObject>& ComAddInsObject::Table() {
  static const DispatchTable<ComAddInsObject> table{
      {L"Item", DISPID_COMADDINS_ITEM, kMethod, &ComAddInsObject::Item},
      {L"Count", DISPID_COMADDINS_COUNT, kGet, &ComAddInsObject::Count},
  };
  return table;
}

// Holds the id and tag copied at creation; only Context looks at live Excel state.
class RibbonControlObject : public DispatchObjectOf<IRibbonControl> {
 public:
  RibbonControlObject(ExcelRef excel, std::wstring id, std::wstring tag)
      : m_excel(std::move(excel)), m_id(std::move(id)), m_tag(std::move(tag)) {}

  STDMETHODIMP get_Id(BSTR* value) override {
    if (!value) return E_POINTER;
    *value = SysAllocString(m_id.c_str());
    return S_OK;
  }
  STDMETHODIMP get_Context(IDispatch** value) override {
    if (!value) return E_POINTER;
    *value = m_excel->running && m_excel->activeWorkbook ? NewWindow(m_excel) : nullptr;
    return S_OK;
  }
  STDMETHODIMP get_Tag(BSTR* value) override {
    if (!value) return E_POINTER;
    *value = SysAllocString(m_tag.c_str());
    return S_OK;
  }

 private:
  bool Supports(REFIID riid) const override { return riid == IID_IRibbonControl; }
  void Id(DispatchCall& call) { call.Return(m_id); }
  void Context(DispatchCall& call) {
    IDispatch* context = nullptr;
    get_Context(&context);
    // A null context comes back as VT_DISPATCH null.
    call.Return(context);
  }
  void Tag(DispatchCall& call) { call.Return(m_tag); }

  ExcelRef m_excel;
  std::wstring m_id, m_tag;
  EXCELCOM_DISPATCH(RibbonControlObject);
};

const DispatchTable<RibbonControlObject>& RibbonControlObject::Table() {
  static const DispatchTable<RibbonControlObject> table{
      {L"Id", 1, kGet, &RibbonControlObject::Id},
      {L"Context", 2, kGet, &RibbonControlObject::Context},
      {L"Tag", 3, kGet, &RibbonControlObject::Tag},
  };
  return table;
}

}  // namespace

// The caller owns the returned reference, as the Release in Connect and the VariantClear in
// CallByName show.
IDispatch* NewComAddIn(ExcelRef excel, std::shared_ptr<ComAddInState> addIn) {
  return new ComAddInObject(std::move(excel), std::move(addIn));
}

IDispatch* NewComAddIns(ExcelRef excel) {
  return new ComAddInsObject(std::move(excel));
}

IDispatch* NewRibbonControl(ExcelRef excel, std::wstring id, std::wstring tag) {
  return new RibbonControlObject(std::move(excel), std::move(id), std::move(tag));
}

}  // namespace excelcom
