#pragma once

// A table to draw in a fresh session: its setup is the current one, lengths are given in master
// units (Excel points) and stored in units of resolution, and the drawing goes into an orphan
// "Cell_Tessarine" cell whose children the tests read.

#include "SessionFixture.h"
#include "app/model/table/AutoCell.h"
#include "app/model/table/Tessarine.h"
#include "app/session/CurrentSetup.h"
#include "common/CellAddress.h"

#include <DgnPlatform/CellHeaderHandler.h>
#include <DgnPlatform/MSElementDescr.h>
#include <DgnPlatform/TextBlock.h>
#include <Mstn/ISessionMgr.h>

#include <memory>
#include <vector>

namespace tessarine::test {

using Bentley::DgnPlatform::MSElementDescr;

class DrawTest : public MstnSession {
 protected:
  void SetUp() override {
    MstnSession::SetUp();
    m_table = std::make_unique<CTessarine>();
    SetCurrentSetup(&m_table->m_setup);
    NewCell();
  }
  void TearDown() override {
    SetCurrentSetup(nullptr);
    MstnSession::TearDown();
  }

  // A fresh orphan cell to draw into.
  void NewCell() {
    m_cell = Bentley::DgnPlatform::EditElementHandle();
    auto* model = Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelRefP();
    ASSERT_EQ(Bentley::DgnPlatform::NormalCellHeaderHandler::CreateCellElement(
                  m_cell, L"Cell_Tessarine", Bentley::DPoint3d{}, Bentley::RotMatrix{}, false, *model),
              Bentley::SUCCESS);
  }

  static double Uors(double masterUnits) { return masterUnits * 10000.0; }
  static double Mu(double uors) { return uors / 10000.0; }

  // A cell of its own (not merged) at worksheet row and column (1-based), sized in master units.
  static CAutoCell MakeCell(int row, int column, double left, double top, double width, double height,
                            const wchar_t* text = L"") {
    CAutoCell cell;
    cell.SetAddress(MakeCellAddress(row, column));
    cell.SetMergeArea(cell.GetAddress());
    cell.SetLeft(Uors(left));
    cell.SetTop(Uors(top));
    cell.SetWidth(Uors(width));
    cell.SetHeight(Uors(height));
    cell.SetMergeWidth(Uors(width));
    cell.SetMergeHeight(Uors(height));
    cell.SetText(text);
    cell.GetFont()->m_textHeight = Uors(10 * 0.69);
    cell.GetFont()->m_excelSize = 10;
    // Excel reports a side without a border as line style none.
    CAutoBorders& borders = *cell.GetBorders();
    for (CAutoBorder* border : {&borders.m_diagonalDown, &borders.m_diagonalUp, &borders.m_top,
                                &borders.m_bottom, &borders.m_left, &borders.m_right})
      border->m_excelLineStyle = -4142;
    return cell;
  }

  // A grid of equal cells from A1, without borders or texts.
  void AddGrid(int rows, int columns, double width, double height) {
    for (int i = 0; i < rows; ++i) {
      CTessarineRow row;
      for (int j = 0; j < columns; ++j)
        row.m_cells.push_back(MakeCell(i + 1, j + 1, j * width, i * height, width, height));
      m_table->m_rows.push_back(std::move(row));
    }
  }

  CAutoCell& At(int i, int j) {
    return m_table->m_rows[static_cast<size_t>(i)].m_cells[static_cast<size_t>(j)];
  }
  TessarineSetup& Options() { return m_table->m_setup; }

  const std::vector<std::unique_ptr<MSElementDescr>>& Children() const {
    return m_cell.GetElementDescrCP()->children.Get();
  }
  std::vector<const MSElementDescr*> ChildrenOfType(int type) const {
    std::vector<const MSElementDescr*> found;
    for (const auto& child : Children())
      if (child->type == type) found.push_back(child.get());
    return found;
  }

  std::unique_ptr<CTessarine> m_table;
  Bentley::DgnPlatform::EditElementHandle m_cell;
};

}  // namespace tessarine::test
