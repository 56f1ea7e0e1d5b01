#include "com/FormatConditionObjects.h"

#include <ExcelInterfaces.h>

#include <optional>
#include <vector>

#include "com/CellFormatObjects.h"
#include "com/DispatchObject.h"
#include "com/RangeValue.h"

namespace excelcom {
namespace {

// A rule of the sheet by its place: the formatting block and the rule within it.
struct RuleRef {
  size_t formatting, rule;
};

class FormatConditionObject : public DispatchObject {
 public:
  FormatConditionObject(ExcelRef excel, WorkbookRef workbook, SheetRef sheet, RuleRef ref)
      : m_excel(std::move(excel)), m_workbook(std::move(workbook)), m_sheet(std::move(sheet)), m_ref(ref) {}

 private:
  bool Supports(REFIID riid) const override { return riid == IID_ExcelFormatCondition; }
  const excelsim::ConditionalFormatting& Formatting() const {
    CheckOpen(*m_excel, *m_workbook);
    return m_sheet->sheet->ConditionalFormattings().at(m_ref.formatting);
  }
  const excelsim::ConditionalRule& Rule() const { return Formatting().rules.at(m_ref.rule); }

  void Type(DispatchCall& call) { call.Return(Rule().type); }
  // Rules other than cell-value rules have no operator; 0 stands for none.
  void Operator(DispatchCall& call) { call.Return(Rule().type == excelsim::xlCellValue ? Rule().op : 0L); }
  // The formulas as stored: relative references count from the top-left cell of AppliesTo. A
  // formula the rule does not have (Formula2 of a "greater than" rule) is empty.
  void Formula(DispatchCall& call, size_t index) {
    const auto& formulas = Rule().formulas;
    call.Return(index < formulas.size() ? L"=" + formulas[index] : std::wstring());
  }
  void Formula1(DispatchCall& call) { Formula(call, 0); }
  void Formula2(DispatchCall& call) { Formula(call, 1); }
  void AppliesTo(DispatchCall& call) {
    call.Return(NewRange(m_excel, m_workbook, m_sheet, Formatting().appliesTo));
  }
  void StopIfTrue(DispatchCall& call) { call.ReturnBool(Rule().stopIfTrue); }
  void Priority(DispatchCall& call) { call.Return(Rule().priority); }
  // A rule that leaves the fill, borders or font to the cell has none of that object.
  void Interior(DispatchCall& call) {
    const auto& format = Rule().format;
    if (!format || !format->fill) return call.Return(static_cast<IDispatch*>(nullptr));
    call.Return(NewInterior(m_excel, m_workbook, {*format->fill}));
  }
  void Borders(DispatchCall& call) {
    const auto& format = Rule().format;
    if (!format || !format->HasBorders()) return call.Return(static_cast<IDispatch*>(nullptr));
    call.Return(
        NewBorders(m_excel, m_workbook, {{format->left, format->top, format->bottom, format->right}}, true));
  }
  void Font(DispatchCall& call) {
    const auto& format = Rule().format;
    if (!format || !format->HasFont()) return call.Return(static_cast<IDispatch*>(nullptr));
    call.Return(NewFont(m_excel, m_workbook, {FactsOf(*format)}));
  }

  ExcelRef m_excel;
  WorkbookRef m_workbook;
  SheetRef m_sheet;
  RuleRef m_ref;
  EXCELCOM_DISPATCH(FormatConditionObject);
};

const DispatchTable<FormatConditionObject>& FormatConditionObject::Table() {
  static const DispatchTable<FormatConditionObject> table{
      {L"Type", 108, kGet, &FormatConditionObject::Type},
      {L"Interior", 129, kGet, &FormatConditionObject::Interior},
      {L"Font", 146, kGet, &FormatConditionObject::Font},
      {L"Borders", 435, kGet, &FormatConditionObject::Borders},
      {L"Operator", 797, kGet, &FormatConditionObject::Operator},
      {L"Priority", 985, kGet, &FormatConditionObject::Priority},
      {L"Formula1", 1579, kGet, &FormatConditionObject::Formula1},
      {L"Formula2", 1580, kGet, &FormatConditionObject::Formula2},
      {L"AppliesTo", 2868, kGet, &FormatConditionObject::AppliesTo},
      {L"StopIfTrue", 2870, kGet, &FormatConditionObject::StopIfTrue},
  };
  return table;
}

// Colour scales, data bars and icon sets: items of the collection that are no FormatCondition.
class OtherConditionObject : public DispatchObject {
 public:
  explicit OtherConditionObject(long type) : m_type(type) {}

 private:
  void Type(DispatchCall& call) { call.Return(m_type); }
  long m_type;
  EXCELCOM_DISPATCH(OtherConditionObject);
};

const DispatchTable<OtherConditionObject>& OtherConditionObject::Table() {
  static const DispatchTable<OtherConditionObject> table{
      {L"Type", 108, kGet, &OtherConditionObject::Type},
  };
  return table;
}

class FormatConditionsObject : public DispatchObject {
 public:
  FormatConditionsObject(ExcelRef excel, WorkbookRef workbook, SheetRef sheet, excelsim::CellRange area)
      : m_excel(std::move(excel)), m_workbook(std::move(workbook)), m_sheet(std::move(sheet)), m_area(area) {}

 private:
  // The rules touching the area, gathered on the first call: a caller that walks the items asks
  // for each, and gathering them all for each would cost the square of their number.
  const std::vector<RuleRef>& Rules() {
    CheckOpen(*m_excel, *m_workbook);
    if (m_rules) return *m_rules;
    const auto& all = m_sheet->sheet->ConditionalFormattings();
    m_rules.emplace();
    for (const auto& [formatting, rule] : m_sheet->sheet->ConditionsFor(m_area)) {
      size_t f = static_cast<size_t>(formatting - all.data());
      m_rules->push_back({f, static_cast<size_t>(rule - all[f].rules.data())});
    }
    return *m_rules;
  }
  void Count(DispatchCall& call) { call.Return(static_cast<long>(Rules().size())); }
  void Item(DispatchCall& call) {
    const auto& rules = Rules();
    long i = call.Long(0);
    if (i < 1 || i > static_cast<long>(rules.size())) throw DispatchFailure(DISP_E_BADINDEX);
    RuleRef ref = rules[static_cast<size_t>(i - 1)];
    long type = m_sheet->sheet->ConditionalFormattings()[ref.formatting].rules[ref.rule].type;
    if (type == excelsim::xlColorScale || type == excelsim::xlDatabar || type == excelsim::xlIconSets)
      return call.Return(new OtherConditionObject(type));
    call.Return(new FormatConditionObject(m_excel, m_workbook, m_sheet, ref));
  }

  ExcelRef m_excel;
  WorkbookRef m_workbook;
  SheetRef m_sheet;
  excelsim::CellRange m_area;
  std::optional<std::vector<RuleRef>> m_rules;
  EXCELCOM_DISPATCH(FormatConditionsObject);
};

const DispatchTable<FormatConditionsObject>& FormatConditionsObject::Table() {
  static const DispatchTable<FormatConditionsObject> table{
      {L"_Default", 0, kGet, &FormatConditionsObject::Item},
      {L"Count", 118, kGet, &FormatConditionsObject::Count},
      {L"Item", 170, kGet, &FormatConditionsObject::Item},
  };
  return table;
}

}  // namespace

IDispatch* NewFormatConditions(ExcelRef excel, WorkbookRef workbook, SheetRef sheet,
                               excelsim::CellRange area) {
  return new FormatConditionsObject(std::move(excel), std::move(workbook), std::move(sheet), area);
}

}  // namespace excelcom
