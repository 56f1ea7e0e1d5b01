/*
 * Exposes the instance's classic add-in list through two dispatch objects: an AddIns collection
 * that counts entries and looks them up, and an AddIn item that reads the name and full name and
 * reads or changes whether the add-in is installed. Both share the ExcelRef. An item keeps only
 * its index into excel->addIns and fetches the state again on each call. CheckRunning runs before
 * the list is touched, so calls fail once the instance is no longer running.
 */
#include "com/ClassicAddIns.h"
#include "com/DispatchObject.h"
#include "com/ExcelObjects.h"
#include "com/Names.h"

namespace excelcom {
namespace {

class AddInObject : public DispatchObject {
 public:
  AddInObject(ExcelRef excel, size_t index) : m_excel(std::move(excel)), m_index(index) {}

 private:
  // Fetches the entry again on every call. The lookup uses at(), so a stale index that no longer
  // fits the list fails instead of reading past its end.
  AddInState& State() const {
    CheckRunning(*m_excel);
    return m_excel->addIns.at(m_index);
  }
  void Name(DispatchCall& call) { call.Return(State().name); }
  void FullName(DispatchCall& call) { call.Return(State().fullName); }
  // A put passes the new value to SetAddInInstalled along with the whole instance. A get returns
  // the stored flag.
  void Installed(DispatchCall& call) {
    AddInState& addIn = State();
    if (call.IsPut())
      SetAddInInstalled(*m_excel, addIn, call.PutBool());
    else
      call.ReturnBool(addIn.installed);
  }

  ExcelRef m_excel;
  // A 0-based position in excel->addIns. Item converts the 1-based COM index to it.
  size_t m_index;
  EXCELCOM_DISPATCH(AddInObject);
};

const DispatchTable<AddInObject>& AddInObject::Table() {
  static const DispatchTable<AddInObject> table{
      {L"Name", 110, kGet, &AddInObject::Name},
      {L"FullName", 289, kGet, &AddInObject::FullName},
      {L"Installed", 550, kGetPut, &AddInObject::Installed},
  };
  return table;
}

class AddInsObject : public DispatchObject {
 public:
  explicit AddInsObject(ExcelRef excel) : m_excel(std::move(excel)) {}

 private:
  void Count(DispatchCall& call) {
    CheckRunning(*m_excel);
    call.Return(static_cast<long>(m_excel->addIns.size()));
  }
  // By 1-based position, or by the add-in's title (its file name without extension) or file name.
  void Item(DispatchCall& call) {
    CheckRunning(*m_excel);
    const VARIANT* index = call.Arg(0);
    if (!index) throw DispatchFailure(DISP_E_PARAMNOTOPTIONAL);
    const auto& list = m_excel->addIns;
    // A string argument is matched against names. Any other argument goes through call.Long and is
    // taken as a position.
    if (index->vt == VT_BSTR) {
      std::wstring name = call.String(0);
      for (size_t i = 0; i < list.size(); ++i) {
        // rfind gives npos when there is no dot, and substr(0, npos) keeps the whole name. So
        // "Solver.xlam" has the title "Solver", and "Tools" stays "Tools". The first match in list
        // order wins.
        std::wstring title = list[i].name.substr(0, list[i].name.rfind(L'.'));
        if (SameText(list[i].name, name) || SameText(title, name))
          return call.Return(new AddInObject(m_excel, i));
      }
      throw DispatchFailure(DISP_E_BADINDEX);
    }
    long i = call.Long(0);
    // Valid positions run from 1 to Count. With 3 add-ins, 3 maps to index 2, while 0 and 4 fail
    // with DISP_E_BADINDEX.
    if (i < 1 || i > static_cast<long>(list.size())) throw DispatchFailure(DISP_E_BADINDEX);
    call.Return(new AddInObject(m_excel, static_cast<size_t>(i - 1)));
  }

  ExcelRef m_excel;
  EXCELCOM_DISPATCH(AddInsObject);
};

// _Default uses the same handler as Item, so both take the same position or name argument.
const DispatchTable<AddInsObject>& AddInsObject::Table() {
  static const DispatchTable<AddInsObject> table{
      {L"_Default", 0, kGet, &AddInsObject::Item},
      {L"Count", 118, kGet, &AddInsObject::Count},
      {L"Item", 170, kGet, &AddInsObject::Item},
  };
  return table;
}

}  // namespace

IDispatch* NewAddIns(ExcelRef excel) {
  return new AddInsObject(std::move(excel));
}

}  // namespace excelcom
