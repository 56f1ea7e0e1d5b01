/*
 * Serves a cell range to dispatch callers. RangeObject holds one sheet's list of rectangular
 * areas, plus a unit that says whether the list is read as cells, rows or columns; AreasObject
 * lists those areas one by one. Each dispatched member first checks that the application and
 * workbook are open, then reads the shared sheet through Sheet(), mostly looking at the first area
 * alone. Rows, Columns, Cells, Item, MergeArea and Find build child ranges through Sub over the
 * same references. Format getters report one shared value or null, and a Value put writes cells,
 * recalculates and marks the workbook unsaved.
 */
#include <ExcelInterfaces.h>
#include <standin/Transcript.h>

#include <algorithm>
#include <cwctype>

#include "com/CellFormatObjects.h"
#include "com/DefinedNames.h"
#include "com/DispatchObject.h"
#include "com/ExcelObjects.h"
#include "com/ExcelTexts.h"
#include "com/FormatConditionObjects.h"
#include "com/RangeValue.h"
#include "com/SheetEvaluation.h"

namespace excelcom {
namespace {

// How one area list is counted and indexed: B2:D4 counts 9 as Cells, 3 as Rows and 3 as Columns.
enum class Unit { Cells, Rows, Columns };

class RangeObject : public DispatchObject {
 public:
  RangeObject(ExcelRef excel, WorkbookRef workbook, SheetRef sheet, std::vector<excelsim::CellRange> areas,
              Unit unit)
      : m_excel(std::move(excel)),
        m_workbook(std::move(workbook)),
        m_sheet(std::move(sheet)),
        m_areas(std::move(areas)),
        m_unit(unit) {}

 private:
  bool Supports(REFIID riid) const override { return riid == IID_ExcelRange; }
  void Check() const { CheckOpen(*m_excel, *m_workbook); }
  // m_areas must never be empty, since this reads its front. Position, size and format questions
  // use this area alone, while Count, Address, Name, Areas, Select and Activate take the whole
  // list.
  const excelsim::CellRange& First() const { return m_areas.front(); }
  excelsim::Worksheet& Sheet() const { return *m_sheet->sheet; }
  // The child shares the application, workbook and sheet references, so it sees later sheet
  // changes. The unit defaults to Cells, so Rows.Item(2) gives a range whose Count is the cells of
  // that row.
  IDispatch* Sub(std::vector<excelsim::CellRange> areas, Unit unit = Unit::Cells) const {
    return new RangeObject(m_excel, m_workbook, m_sheet, std::move(areas), unit);
  }
  // The cells of the first area, at most 1000 rows of 256 columns: a format property of a whole
  // column or sheet is judged by its first cells.
  template <class Visit>
  void ForCells(Visit visit) const {
    const excelsim::CellRange& a = First();
    // The limits apply to the first area, visited row by row: a 3-by-2 area visits all six cells,
    // but a whole-column area visits only its first 1000 rows, and a Value put writes no further.
    long rows = std::min(a.Rows(), 1000L), columns = std::min(a.Columns(), 256L);
    for (long r = 0; r < rows; ++r)
      for (long c = 0; c < columns; ++c) visit(a.firstRow + r, a.firstColumn + c);
  }
  // Keeps the first visited value and flags any later one that differs: A1 bold and A2 not bold
  // gives null, and two bold cells give true. An empty visit also gives null. A bool or wstring
  // keeps its type, and any other T returns as a long.
  template <class T, class Get>
  void ReturnCommon(DispatchCall& call, Get get) const {
    std::optional<T> common;
    bool differs = false;
    ForCells([&](long r, long c) {
      T v = get(r, c);
      if (!common)
        common = v;
      else if (*common != v)
        differs = true;
    });
    if (differs || !common) return call.ReturnNull();
    if constexpr (std::is_same_v<T, bool>)
      call.ReturnBool(*common);
    else if constexpr (std::is_same_v<T, std::wstring>)
      call.Return(*common);
    else
      call.Return(static_cast<long>(*common));
  }

  void Address(DispatchCall& call) {
    Check();
    // The first two arguments, each defaulting to true, go to AreasAddress as its two flags, and
    // every area appears in the result.
    call.Return(excelsim::AreasAddress(m_areas, call.Bool(0, true), call.Bool(1, true)));
  }
  void Count(DispatchCall& call) {
    Check();
    // The sum is kept in 64 bits so rows times columns cannot wrap before the check; a cell count
    // past 2^31 - 1 fails with DISP_E_OVERFLOW, though Rows or Columns of the same areas may still
    // fit.
    long long count = 0;
    for (const auto& a : m_areas)
      count += m_unit == Unit::Rows      ? a.Rows()
               : m_unit == Unit::Columns ? a.Columns()
                                         : 1LL * a.Rows() * a.Columns();
    if (count > 0x7FFFFFFF) throw DispatchFailure(DISP_E_OVERFLOW);
    call.Return(static_cast<long>(count));
  }
  void Row(DispatchCall& call) { Check(), call.Return(First().firstRow); }
  void Column(DispatchCall& call) { Check(), call.Return(First().firstColumn); }
  void Rows(DispatchCall& call) { Check(), call.Return(Sub(m_areas, Unit::Rows)); }
  void Columns(DispatchCall& call) { Check(), call.Return(Sub(m_areas, Unit::Columns)); }
  void Cells(DispatchCall& call) { Check(), call.Return(Sub(m_areas)); }
  void Worksheet(DispatchCall& call) { Check(), call.Return(NewWorksheet(m_excel, m_workbook, m_sheet)); }
  // Item(row, column) from the first area's top-left cell; Item(i) counts along rows, or picks
  // the i-th row or column of a Rows or Columns range.
  void Item(DispatchCall& call) {
    Check();
    const excelsim::CellRange& a = First();
    long i = call.Long(0);
    // Used only for Rows and Columns ranges, counting i from the area's first row or column. The
    // i-th line may lie past the area but not past the sheet, so Item(5) on the rows of A1:B2
    // gives A5:B5.
    bool inSheet = (m_unit == Unit::Rows && a.firstRow + i - 1 <= excelsim::kMaxRows) ||
                   (m_unit == Unit::Columns && a.firstColumn + i - 1 <= excelsim::kMaxColumns);
    if (!call.Has(1) && m_unit != Unit::Cells && (i < 1 || !inSheet))
      throw DispatchFailure(UnableToGetPropertyText(L"Item", L"Range"), kExcelError1004);
    // The i-th row keeps the area's columns: on the rows of B2:D4, Item(2) is row 2 + 2 - 1 = 3,
    // giving B3:D3.
    if (m_unit == Unit::Rows && !call.Has(1))
      return call.Return(
          Sub({excelsim::CellRange{a.firstRow + i - 1, a.firstColumn, a.firstRow + i - 1, a.lastColumn}}));
    // The i-th column keeps the area's rows: on the columns of B2:D4, Item(3) is column 2 + 3 - 1
    // = 4, giving D2:D4.
    if (m_unit == Unit::Columns && !call.Has(1))
      return call.Return(
          Sub({excelsim::CellRange{a.firstRow, a.firstColumn + i - 1, a.lastRow, a.firstColumn + i - 1}}));
    long row, column;
    // With two arguments, every unit offsets from the top-left cell and may leave the area: on
    // B2:D4, Item(2, 5) is row 3, column 2 + 5 - 1 = 6, so F3.
    if (call.Has(1)) {
      row = a.firstRow + i - 1;
      column = a.firstColumn + call.Long(1) - 1;
    } else {
      // One index on a Cells range runs along each row and wraps at the area's width. On B2:D4
      // (three columns), Item(5) is row 2 + 4 / 3 = 3, column 2 + 4 % 3 = 3, so C3. Item(10)
      // continues below the area to B5.
      row = a.firstRow + (i - 1) / a.Columns();
      column = a.firstColumn + (i - 1) % a.Columns();
    }
    if (row < 1 || row > excelsim::kMaxRows || column < 1 || column > excelsim::kMaxColumns)
      throw DispatchFailure(UnableToGetPropertyText(L"Item", L"Range"), kExcelError1004);
    call.Return(Sub({excelsim::CellRange{row, column, row, column}}));
  }
  void Areas(DispatchCall& call) { Check(), call.Return(NewAreas(m_excel, m_workbook, m_sheet, m_areas)); }
  void Left(DispatchCall& call) { Check(), call.ReturnDouble(Sheet().ColumnLeft(First().firstColumn)); }
  void Top(DispatchCall& call) { Check(), call.ReturnDouble(Sheet().RowTop(First().firstRow)); }
  void Width(DispatchCall& call) { Check(), call.ReturnDouble(Sheet().Width(First())); }
  void Height(DispatchCall& call) { Check(), call.ReturnDouble(Sheet().Height(First())); }
  void MergeArea(DispatchCall& call) {
    Check();
    call.Return(Sub({Sheet().MergeArea(First().firstRow, First().firstColumn)}));
  }
  void MergeCells(DispatchCall& call) {
    Check();
    // A cell counts as merged when its merge area spans more than one row or column, so A1:C1 with
    // only A1:B1 merged gives null.
    ReturnCommon<bool>(call, [&](long r, long c) {
      excelsim::CellRange m = Sheet().MergeArea(r, c);
      return m.Rows() > 1 || m.Columns() > 1;
    });
  }
  void Text(DispatchCall& call) {
    Check();
    ReturnCommon<std::wstring>(call, [&](long r, long c) { return Sheet().Text(r, c); });
  }
  void NumberFormat(DispatchCall& call) {
    Check();
    ReturnCommon<std::wstring>(call, [&](long r, long c) { return Sheet().FormatOf(r, c).numberFormat; });
  }
  // The top-left cell's value, typed as Excel types it; a put is what the user types.
  void Value(DispatchCall& call) {
    Check();
    if (call.IsPut()) {
      // Each visited cell gets the value as typed, parsed anew per cell. The recalculation runs
      // once after all cells are written, so formulas see the whole put, and saved = false marks
      // the workbook changed.
      ForCells([&](long r, long c) { Sheet().SetValue(r, c, TypedValue(call.PutValue())); });
      Recalculate(*m_workbook);
      m_workbook->saved = false;
      return;
    }
    // The get reads only the first area's top-left cell, whose date or currency format shapes the
    // VARIANT. v is cleared afterwards because it owns any BSTR that CellVariant allocated.
    VARIANT v = CellVariant(*m_workbook, Sheet(), First().firstRow, First().firstColumn, false);
    call.ReturnVariant(v);
    VariantClear(&v);
  }
  void Value2(DispatchCall& call) {
    Check();
    // plain = true makes every number a VT_R8 whatever its format; the table offers Value2 as
    // get-only.
    VARIANT v = CellVariant(*m_workbook, Sheet(), First().firstRow, First().firstColumn, true);
    call.ReturnVariant(v);
    VariantClear(&v);
  }
  void Formula(DispatchCall& call) {
    Check();
    const excelsim::Cell* cell = Sheet().FindCell(First().firstRow, First().firstColumn);
    // Formulas are stored without their leading equals sign, so it is added here. A cell without a
    // formula gives its displayed text rather than its raw value.
    if (cell && !cell->formula.empty()) return call.Return(L"=" + cell->formula);
    call.Return(Sheet().Text(First().firstRow, First().firstColumn));
  }
  void HorizontalAlignment(DispatchCall& call) {
    Check(),
        ReturnCommon<long>(call, [&](long r, long c) { return Sheet().FormatOf(r, c).alignment.horizontal; });
  }
  void VerticalAlignment(DispatchCall& call) {
    Check(),
        ReturnCommon<long>(call, [&](long r, long c) { return Sheet().FormatOf(r, c).alignment.vertical; });
  }
  void Orientation(DispatchCall& call) {
    Check(), ReturnCommon<long>(
                 call, [&](long r, long c) { return Sheet().FormatOf(r, c).alignment.Orientation(); });
  }
  void IndentLevel(DispatchCall& call) {
    Check(),
        ReturnCommon<long>(call, [&](long r, long c) { return Sheet().FormatOf(r, c).alignment.indent; });
  }
  void WrapText(DispatchCall& call) {
    Check(),
        ReturnCommon<bool>(call, [&](long r, long c) { return Sheet().FormatOf(r, c).alignment.wrapText; });
  }
  void Hidden(DispatchCall& call) {
    Check();
    // A Columns range asks about its first column; every other unit, Cells included, asks about
    // the first row.
    bool hidden = m_unit == Unit::Columns ? Sheet().ColumnHidden(First().firstColumn)
                                          : Sheet().RowHidden(First().firstRow);
    call.ReturnBool(hidden);
  }
  void Font(DispatchCall& call) {
    Check();
    std::vector<FontFacts> fonts;
    ForCells([&](long r, long c) {
      // Each visited cell adds one entry per character run, so a cell in two fonts adds two;
      // NewFont gets the whole list in visiting order.
      for (const auto& run : Sheet().CharacterRuns(r, c)) fonts.push_back(FactsOf(run.font));
    });
    call.Return(NewFont(m_excel, m_workbook, std::move(fonts)));
  }
  void Interior(DispatchCall& call) {
    Check();
    std::vector<excelsim::Fill> fills;
    ForCells([&](long r, long c) { fills.push_back(Sheet().FormatOf(r, c).fill); });
    call.Return(NewInterior(m_excel, m_workbook, std::move(fills)));
  }
  void Borders(DispatchCall& call) {
    Check();
    std::vector<std::vector<std::optional<excelsim::Border>>> cells;
    ForCells([&](long r, long c) { cells.push_back(BorderList(Sheet().FormatOf(r, c).borders)); });
    call.Return(NewBorders(m_excel, m_workbook, std::move(cells), false));
  }
  void Characters(DispatchCall& call) {
    Check();
    call.Return(NewCharacters(m_excel, m_workbook, m_sheet, First().firstRow, First().firstColumn,
                              call.Long(0, 1), call.Long(1, -1)));
  }
  void Comment(DispatchCall& call) {
    Check();
    if (!Sheet().FindComment(First().firstRow, First().firstColumn))
      return call.Return(static_cast<IDispatch*>(nullptr));
    call.Return(NewComment(m_excel, m_workbook, m_sheet, First().firstRow, First().firstColumn));
  }
  void FormatConditions(DispatchCall& call) {
    Check();
    call.Return(NewFormatConditions(m_excel, m_workbook, m_sheet, First()));
  }
  void Name(DispatchCall& call) {
    Check();
    auto index = NameOfAreas(*m_workbook, *m_sheet, m_areas);
    if (!index) throw DispatchFailure(UnableToGetPropertyText(L"Name", L"Range"), kExcelError1004);
    call.Return(NewName(m_excel, m_workbook, *index));
  }
  // Find(What, After, LookIn, LookAt, SearchOrder, SearchDirection): the last cell (searching
  // backwards) or the first cell whose displayed text holds What; "*" matches any value.
  void Find(DispatchCall& call) {
    Check();
    std::wstring what = call.String(0);
    // SearchOrder is argument 4, defaulting to by rows, and any other value searches by columns.
    // SearchDirection is argument 5 and searches backwards only for xlPrevious.
    bool byRows = call.Long(4, excelsim::xlByRows) == excelsim::xlByRows;
    bool previous = call.Long(5, excelsim::xlNext) == excelsim::xlPrevious;
    // Only the first area is searched: a miss returns a null object, and a hit comes back as a
    // one-cell range.
    auto found = FindCell(Sheet(), First(), what, byRows, previous);
    if (!found) return call.Return(static_cast<IDispatch*>(nullptr));
    call.Return(Sub({excelsim::CellRange{found->first, found->second, found->first, found->second}}));
  }
  // Selecting needs the range's sheet to be the active one, as in Excel. A program selects the
  // range it works on: what the user sees of Excel tells which.
  void Select(DispatchCall& call) {
    Check();
    if (m_excel->activeWorkbook != m_workbook || m_workbook->ActiveSheet() != m_sheet)
      throw DispatchFailure(L"Select method of Range class failed", kExcelError1004);
    standin::TranscriptWrite(
        L"Excel", L"range selected: " + Sheet().Name() + L"!" + excelsim::AreasAddress(m_areas, true, true));
    // The whole area list becomes the selection, any selected shape is dropped, and the active
    // cell moves to the first area's top-left cell.
    m_sheet->selection = m_areas;
    m_sheet->selectedShape.clear();
    m_sheet->activeRow = First().firstRow;
    m_sheet->activeColumn = First().firstColumn;
    call.ReturnBool(true);
  }
  // Activating a cell inside the selection moves only the active cell; otherwise the cell
  // becomes the selection.
  void Activate(DispatchCall& call) {
    Check();
    if (m_excel->activeWorkbook != m_workbook || m_workbook->ActiveSheet() != m_sheet)
      throw DispatchFailure(L"Activate method of Range class failed", kExcelError1004);
    long row = First().firstRow, column = First().firstColumn;
    bool inside = std::any_of(m_sheet->selection.begin(), m_sheet->selection.end(),
                              [&](const excelsim::CellRange& a) { return a.Contains(row, column); });
    // A selected shape also forces the new selection. With A1:C3 selected, activating B2 keeps
    // A1:C3 and moves only the active cell, while activating E5 makes E5 the selection.
    if (!inside || !m_sheet->selectedShape.empty()) m_sheet->selection = m_areas;
    m_sheet->selectedShape.clear();
    m_sheet->activeRow = row;
    m_sheet->activeColumn = column;
    call.ReturnBool(true);
  }

  // m_excel and m_workbook are what Check tests; m_sheet carries the sheet data, its selection and
  // its active cell.
  ExcelRef m_excel;
  WorkbookRef m_workbook;
  SheetRef m_sheet;
  std::vector<excelsim::CellRange> m_areas;
  Unit m_unit;
  EXCELCOM_DISPATCH(RangeObject);
};

// Maps each name and dispatch id to a member and its access. _Default routes to Item, so calling a
// range with indexes acts as Item, and Value is the only entry that accepts a put.
const DispatchTable<RangeObject>& RangeObject::Table() {
  static const DispatchTable<RangeObject> table{
      {L"_Default", 0, kGet, &RangeObject::Item},
      {L"Value", 6, kGetPut, &RangeObject::Value},
      {L"Name", 110, kGet, &RangeObject::Name},
      {L"Count", 118, kGet, &RangeObject::Count},
      {L"Width", 122, kGet, &RangeObject::Width},
      {L"Height", 123, kGet, &RangeObject::Height},
      {L"Top", 126, kGet, &RangeObject::Top},
      {L"Left", 127, kGet, &RangeObject::Left},
      {L"Interior", 129, kGet, &RangeObject::Interior},
      {L"Orientation", 134, kGet, &RangeObject::Orientation},
      {L"HorizontalAlignment", 136, kGet, &RangeObject::HorizontalAlignment},
      {L"VerticalAlignment", 137, kGet, &RangeObject::VerticalAlignment},
      {L"Text", 138, kGet, &RangeObject::Text},
      {L"Font", 146, kGet, &RangeObject::Font},
      {L"Item", 170, kGet, &RangeObject::Item},
      {L"NumberFormat", 193, kGet, &RangeObject::NumberFormat},
      {L"IndentLevel", 201, kGet, &RangeObject::IndentLevel},
      {L"MergeCells", 208, kGet, &RangeObject::MergeCells},
      {L"Select", 235, kMethod, &RangeObject::Select},
      {L"Address", 236, kGet, &RangeObject::Address},
      {L"Cells", 238, kGet, &RangeObject::Cells},
      {L"Column", 240, kGet, &RangeObject::Column},
      {L"Columns", 241, kGet, &RangeObject::Columns},
      {L"Row", 257, kGet, &RangeObject::Row},
      {L"Rows", 258, kGet, &RangeObject::Rows},
      {L"Formula", 261, kGet, &RangeObject::Formula},
      {L"Hidden", 268, kGet, &RangeObject::Hidden},
      {L"WrapText", 276, kGet, &RangeObject::WrapText},
      {L"Activate", 304, kMethod, &RangeObject::Activate},
      {L"Worksheet", 348, kGet, &RangeObject::Worksheet},
      {L"Find", 398, kMethod, &RangeObject::Find},
      {L"Borders", 435, kGet, &RangeObject::Borders},
      {L"Areas", 568, kGet, &RangeObject::Areas},
      {L"Characters", 603, kGet, &RangeObject::Characters},
      {L"MergeArea", 681, kGet, &RangeObject::MergeArea},
      {L"Comment", 910, kGet, &RangeObject::Comment},
      {L"Value2", 1388, kGet, &RangeObject::Value2},
      {L"FormatConditions", 1481, kGet, &RangeObject::FormatConditions},
  };
  return table;
}

class AreasObject : public DispatchObject {
 public:
  AreasObject(ExcelRef excel, WorkbookRef workbook, SheetRef sheet, std::vector<excelsim::CellRange> areas)
      : m_excel(std::move(excel)),
        m_workbook(std::move(workbook)),
        m_sheet(std::move(sheet)),
        m_areas(std::move(areas)) {}

 private:
  void Count(DispatchCall& call) {
    CheckOpen(*m_excel, *m_workbook);
    call.Return(static_cast<long>(m_areas.size()));
  }
  void Item(DispatchCall& call) {
    CheckOpen(*m_excel, *m_workbook);
    long i = call.Long(0);
    // Indexes are 1-based: with two areas, Item(2) is the second, and Item(0) or Item(3) fail with
    // DISP_E_BADINDEX.
    if (i < 1 || i > static_cast<long>(m_areas.size())) throw DispatchFailure(DISP_E_BADINDEX);
    call.Return(NewRange(m_excel, m_workbook, m_sheet, {m_areas[static_cast<size_t>(i - 1)]}));
  }

  ExcelRef m_excel;
  WorkbookRef m_workbook;
  SheetRef m_sheet;
  std::vector<excelsim::CellRange> m_areas;
  EXCELCOM_DISPATCH(AreasObject);
};

const DispatchTable<AreasObject>& AreasObject::Table() {
  static const DispatchTable<AreasObject> table{
      {L"_Default", 0, kGet, &AreasObject::Item},
      {L"Count", 118, kGet, &AreasObject::Count},
      {L"Item", 170, kGet, &AreasObject::Item},
  };
  return table;
}

}  // namespace

// Ranges made outside this file always start in the Cells unit, and the caller must pass at least
// one area.
IDispatch* NewRange(ExcelRef excel, WorkbookRef workbook, SheetRef sheet,
                    std::vector<excelsim::CellRange> areas) {
  return new RangeObject(std::move(excel), std::move(workbook), std::move(sheet), std::move(areas),
                         Unit::Cells);
}

IDispatch* NewAreas(ExcelRef excel, WorkbookRef workbook, SheetRef sheet,
                    std::vector<excelsim::CellRange> areas) {
  return new AreasObject(std::move(excel), std::move(workbook), std::move(sheet), std::move(areas));
}

}  // namespace excelcom
