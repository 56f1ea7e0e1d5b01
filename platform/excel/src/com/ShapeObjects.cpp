/*
 * Exposes a sheet's drawing objects to automation as Shape and Shapes dispatch objects. Neither
 * object holds a shape. Each keeps the Excel, workbook and sheet references plus a ShapePath of
 * indexes. Every member call checks that the workbook is still open and resolves the path again,
 * so a shape that is gone raises an error instead of reading stale data. Shapes lists the sheet's
 * top-level shapes when its parent path is empty, or a group's children otherwise; Item appends
 * the chosen index to that parent path to make a Shape. Format, text and chart members pass the
 * same references on as a ShapeRef.
 */
#include <ExcelInterfaces.h>

#include "com/DispatchObject.h"
#include "com/ExcelObjects.h"
#include "com/ExcelTexts.h"
#include "com/Names.h"
#include "com/PictureDataObject.h"
#include "com/ShapePath.h"

namespace excelcom {
namespace {

// Declared ahead because ShapeObject::GroupItems builds a Shapes list before ShapesObject is
// defined, and Shapes::Item builds a Shape in turn.
IDispatch* NewShapeAt(ExcelRef excel, WorkbookRef workbook, SheetRef sheet, ShapePath path);
IDispatch* NewShapeList(ExcelRef excel, WorkbookRef workbook, SheetRef sheet, ShapePath parent);

class ShapeObject : public DispatchObject {
 public:
  ShapeObject(ExcelRef excel, WorkbookRef workbook, SheetRef sheet, ShapePath path)
      : m_excel(std::move(excel)),
        m_workbook(std::move(workbook)),
        m_sheet(std::move(sheet)),
        m_path(std::move(path)) {}

 private:
  bool Supports(REFIID riid) const override { return riid == IID_ExcelShape; }
  // Called at the start of every member. The open check comes first, so a closed workbook fails
  // before the path is looked up. The reference returned is only good until the sheet's shapes
  // change.
  const excelsim::Shape& Shape() const {
    CheckOpen(*m_excel, *m_workbook);
    return ResolveShape(*m_sheet->sheet, m_path);
  }
  // Booleans are reported the Office way: true as -1 and false as 0, for Visible, both flips and
  // Connector.
  static long TriState(bool on) { return on ? -1 : 0; }

  void Name(DispatchCall& call) { call.Return(Shape().name); }
  void Type(DispatchCall& call) { call.Return(Shape().type); }
  void AutoShapeType(DispatchCall& call) { call.Return(Shape().autoShapeType); }
  void Left(DispatchCall& call) { call.ReturnDouble(Shape().left); }
  void Top(DispatchCall& call) { call.ReturnDouble(Shape().top); }
  void Width(DispatchCall& call) { call.ReturnDouble(Shape().width); }
  void Height(DispatchCall& call) { call.ReturnDouble(Shape().height); }
  void Rotation(DispatchCall& call) { call.ReturnDouble(Shape().rotation); }
  void Visible(DispatchCall& call) { call.Return(TriState(Shape().visible)); }
  void HorizontalFlip(DispatchCall& call) { call.Return(TriState(Shape().horizontalFlip)); }
  void VerticalFlip(DispatchCall& call) { call.Return(TriState(Shape().verticalFlip)); }
  void Connector(DispatchCall& call) { call.Return(TriState(Shape().connector)); }
  // The returned collection's parent path is this shape's own path, so Item(1) on it yields this
  // path plus index 0.
  void GroupItems(DispatchCall& call) {
    if (Shape().type != excelsim::msoGroup)
      throw DispatchFailure(L"This member can only be accessed for a group.", static_cast<SCODE>(0x80070057));
    call.Return(NewShapeList(m_excel, m_workbook, m_sheet, m_path));
  }
  ShapeRef Ref() const { return {m_excel, m_workbook, m_sheet, m_path}; }
  // The comma expression calls Shape() only for its checks, so a closed workbook or a vanished
  // shape fails here rather than later inside the format object.
  void Line(DispatchCall& call) { Shape(), call.Return(NewLineFormat(Ref())); }
  void Fill(DispatchCall& call) { Shape(), call.Return(NewFillFormat(Ref())); }
  void Adjustments(DispatchCall& call) { Shape(), call.Return(NewAdjustments(Ref())); }
  // Only shapes flagged as connectors have a ConnectorFormat; any other shape raises the argument
  // error shown.
  void ConnectorFormat(DispatchCall& call) {
    if (!Shape().connector)
      throw DispatchFailure(L"This member can only be accessed for a connector.",
                            static_cast<SCODE>(0x80070057));
    call.Return(NewConnectorFormat(Ref()));
  }
  void TextFrame(DispatchCall& call) { Shape(), call.Return(NewTextFrame(Ref())); }
  void TextFrame2(DispatchCall& call) { Shape(), call.Return(NewTextFrame2(Ref())); }
  // Only a shape of type msoChart has a chart; any other type gets Excel's 1004 error.
  void Chart(DispatchCall& call) {
    if (Shape().type != excelsim::msoChart)
      throw DispatchFailure(L"This object has no chart.", kExcelError1004);
    call.Return(NewChart(Ref()));
  }
  // The shape's picture goes on the clipboard in the formats its bytes allow, a metafile drawn in
  // the time its workbook has left.
  void Copy(DispatchCall&) {
    // PictureFormats picks the clipboard formats from the shape and from the workbook's metafile
    // drawing time.
    IDataObject* data =
        NewPictureDataObject(PictureFormats(Shape(), m_workbook->book->MetafileDrawingTime()));
    HRESULT hr = OleSetClipboard(data);
    // The local reference is released whether or not the clipboard took the object; a failed
    // result then becomes the 1004 error.
    data->Release();
    if (FAILED(hr)) throw DispatchFailure(L"Copy method of Shape class failed", kExcelError1004);
  }
  // The user's click on a shape: it becomes the selection instead of cells.
  void Select(DispatchCall& call) {
    // Resolving first means a vanished shape reports its own error before the active-sheet check
    // runs.
    Shape();
    // Selection only works on the active sheet of the active workbook, compared as shared
    // references.
    if (m_excel->activeWorkbook != m_workbook || m_workbook->ActiveSheet() != m_sheet)
      throw DispatchFailure(L"Select method of Shape class failed", kExcelError1004);
    // The selection is remembered by name, not by path, and NewSelectedShape later matches that
    // name against top-level shapes only.
    m_sheet->selectedShape = Shape().name;
    call.ReturnBool(true);
  }

  ExcelRef m_excel;
  WorkbookRef m_workbook;
  SheetRef m_sheet;
  ShapePath m_path;
  EXCELCOM_DISPATCH(ShapeObject);
};

// Maps each member's name and dispatch id to its handler, with kGet for property reads and kMethod
// for calls.
const DispatchTable<ShapeObject>& ShapeObject::Table() {
  static const DispatchTable<ShapeObject> table{
      {L"Chart", 7, kGet, &ShapeObject::Chart},
      {L"Rotation", 59, kGet, &ShapeObject::Rotation},
      {L"Type", 108, kGet, &ShapeObject::Type},
      {L"Name", 110, kGet, &ShapeObject::Name},
      {L"Width", 122, kGet, &ShapeObject::Width},
      {L"Height", 123, kGet, &ShapeObject::Height},
      {L"Top", 126, kGet, &ShapeObject::Top},
      {L"Left", 127, kGet, &ShapeObject::Left},
      {L"Select", 235, kMethod, &ShapeObject::Select},
      {L"Copy", 551, kMethod, &ShapeObject::Copy},
      {L"Visible", 558, kGet, &ShapeObject::Visible},
      {L"TextFrame", 658, kGet, &ShapeObject::TextFrame},
      {L"Line", 817, kGet, &ShapeObject::Line},
      {L"Fill", 1663, kGet, &ShapeObject::Fill},
      {L"Adjustments", 1691, kGet, &ShapeObject::Adjustments},
      {L"AutoShapeType", 1692, kGet, &ShapeObject::AutoShapeType},
      {L"Connector", 1695, kGet, &ShapeObject::Connector},
      {L"ConnectorFormat", 1696, kGet, &ShapeObject::ConnectorFormat},
      {L"GroupItems", 1697, kGet, &ShapeObject::GroupItems},
      {L"HorizontalFlip", 1698, kGet, &ShapeObject::HorizontalFlip},
      {L"VerticalFlip", 1703, kGet, &ShapeObject::VerticalFlip},
      {L"TextFrame2", 2621, kGet, &ShapeObject::TextFrame2},
  };
  return table;
}

// The shapes of a sheet, or the members of a group (GroupItems).
class ShapesObject : public DispatchObject {
 public:
  ShapesObject(ExcelRef excel, WorkbookRef workbook, SheetRef sheet, ShapePath parent)
      : m_excel(std::move(excel)),
        m_workbook(std::move(workbook)),
        m_sheet(std::move(sheet)),
        m_parent(std::move(parent)) {}

 private:
  // An empty parent path means the sheet's own top-level shapes. Otherwise the group at that path
  // must still resolve, and its children are listed.
  const std::vector<excelsim::Shape>& List() const {
    CheckOpen(*m_excel, *m_workbook);
    return m_parent.empty() ? m_sheet->sheet->Shapes() : ResolveShape(*m_sheet->sheet, m_parent).children;
  }
  void Count(DispatchCall& call) { call.Return(static_cast<long>(List().size())); }
  void Item(DispatchCall& call) {
    const auto& list = List();
    // Starts past the end, so an unmatched name or an index below 1 falls through to the
    // out-of-bounds error.
    size_t index = list.size();
    const VARIANT* arg = call.Arg(0);
    if (arg && arg->vt == VT_BSTR) {
      std::wstring name = call.String(0);
      // The loop does not stop at a match, so with duplicate names (compared with SameText) the
      // last one wins.
      for (size_t i = 0; i < list.size(); ++i)
        if (SameText(list[i].name, name)) index = i;
    } else {
      // Indexes are one-based: Item(3) gives index 2, while Item(0) or a negative number leaves
      // the index at the end.
      long i = call.Long(0);
      if (i >= 1) index = static_cast<size_t>(i - 1);
    }
    if (index >= list.size())
      throw DispatchFailure(L"The index into the specified collection is out of bounds.", E_INVALIDARG);
    // The new path is the parent path plus the index, e.g. a group at [4] with Item(2) gives [4,
    // 1].
    ShapePath path = m_parent;
    path.push_back(index);
    call.Return(NewShapeAt(m_excel, m_workbook, m_sheet, std::move(path)));
  }

  ExcelRef m_excel;
  WorkbookRef m_workbook;
  SheetRef m_sheet;
  ShapePath m_parent;
  EXCELCOM_DISPATCH(ShapesObject);
};

// Both _Default (id 0) and Item route to the Item handler, so shapes(1) and shapes.Item(1) behave
// alike.
const DispatchTable<ShapesObject>& ShapesObject::Table() {
  static const DispatchTable<ShapesObject> table{
      {L"_Default", 0, kGet, &ShapesObject::Item},
      {L"Count", 118, kGet, &ShapesObject::Count},
      {L"Item", 170, kGet, &ShapesObject::Item},
  };
  return table;
}

IDispatch* NewShapeAt(ExcelRef excel, WorkbookRef workbook, SheetRef sheet, ShapePath path) {
  return new ShapeObject(std::move(excel), std::move(workbook), std::move(sheet), std::move(path));
}

IDispatch* NewShapeList(ExcelRef excel, WorkbookRef workbook, SheetRef sheet, ShapePath parent) {
  return new ShapesObject(std::move(excel), std::move(workbook), std::move(sheet), std::move(parent));
}

}  // namespace

// The empty path makes a collection of the sheet's top-level shapes.
IDispatch* NewShapes(ExcelRef excel, WorkbookRef workbook, SheetRef sheet) {
  return NewShapeList(std::move(excel), std::move(workbook), std::move(sheet), {});
}

// Searches top-level shapes only, by the name stored at Select. Returns nullptr when no name
// matches, and does not check that the workbook is open.
IDispatch* NewSelectedShape(ExcelRef excel, WorkbookRef workbook, SheetRef sheet) {
  const auto& shapes = sheet->sheet->Shapes();
  for (size_t i = 0; i < shapes.size(); ++i)
    if (SameText(shapes[i].name, sheet->selectedShape))
      return NewShapeAt(std::move(excel), std::move(workbook), std::move(sheet), {i});
  return nullptr;
}

}  // namespace excelcom
