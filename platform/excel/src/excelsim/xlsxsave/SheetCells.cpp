#include "excelsim/xlsxsave/SheetCells.h"

#include <standin/Utf8.h>
#include <standin/Xml.h>

#include "excelsim/CellRange.h"
#include "excelsim/xlsx/Xml.h"
#include "excelsim/xlsxsave/CellXml.h"
#include "excelsim/xlsxsave/XmlTags.h"

namespace excelsim::xlsxsave {
namespace {

using xlsx::Attr;

std::string CellReference(long row, long column) {
  return standin::ToUtf8(ColumnName(column)) + std::to_string(row);
}

// Walks the part once, copying it to the output up to each place where a cell changes. Rows and
// cells are numbered as the workbook reader numbers them: by their "r" attributes, or one after
// the one before.
class SheetRewriter {
 public:
  SheetRewriter(std::string_view part, const CellChanges& changes)
      : m_part(part), m_changes(changes), m_tags(part) {
    for (const auto& [position, change] : changes) m_unplaced[position.first][position.second] = &change;
  }

  std::optional<SheetRewrite> Run() {
    if (!IsUtf8Xml(m_part)) return std::nullopt;
    while (auto tag = m_tags.Next())
      if (!Visit(*tag)) return std::nullopt;
    if (m_tags.Failed() || !m_unplaced.empty()) return std::nullopt;
    CopyTo(m_part.size());
    return SheetRewrite{std::move(m_out), m_formulasChanged};
  }

 private:
  void CopyTo(std::size_t at) {
    m_out.append(m_part.substr(m_copied, at - m_copied));
    m_copied = at;
  }

  // The start of a tag with its "/>" made ">", so that children can follow it.
  std::string Opened(const XmlTag& tag) const {
    return std::string(m_part.substr(tag.begin, tag.AttributesEnd() - tag.begin)) + ">";
  }

  std::string NewCell(long row, long column, const CellChange& change) {
    m_formulasChanged = m_formulasChanged || !change.formula.empty();
    std::string attributes = " r=\"" + CellReference(row, column) + "\"";
    if (change.newStyle != 0) attributes += " s=\"" + std::to_string(change.newStyle) + "\"";
    return CellElement(m_prefix, attributes, change.value, change.formula);
  }

  // The cells not held by the part of one row, of columns before `column`, taken from those still
  // to be placed.
  std::string NewCellsBefore(long row, long column) {
    std::string cells;
    auto found = m_unplaced.find(row);
    if (found == m_unplaced.end()) return cells;
    auto& columns = found->second;
    for (auto it = columns.begin(); it != columns.end() && it->first < column; it = columns.erase(it))
      cells += NewCell(row, it->first, *it->second);
    if (columns.empty()) m_unplaced.erase(found);
    return cells;
  }

  void Placed(long row, long column) {
    auto found = m_unplaced.find(row);
    if (found == m_unplaced.end()) return;
    found->second.erase(column);
    if (found->second.empty()) m_unplaced.erase(found);
  }

  std::string NewRowsBefore(long row) {
    std::string rows;
    while (!m_unplaced.empty() && m_unplaced.begin()->first < row) {
      const long number = m_unplaced.begin()->first;
      rows += "<" + m_prefix + "row r=\"" + std::to_string(number) + "\">" +
              NewCellsBefore(number, kMaxColumns + 1) + "</" + m_prefix + "row>";
    }
    return rows;
  }

  // Puts new elements before a tag. Its position is never implied by the element before it, which
  // would now be a new one: an element without a position follows the one before it with no gap
  // between them, so nothing is ever put between them.
  void InsertBefore(const XmlTag& tag, const std::string& elements) {
    if (elements.empty()) return;
    CopyTo(tag.begin);
    m_out += elements;
  }

  bool Visit(const XmlTag& tag) {
    if (tag.depth == 0) {
      if (tag.kind == XmlTag::Kind::kStart && !m_rootSeen) m_inRoot = true;
      if (tag.kind == XmlTag::Kind::kEnd) m_inRoot = false;
      m_rootSeen = true;
      return true;
    }
    if (!m_inRoot) return true;
    if (tag.depth == 1) return SheetData(tag);
    if (!m_inSheetData) return true;
    if (tag.depth == 2) return tag.LocalName() == "row" ? Row(tag) : true;
    if (tag.depth == 3 && m_rowValid && tag.LocalName() == "c" && tag.kind != XmlTag::Kind::kEnd)
      return Cell(tag);
    return true;
  }

  bool SheetData(const XmlTag& tag) {
    if (tag.kind == XmlTag::Kind::kEnd) {
      if (m_inSheetData) {
        CopyTo(tag.begin);
        m_out += NewRowsBefore(kMaxRows + 1);
        m_inSheetData = false;
      }
      return true;
    }
    if (tag.LocalName() != "sheetData" || m_sheetDataSeen) return true;
    m_sheetDataSeen = true;
    m_prefix = tag.Prefix();
    if (tag.kind == XmlTag::Kind::kStart) {
      m_inSheetData = true;
    } else if (!m_unplaced.empty()) {
      CopyTo(tag.begin);
      m_out += Opened(tag) + NewRowsBefore(kMaxRows + 1) + "</" + std::string(tag.name) + ">";
      m_copied = tag.end;
    }
    return true;
  }

  bool Row(const XmlTag& tag) {
    if (tag.kind == XmlTag::Kind::kEnd) {
      if (m_rowValid) {
        CopyTo(tag.begin);
        m_out += NewCellsBefore(m_row, kMaxColumns + 1);
      }
      m_rowValid = false;
      return true;
    }
    const pugi::xml_node row = m_attributes.Read(m_part, tag);
    if (!row) return false;
    const bool implied = !Attr(row, "r");
    m_row = implied ? m_row + 1 : xlsx::AttrInt(row, "r", 0, 0, kMaxRows + 1);
    m_column = 0;
    InsertBefore(tag, NewRowsBefore(m_row));
    m_rowValid = m_row >= 1 && m_row <= kMaxRows && tag.kind == XmlTag::Kind::kStart;
    if (tag.kind == XmlTag::Kind::kEmpty && m_unplaced.contains(m_row)) {
      CopyTo(tag.AttributesEnd());
      m_out += ">" + NewCellsBefore(m_row, kMaxColumns + 1) + "</" + std::string(tag.name) + ">";
      m_copied = tag.end;
    }
    return true;
  }

  bool Cell(const XmlTag& tag) {
    const pugi::xml_node cell = m_attributes.Read(m_part, tag);
    if (!cell) return false;
    const bool implied = !Attr(cell, "r");
    if (implied) {
      ++m_column;
    } else {
      const auto position = ParseRange(xlsx::FromUtf8(Attr(cell, "r").as_string()));
      if (!position || position->firstRow != m_row) return true;  // the reader passes it over
      m_column = position->firstColumn;
    }
    if (m_column < 1 || m_column > kMaxColumns) return true;
    const std::string style = Attr(cell, "s") ? standin::XmlEscaped(xlsx::AttrText(cell, "s")) : "";
    const std::string newCells = NewCellsBefore(m_row, m_column);
    const auto change = m_changes.find({m_row, m_column});
    if (change == m_changes.end()) {
      InsertBefore(tag, newCells);
      return true;
    }
    Placed(m_row, m_column);
    CopyTo(tag.begin);
    m_out += newCells;
    std::string attributes;
    if (!implied) attributes = " r=\"" + CellReference(m_row, m_column) + "\"";
    if (!style.empty()) attributes += " s=\"" + style + "\"";
    return Replace(tag, attributes, change->second);
  }

  // Replaces the cell element that `start` begins, reading on to its end.
  bool Replace(const XmlTag& start, const std::string& attributes, const CellChange& change) {
    std::size_t end = start.end;
    std::size_t formulaBegin = 0, formulaEnd = 0;  // the first formula element's bytes
    bool formulaOpen = false, sharedFirst = false;
    if (start.kind == XmlTag::Kind::kStart) {
      for (;;) {
        const auto tag = m_tags.Next();
        if (!tag) return false;
        // Its children are deeper: the one tag at its depth is its end.
        if (tag->depth == start.depth) {
          end = tag->end;
          break;
        }
        if (tag->depth != start.depth + 1) continue;
        if (formulaOpen) {
          formulaEnd = tag->end;
          formulaOpen = false;
        } else if (formulaEnd == 0 && tag->LocalName() == "f") {
          formulaBegin = tag->begin;
          formulaEnd = tag->end;
          formulaOpen = tag->kind == XmlTag::Kind::kStart;
          const pugi::xml_node formula = m_attributes.Read(m_part, *tag);
          sharedFirst = std::string_view(Attr(formula, "t").as_string()) == "shared" && Attr(formula, "ref");
        }
      }
    }
    const bool hadFormula = formulaEnd != 0;
    const bool keep = change.formulaKept && hadFormula;
    if (sharedFirst && !keep) return false;
    m_formulasChanged = m_formulasChanged || (hadFormula && !keep) || (!keep && !change.formula.empty());
    const std::string_view formulaElement =
        keep ? m_part.substr(formulaBegin, formulaEnd - formulaBegin) : std::string_view();
    m_out += CellElement(start.Prefix(), attributes, change.value, change.formula, formulaElement);
    m_copied = end;
    return true;
  }

  std::string_view m_part;
  const CellChanges& m_changes;
  XmlTagReader m_tags;
  TagAttributes m_attributes;
  std::map<long, std::map<long, const CellChange*>> m_unplaced;  // by row, then column
  std::string m_out;
  std::size_t m_copied = 0;
  std::string m_prefix;  // of the cells' element, for the rows and cells put in
  bool m_rootSeen = false, m_inRoot = false, m_sheetDataSeen = false, m_inSheetData = false;
  bool m_rowValid = false;
  long m_row = 0, m_column = 0;
  bool m_formulasChanged = false;
};

}  // namespace

std::optional<SheetRewrite> RewriteSheetCells(std::string_view part, const CellChanges& changes) {
  return SheetRewriter(part, changes).Run();
}

}  // namespace excelsim::xlsxsave
