/*
 * Builds the Font, Interior, Border, Borders, Characters and Comment dispatch objects that ranges
 * and conditional formats hand out. Font, Interior and Borders are given one entry per cell or
 * character covered when they are created. They answer each property through Common, which yields
 * a value only when every entry has it and all agree; otherwise the answer is VT_NULL. Characters
 * and Comment instead keep a sheet and a cell, and read its text, runs or comment again on each
 * call. All handlers except Borders.Count first call CheckOpen. Colour indices are looked up in
 * the workbook's palette when the property is read.
 */
#include "com/CellFormatObjects.h"

#include "com/DispatchObject.h"
#include "com/ExcelTexts.h"

namespace excelcom {
namespace {

using excelsim::XlColor;

// The value all entries share; nothing when one lacks it or they differ.
template <class Item, class Get>
auto Common(const std::vector<Item>& items, Get get) -> decltype(get(items.front())) {
  // An empty list also yields nothing. get must return a std::optional, which becomes the return
  // type. For example, sizes {11, 11} give 11, while {11, 12} or {11, unset} give nothing.
  if (items.empty()) return std::nullopt;
  auto first = get(items.front());
  // The loop also compares the first entry with itself. The !first test stops at once when the
  // first entry is unset.
  for (const auto& item : items)
    if (!first || get(item) != first) return std::nullopt;
  return first;
}

// One overload per optional type picks the matching VARIANT: a Boolean, a long or a double. An
// empty optional becomes VT_NULL.
void ReturnOrNull(DispatchCall& call, const std::optional<bool>& v) {
  if (v)
    call.ReturnBool(*v);
  else
    call.ReturnNull();
}
void ReturnOrNull(DispatchCall& call, const std::optional<long>& v) {
  if (v)
    call.Return(*v);
  else
    call.ReturnNull();
}
void ReturnOrNull(DispatchCall& call, const std::optional<double>& v) {
  if (v)
    call.ReturnDouble(*v);
  else
    call.ReturnNull();
}

// Excel gives an automatic font or border colour as black, and its index as xlAutomatic.
long ColorValue(const XlColor& c) {
  // Used for font, border and interior pattern colours. InteriorObject::Color has its own rule for
  // fills.
  return c.automatic ? 0 : c.rgb;
}

long ColorIndexOf(const WorkbookState& workbook, const XlColor& c) {
  // Any non-automatic colour maps to the nearest entry of this workbook's palette, so an rgb
  // outside the palette still gets an index.
  if (c.automatic) return excelsim::xlColorIndexAutomatic;
  return workbook.book->Colors().NearestIndex(c.rgb);
}

// Reports font properties that all the given fonts share. It has getters only; nothing can be set.
class FontObject : public DispatchObject {
 public:
  FontObject(ExcelRef excel, WorkbookRef workbook, std::vector<FontFacts> fonts)
      : m_excel(std::move(excel)), m_workbook(std::move(workbook)), m_fonts(std::move(fonts)) {}

 private:
  void Check() const { CheckOpen(*m_excel, *m_workbook); }
  void Bold(DispatchCall& call) {
    // The comma operator runs Check before the value is read and returned.
    Check(), ReturnOrNull(call, Common(m_fonts, [](auto& f) { return f.bold; }));
  }
  void Italic(DispatchCall& call) {
    Check(), ReturnOrNull(call, Common(m_fonts, [](auto& f) { return f.italic; }));
  }
  void Strikethrough(DispatchCall& call) {
    Check(), ReturnOrNull(call, Common(m_fonts, [](auto& f) { return f.strikethrough; }));
  }
  void Superscript(DispatchCall& call) {
    Check(), ReturnOrNull(call, Common(m_fonts, [](auto& f) { return f.superscript; }));
  }
  void Subscript(DispatchCall& call) {
    Check(), ReturnOrNull(call, Common(m_fonts, [](auto& f) { return f.subscript; }));
  }
  void Underline(DispatchCall& call) {
    Check(), ReturnOrNull(call, Common(m_fonts, [](auto& f) { return f.underline; }));
  }
  void Size(DispatchCall& call) {
    Check(), ReturnOrNull(call, Common(m_fonts, [](auto& f) { return f.size; }));
  }
  void Name(DispatchCall& call) {
    Check();
    // No ReturnOrNull overload exists for strings, so Name returns the text or the null here.
    auto name = Common(m_fonts, [](auto& f) { return f.name; });
    if (name)
      call.Return(*name);
    else
      call.ReturnNull();
  }
  void Color(DispatchCall& call) {
    Check();
    auto color = Common(m_fonts, [](auto& f) { return f.color; });
    if (color)
      call.ReturnDouble(static_cast<double>(ColorValue(*color)));
    else
      call.ReturnNull();
  }
  void ColorIndex(DispatchCall& call) {
    Check();
    // Entries are compared as XlColor values first; only the agreed colour is converted through
    // the workbook palette.
    auto color = Common(m_fonts, [](auto& f) { return f.color; });
    if (color)
      call.Return(ColorIndexOf(*m_workbook, *color));
    else
      call.ReturnNull();
  }

  ExcelRef m_excel;
  WorkbookRef m_workbook;
  std::vector<FontFacts> m_fonts;
  EXCELCOM_DISPATCH(FontObject);
};

const DispatchTable<FontObject>& FontObject::Table() {
  static const DispatchTable<FontObject> table{
      {L"Bold", 96, kGet, &FontObject::Bold},
      {L"ColorIndex", 97, kGet, &FontObject::ColorIndex},
      {L"Color", 99, kGet, &FontObject::Color},
      {L"Italic", 101, kGet, &FontObject::Italic},
      {L"Size", 104, kGet, &FontObject::Size},
      {L"Strikethrough", 105, kGet, &FontObject::Strikethrough},
      {L"Underline", 106, kGet, &FontObject::Underline},
      {L"Name", 110, kGet, &FontObject::Name},
      {L"Superscript", 178, kGet, &FontObject::Superscript},
      {L"Subscript", 179, kGet, &FontObject::Subscript},
  };
  return table;
}

// Without a fill Excel reports no colour index, white as the colour and an automatic pattern
// colour.
class InteriorObject : public DispatchObject {
 public:
  InteriorObject(ExcelRef excel, WorkbookRef workbook, std::vector<excelsim::Fill> fills)
      : m_excel(std::move(excel)), m_workbook(std::move(workbook)), m_fills(std::move(fills)) {}

 private:
  // A pattern of xlNone means the cell has no fill.
  static bool Filled(const excelsim::Fill& f) { return f.pattern != excelsim::xlNone; }
  void Check() const { CheckOpen(*m_excel, *m_workbook); }
  void Pattern(DispatchCall& call) {
    // The pattern is wrapped in an optional only so that Common applies. It can then be missing
    // only when the fills differ or the list is empty.
    Check(), ReturnOrNull(call, Common(m_fills, [](auto& f) { return std::optional<long>(f.pattern); }));
  }
  void Color(DispatchCall& call) {
    Check();
    ReturnOrNull(call, Common(m_fills, [](const excelsim::Fill& f) {
                   // Unfilled and automatic fills both report 16777215. Entries are compared after
                   // this mapping, so an unfilled cell and an automatic fill count as agreeing.
                   if (!Filled(f) || f.color.automatic) return std::optional<double>(16777215);
                   return std::optional<double>(f.color.rgb);
                 }));
  }
  void ColorIndex(DispatchCall& call) {
    Check();
    const WorkbookState& workbook = *m_workbook;
    ReturnOrNull(call, Common(m_fills, [&](const excelsim::Fill& f) {
                   // An unfilled cell gives xlNone, an automatic fill gives xlAutomatic, and any
                   // other fill gives the nearest palette index. The comparison is again on the
                   // mapped values.
                   if (!Filled(f)) return std::optional<long>(excelsim::xlNone);
                   if (f.color.automatic) return std::optional<long>(excelsim::xlAutomatic);
                   return std::optional<long>(workbook.book->Colors().NearestIndex(f.color.rgb));
                 }));
  }
  void PatternColor(DispatchCall& call) {
    Check();
    ReturnOrNull(call, Common(m_fills, [](const excelsim::Fill& f) {
                   // The pattern colour is read even from unfilled cells, through ColorValue, so
                   // an automatic pattern colour reports 0.
                   return std::optional<double>(ColorValue(f.patternColor));
                 }));
  }
  void PatternColorIndex(DispatchCall& call) {
    Check();
    const WorkbookState& workbook = *m_workbook;
    ReturnOrNull(call, Common(m_fills, [&](const excelsim::Fill& f) {
                   return std::optional<long>(ColorIndexOf(workbook, f.patternColor));
                 }));
  }

  ExcelRef m_excel;
  WorkbookRef m_workbook;
  std::vector<excelsim::Fill> m_fills;
  EXCELCOM_DISPATCH(InteriorObject);
};

const DispatchTable<InteriorObject>& InteriorObject::Table() {
  static const DispatchTable<InteriorObject> table{
      {L"Pattern", 95, kGet, &InteriorObject::Pattern},
      {L"ColorIndex", 97, kGet, &InteriorObject::ColorIndex},
      {L"PatternColorIndex", 98, kGet, &InteriorObject::PatternColorIndex},
      {L"Color", 99, kGet, &InteriorObject::Color},
      {L"PatternColor", 100, kGet, &InteriorObject::PatternColor},
  };
  return table;
}

using BorderSet = std::vector<std::optional<excelsim::Border>>;

// Holds one border edge across several cells. A cell without that border is nullopt, and Common
// then finds no common value, so every property returns VT_NULL.
class BorderObject : public DispatchObject {
 public:
  BorderObject(ExcelRef excel, WorkbookRef workbook, std::vector<std::optional<excelsim::Border>> borders)
      : m_excel(std::move(excel)), m_workbook(std::move(workbook)), m_borders(std::move(borders)) {}

 private:
  void Check() const { CheckOpen(*m_excel, *m_workbook); }
  void LineStyle(DispatchCall& call) {
    Check();
    ReturnOrNull(call, Common(m_borders, [](const std::optional<excelsim::Border>& b) {
                   // An absent border gives nullopt, which makes the whole answer VT_NULL even
                   // when every other cell agrees.
                   return b ? std::optional<long>(b->lineStyle) : std::nullopt;
                 }));
  }
  void Weight(DispatchCall& call) {
    Check();
    ReturnOrNull(call, Common(m_borders, [](const std::optional<excelsim::Border>& b) {
                   return b ? std::optional<long>(b->weight) : std::nullopt;
                 }));
  }
  void Color(DispatchCall& call) {
    Check();
    ReturnOrNull(call, Common(m_borders, [](const std::optional<excelsim::Border>& b) {
                   return b ? std::optional<double>(ColorValue(b->color)) : std::nullopt;
                 }));
  }
  void ColorIndex(DispatchCall& call) {
    Check();
    const WorkbookState& workbook = *m_workbook;
    ReturnOrNull(call, Common(m_borders, [&](const std::optional<excelsim::Border>& b) {
                   return b ? std::optional<long>(ColorIndexOf(workbook, b->color)) : std::nullopt;
                 }));
  }

  ExcelRef m_excel;
  WorkbookRef m_workbook;
  std::vector<std::optional<excelsim::Border>> m_borders;
  EXCELCOM_DISPATCH(BorderObject);
};

const DispatchTable<BorderObject>& BorderObject::Table() {
  static const DispatchTable<BorderObject> table{
      {L"ColorIndex", 97, kGet, &BorderObject::ColorIndex},
      {L"Color", 99, kGet, &BorderObject::Color},
      {L"LineStyle", 119, kGet, &BorderObject::LineStyle},
      {L"Weight", 120, kGet, &BorderObject::Weight},
  };
  return table;
}

// Holds one BorderSet per cell covered. Item takes the same slot from each set and wraps the
// results in a BorderObject.
class BordersObject : public DispatchObject {
 public:
  BordersObject(ExcelRef excel, WorkbookRef workbook, std::vector<BorderSet> cells, bool forCondition)
      : m_excel(std::move(excel)),
        m_workbook(std::move(workbook)),
        m_cells(std::move(cells)),
        m_forCondition(forCondition) {}

 private:
  // The position of an item in a BorderSet; -1 for an item these borders do not have.
  int Slot(long item) const {
    // A condition's set has four slots, reached with xlLeft, xlTop, xlBottom and xlRight. Any
    // other item gives -1.
    if (m_forCondition) {
      switch (item) {
        case excelsim::xlLeft:
          return 0;
        case excelsim::xlTop:
          return 1;
        case excelsim::xlBottom:
          return 2;
        case excelsim::xlRight:
          return 3;
        default:
          return -1;
      }
    }
    // A cell's set follows BorderList's order, so it has six slots, diagonals included.
    switch (item) {
      case excelsim::xlEdgeLeft:
        return 0;
      case excelsim::xlEdgeTop:
        return 1;
      case excelsim::xlEdgeBottom:
        return 2;
      case excelsim::xlEdgeRight:
        return 3;
      case excelsim::xlDiagonalDown:
        return 4;
      case excelsim::xlDiagonalUp:
        return 5;
      default:
        return -1;
    }
  }
  void Item(DispatchCall& call) {
    CheckOpen(*m_excel, *m_workbook);
    int slot = Slot(call.Long(0));
    // An unknown item fails with Excel's 1004 error and the "unable to get Item of Borders" text.
    if (slot < 0) throw DispatchFailure(UnableToGetPropertyText(L"Item", L"Borders"), kExcelError1004);
    std::vector<std::optional<excelsim::Border>> borders;
    // at() checks the slot against each cell's set, so a set shorter than the slot throws instead
    // of being read past its end.
    for (const auto& cell : m_cells) borders.push_back(cell.at(static_cast<size_t>(slot)));
    call.Return(new BorderObject(m_excel, m_workbook, std::move(borders)));
  }
  // Count is fixed and skips CheckOpen. It returns 4 for a condition, matching the four slots
  // above, and 6 for cells.
  void Count(DispatchCall& call) { call.Return(m_forCondition ? 4L : 6L); }

  ExcelRef m_excel;
  WorkbookRef m_workbook;
  std::vector<BorderSet> m_cells;
  bool m_forCondition;
  EXCELCOM_DISPATCH(BordersObject);
};

const DispatchTable<BordersObject>& BordersObject::Table() {
  static const DispatchTable<BordersObject> table{
      {L"_Default", 0, kGet, &BordersObject::Item},
      {L"Count", 118, kGet, &BordersObject::Count},
      {L"Item", 170, kGet, &BordersObject::Item},
  };
  return table;
}

// Characters of a cell's text: 1-based start, a length (-1: to the end).
class CharactersObject : public DispatchObject {
 public:
  CharactersObject(ExcelRef excel, WorkbookRef workbook, SheetRef sheet, long row, long column, long start,
                   long length)
      : m_excel(std::move(excel)),
        m_workbook(std::move(workbook)),
        m_sheet(std::move(sheet)),
        m_row(row),
        m_column(column),
        m_start(start),
        m_length(length) {}

 private:
  // The text is read again on every call, so the span follows the cell's current content.
  std::wstring CellText() const { return m_sheet->sheet->Text(m_row, m_column); }
  // 0-based first character and count, clipped to the text.
  std::pair<long, long> Span() const {
    // For example, with "Hello" (size 5), start 2 and length 10, first is 1 and count is min(10,
    // 4) = 4, giving "ello". A start of 0 or less counts as 1. Start 9 clips first to 5 and count
    // to 0. A length of -1 runs to the end.
    long size = static_cast<long>(CellText().size());
    long first = std::max(0L, m_start - 1);
    if (first > size) first = size;
    long count = m_length < 0 ? size - first : std::min(m_length, size - first);
    return {first, count};
  }
  void Count(DispatchCall& call) {
    CheckOpen(*m_excel, *m_workbook);
    call.Return(Span().second);
  }
  void Text(DispatchCall& call) {
    CheckOpen(*m_excel, *m_workbook);
    auto [first, count] = Span();
    call.Return(CellText().substr(static_cast<size_t>(first), static_cast<size_t>(count)));
  }
  void Font(DispatchCall& call) {
    CheckOpen(*m_excel, *m_workbook);
    auto [first, count] = Span();
    std::vector<FontFacts> fonts;
    // A run is taken when it overlaps [first, first + count). An empty span is widened to one
    // character, so it still finds the run at first. For example, runs at 0 (length 3) and 3
    // (length 4), with first 2 and count 3, are both taken.
    for (const auto& run : m_sheet->sheet->CharacterRuns(m_row, m_column))
      if (run.start < first + std::max(count, 1L) && run.start + run.length > first)
        fonts.push_back(FactsOf(run.font));
    // When no run touches the span, the cell's format font is used, so NewFont always gets at
    // least one entry.
    if (fonts.empty()) fonts.push_back(FactsOf(m_sheet->sheet->FormatOf(m_row, m_column).font));
    call.Return(NewFont(m_excel, m_workbook, std::move(fonts)));
  }

  ExcelRef m_excel;
  WorkbookRef m_workbook;
  SheetRef m_sheet;
  long m_row, m_column, m_start, m_length;
  EXCELCOM_DISPATCH(CharactersObject);
};

const DispatchTable<CharactersObject>& CharactersObject::Table() {
  static const DispatchTable<CharactersObject> table{
      {L"Count", 118, kGet, &CharactersObject::Count},
      {L"Text", 138, kGet, &CharactersObject::Text},
      {L"Font", 146, kGet, &CharactersObject::Font},
  };
  return table;
}

class CommentObject : public DispatchObject {
 public:
  CommentObject(ExcelRef excel, WorkbookRef workbook, SheetRef sheet, long row, long column)
      : m_excel(std::move(excel)),
        m_workbook(std::move(workbook)),
        m_sheet(std::move(sheet)),
        m_row(row),
        m_column(column) {}

 private:
  // Looks the comment up on every call. A cell without one fails with "Object required" and the
  // given SCODE.
  const excelsim::Comment& Comment() const {
    CheckOpen(*m_excel, *m_workbook);
    const excelsim::Comment* comment = m_sheet->sheet->FindComment(m_row, m_column);
    if (!comment) throw DispatchFailure(L"Object required", static_cast<SCODE>(0x800A01A8));
    return *comment;
  }
  // Text(Text, Start, Overwrite) with every argument omitted reads the text.
  void Text(DispatchCall& call) { call.Return(Comment().text); }
  // Author goes through the same lookup as Text, so it also fails on a cell without a comment.
  void Author(DispatchCall& call) { call.Return(Comment().author); }

  ExcelRef m_excel;
  WorkbookRef m_workbook;
  SheetRef m_sheet;
  long m_row, m_column;
  EXCELCOM_DISPATCH(CommentObject);
};

// Text is registered as a method, but its handler reads no argument and only returns the text.
const DispatchTable<CommentObject>& CommentObject::Table() {
  static const DispatchTable<CommentObject> table{
      {L"Text", 138, kMethod, &CommentObject::Text},
      {L"Author", 574, kGet, &CommentObject::Author},
  };
  return table;
}

}  // namespace

FontFacts FactsOf(const excelsim::Font& font) {
  // The braces follow FontFacts' field order, so the two must change together.
  return {font.name,        font.size,      font.bold,      font.italic, font.strikethrough,
          font.superscript, font.subscript, font.underline, font.color};
}

// A differential format fills only bold, italic, strikethrough, underline and font colour. Name,
// size, superscript and subscript stay unset and report VT_NULL.
FontFacts FactsOf(const excelsim::DifferentialFormat& format) {
  FontFacts facts;
  facts.bold = format.bold;
  facts.italic = format.italic;
  facts.strikethrough = format.strikethrough;
  facts.underline = format.underline;
  facts.color = format.fontColor;
  return facts;
}

std::vector<std::optional<excelsim::Border>> BorderList(const excelsim::Borders& b) {
  // The order must match the cell slots in BordersObject::Slot: left 0, top 1, bottom 2, right 3,
  // diagonal down 4, diagonal up 5.
  return {b.left, b.top, b.bottom, b.right, b.diagonalDown, b.diagonalUp};
}

IDispatch* NewFont(ExcelRef excel, WorkbookRef workbook, std::vector<FontFacts> fonts) {
  return new FontObject(std::move(excel), std::move(workbook), std::move(fonts));
}

IDispatch* NewInterior(ExcelRef excel, WorkbookRef workbook, std::vector<excelsim::Fill> fills) {
  return new InteriorObject(std::move(excel), std::move(workbook), std::move(fills));
}

// Each entry of edges is one cell's BorderSet. forCondition chooses the four-slot lookup and a
// Count of 4.
IDispatch* NewBorders(ExcelRef excel, WorkbookRef workbook,
                      std::vector<std::vector<std::optional<excelsim::Border>>> edges, bool forCondition) {
  return new BordersObject(std::move(excel), std::move(workbook), std::move(edges), forCondition);
}

IDispatch* NewCharacters(ExcelRef excel, WorkbookRef workbook, SheetRef sheet, long row, long column,
                         long start, long length) {
  return new CharactersObject(std::move(excel), std::move(workbook), std::move(sheet), row, column, start,
                              length);
}

// The object keeps only the sheet and cell, so whether a comment exists is decided on each later
// call, not here.
IDispatch* NewComment(ExcelRef excel, WorkbookRef workbook, SheetRef sheet, long row, long column) {
  return new CommentObject(std::move(excel), std::move(workbook), std::move(sheet), row, column);
}

}  // namespace excelcom
