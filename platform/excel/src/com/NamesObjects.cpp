/*
 * Defines the Names collection of a workbook and the Name items it hands out, each reached through
 * a dispatch table of member names and ids. A Name keeps only its position in the workbook's list
 * and re-reads the definition on each call, after checking that the workbook is still open.
 */
#include "com/DefinedNames.h"
#include "com/DispatchObject.h"
#include "com/ExcelObjects.h"
#include "com/Names.h"

namespace excelcom {
namespace {

class NameObject : public DispatchObject {
 public:
  NameObject(ExcelRef excel, WorkbookRef workbook, size_t index)
      : m_excel(std::move(excel)), m_workbook(std::move(workbook)), m_index(index) {}

 private:
  // The index is fixed when the item is created, so the item reads whatever definition is at that
  // position when called.
  const excelsim::DefinedName& Defined() const {
    CheckOpen(*m_excel, *m_workbook);
    return m_workbook->book->Names().at(m_index);
  }
  void Name(DispatchCall& call) { call.Return(DisplayName(*m_workbook, Defined())); }
  // The stored formula has no leading "=", so one is added.
  void RefersTo(DispatchCall& call) { call.Return(L"=" + Defined().refersTo); }

  ExcelRef m_excel;
  WorkbookRef m_workbook;
  size_t m_index;
  EXCELCOM_DISPATCH(NameObject);
};

// The default member and Value both return RefersTo.
const DispatchTable<NameObject>& NameObject::Table() {
  static const DispatchTable<NameObject> table{
      {L"_Default", 0, kGet, &NameObject::RefersTo},
      {L"Value", 6, kGet, &NameObject::RefersTo},
      {L"Name", 110, kGet, &NameObject::Name},
      {L"RefersTo", 962, kGet, &NameObject::RefersTo},
  };
  return table;
}

class NamesObject : public DispatchObject {
 public:
  NamesObject(ExcelRef excel, WorkbookRef workbook)
      : m_excel(std::move(excel)), m_workbook(std::move(workbook)) {}

 private:
  void Count(DispatchCall& call) {
    CheckOpen(*m_excel, *m_workbook);
    call.Return(static_cast<long>(m_workbook->book->Names().size()));
  }
  // A string index matches either the name as displayed or the stored name, ignoring case, and the
  // first match wins. Any other index is converted to a number and is 1-based. A missing argument
  // or an index that finds nothing raises a dispatch error.
  void Item(DispatchCall& call) {
    CheckOpen(*m_excel, *m_workbook);
    const auto& names = m_workbook->book->Names();
    const VARIANT* index = call.Arg(0);
    if (!index) throw DispatchFailure(DISP_E_PARAMNOTOPTIONAL);
    if (index->vt == VT_BSTR) {
      std::wstring wanted = call.String(0);
      for (size_t i = 0; i < names.size(); ++i)
        if (SameText(DisplayName(*m_workbook, names[i]), wanted) || SameText(names[i].name, wanted))
          return call.Return(NewName(m_excel, m_workbook, i));
      throw DispatchFailure(DISP_E_BADINDEX);
    }
    long i = call.Long(0);
    if (i < 1 || i > static_cast<long>(names.size())) throw DispatchFailure(DISP_E_BADINDEX);
    call.Return(NewName(m_excel, m_workbook, static_cast<size_t>(i - 1)));
  }

  ExcelRef m_excel;
  WorkbookRef m_workbook;
  EXCELCOM_DISPATCH(NamesObject);
};

const DispatchTable<NamesObject>& NamesObject::Table() {
  static const DispatchTable<NamesObject> table{
      {L"_Default", 0, kGet, &NamesObject::Item},
      {L"Count", 118, kGet, &NamesObject::Count},
      {L"Item", 170, kGet, &NamesObject::Item},
  };
  return table;
}

}  // namespace

IDispatch* NewNames(ExcelRef excel, WorkbookRef workbook) {
  return new NamesObject(std::move(excel), std::move(workbook));
}

IDispatch* NewName(ExcelRef excel, WorkbookRef workbook, size_t index) {
  return new NameObject(std::move(excel), std::move(workbook), index);
}

}  // namespace excelcom
