/*
 * Builds the table's cell in a fixed order: the layout steps reshape the table, the laid-out
 * extent is checked and stored, and then fills, patterns and diagonals, texts, borders and drawing
 * objects become children before the header is completed. Placement is a separate step. It turns
 * the table's rotation, the setup's scale factor and the table's scale into one transform and
 * checks the stored extent against the design plane. It then adds the cell before attaching
 * pictures, whose names need the new element id.
 */
#include "app/model/drawing/DrawTable.h"

#include "app/model/drawing/Borders.h"
#include "app/model/drawing/CellInterior.h"
#include "app/model/drawing/CellText.h"
#include "app/model/drawing/DrawColors.h"
#include "app/model/drawing/LayoutPreparation.h"
#include "app/model/drawing/ProgressBar.h"
#include "app/model/drawing/TableExtent.h"
#include "app/model/fonts/PrepareFontMap.h"
#include "app/model/options/TessarineSetup.h"
#include "app/model/shapes/PictureShape.h"
#include "app/model/table/CharRuns.h"
#include "app/session/CurrentSetup.h"
#include "app/session/UserMessages.h"

#include <DgnPlatform/CellHeaderHandler.h>
#include <Mstn/MdlApi/msdefs.h>
#include <afxstat_.h>
#include <Mstn/MdlApi/msoutput.fdf>
#include <Mstn/MdlApi/mstmatrx.fdf>

#include <algorithm>
#include <cinttypes>
#include <cstdio>

using namespace Bentley;
using namespace Bentley::DgnPlatform;

// Bumped once per attached picture; the value before the bump goes into that picture's name.
std::uint32_t g_rasterNameCounter = 0;

namespace {

// Bits of the setup's ImportObj that DrawContents tests: a mask of 0x0A draws fills and texts but
// no patterns or diagonals.
constexpr std::int32_t kImportBorders = 0x01;
constexpr std::int32_t kImportTexts = 0x02;
constexpr std::int32_t kImportPatterns = 0x04;
constexpr std::int32_t kImportFills = 0x08;
constexpr wchar_t kContentsBarText[] = L"Drawing the contents:";
constexpr wchar_t kTableBeyondDrawing[] =
    L"The table was refused (its place or size lies beyond the drawing) and is not drawn.";

bool IsEmptyTable(const CTessarine& table) {
  return table.GetRowCount() == 0 || table.GetColumnCount() == 0;
}

// Whether placing the drawn cell puts anything in the drawing: an element of the cell, or a
// picture or chart attached beside it once it is placed.
bool PlacesSomething(const CTessarine& table, EditElementHandle& cellElement) {
  if (ChildElemIter(cellElement).IsValid()) return true;
  return std::any_of(table.m_shapes.begin(), table.m_shapes.end(), [](const auto& shape) {
    const auto* picture = dynamic_cast<const CPictureShape*>(shape.get());
    return picture != nullptr && picture->WillAttach();
  });
}

}  // namespace

bool PlaceTableCell(CTessarine& table, EditElementHandle& cellElement, const DPoint3d& origin) {
  Transform transform;
  transform.InitFrom(table.m_setup.RotationMatrix, origin);
  const TessarineSetup* setup = GetCurrentSetup();
  const double f = setup != nullptr ? setup->GetScaleFactor() : 1.0;
  // Only x and y take the setup's factor: factor 2 with table scale (1.5, 1.5, 1) scales by (3, 3,
  // 1), and with no setup the factor is 1.
  mdlTMatrix_scale(&transform, &transform, f * table.m_scale.x, f * table.m_scale.y, table.m_scale.z);
  // Checked before AddToModel, so a refused table leaves neither a cell nor pictures in the model.
  if (!LiesOnDesignPlane(table.m_drawnExtent, transform)) {
    ShowMessageLine(kTableBeyondDrawing);
    return false;
  }
  cellElement.GetHandler().ApplyTransform(cellElement, TransformInfo(transform));
  if (const StatusInt status = cellElement.AddToModel(); status != SUCCESS) {
    mdlOutput_printf(MSG_MESSAGE, L"Failed to add the table to the model: %d", static_cast<int>(status));
    return false;
  }
  const std::uint64_t elementId = cellElement.GetElementId();
  for (const auto& shape : table.m_shapes) {
    auto* picture = dynamic_cast<CPictureShape*>(shape.get());
    if (picture == nullptr) continue;
    const std::wstring name = FormatRasterName(elementId, g_rasterNameCounter);
    ++g_rasterNameCounter;
    picture->AttachRaster(origin, name, table.m_setup.RotationMatrix, table.m_scale, cellElement);
  }
  return true;
}

std::wstring FormatRasterName(std::uint64_t elementId, std::uint32_t counter) {
  wchar_t text[40] = {};
  // Upper-case hexadecimal without padding: id 500 and counter 10 give "1F4_A", and the longest
  // result, 16 + 1 + 8 characters, fits the buffer with its terminator.
  std::swprintf(text, std::size(text), L"%" PRIX64 L"_%" PRIX32, elementId, counter);
  return text;
}

std::int32_t DrawTable(CTessarine& table, EditElementHandle& cellElement, const DPoint3d* origin) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (IsEmptyTable(table) && table.m_shapes.empty()) return 0;
  const NearestColorCache colorCache;
  // Center-across runs become merge areas before PrepareMergedCells, so the cells they take in
  // also lose their text and inner borders.
  PrepareFontMap(table);
  RefreshRunFonts(table);
  ApplyCenterAcrossSelection(table);
  PrepareMergedCells(table);
  if (const TessarineSetup* setup = GetCurrentSetup(); setup != nullptr) {
    // With CellScaleOpt 2 the lists fix the grid, and ApplyTextSizeTable, which rescales cells
    // only under CellScaleOpt 0, then changes only the fonts.
    if (setup->CellScaleOpt == 2) {
      ApplyColumnWidths(table, setup->ColumnWidths);
      ApplyRowHeights(table, setup->RowHeights);
    }
    if (setup->FontScaleOpt == 2) ApplyTextSizeTable(table, setup->FontSizes);
  }
  SplitTableColumns(table);
  if (!HasDrawableExtent(table)) {
    ShowMessageLine(kTableBeyondDrawing);
    // Nothing of the table is placed: no half-drawn cell is left to place.
    cellElement.Invalidate();
    return 0;
  }
  table.m_drawnExtent = CellsExtentOf(table);
  DrawContents(table, cellElement);
  DrawBorders(table, cellElement);
  DrawShapes(table, cellElement);
  table.ReleaseDrawnCells();
  NormalCellHeaderHandler::AddChildComplete(cellElement);
  // Without an origin the built cell is left for the caller to place, and 1 is returned.
  if (origin != nullptr && !PlaceTableCell(table, cellElement, *origin)) return 0;
  return 1;
}

std::int32_t DrawReplacementTable(CTessarine& table, EditElementHandle& cellElement) {
  // No origin here, so nothing reaches the model before PlacesSomething has looked at the drawn
  // cell.
  if (DrawTable(table, cellElement, nullptr) == 0 || !PlacesSomething(table, cellElement)) return 0;
  return PlaceTableCell(table, cellElement, table.m_origin) ? 1 : 0;
}

std::int32_t DrawContents(CTessarine& table, EditElementHandle& cellElement) {
  const TessarineSetup* setup = GetCurrentSetup();
  if (setup == nullptr || IsEmptyTable(table)) return 1;
  const std::int32_t mask = setup->ImportObj;
  const std::size_t n =
      static_cast<std::size_t>(table.GetRowCount()) * static_cast<std::size_t>(table.GetColumnCount());
  ProgressBar bar(kContentsBarText);
  // Three passes over all cells, so every fill comes before every pattern and diagonal, and those
  // before every text.
  for (int pass = 0; pass < 3; ++pass) {
    std::size_t index = 0;
    for (const CTessarineRow& row : table.m_rows) {
      for (const CAutoCell& cell : row.m_cells) {
        if (pass == 0 && (mask & kImportFills)) DrawCellFill(cell, cellElement);
        if (pass == 1) {
          if (mask & kImportPatterns) DrawCellPattern(cell, cellElement);
          if (mask & kImportBorders) {
            DrawDiagonalUp(cell, cellElement);
            DrawDiagonalDown(cell, cellElement);
          }
        }
        if (pass == 2 && (mask & kImportTexts)) DrawCellText(cell, cellElement);
        // Progress spans the three passes: with 4 cells, index 2 of pass 1 gives (4 + 2) * 100 /
        // 12 = 50. n is above zero because empty tables returned earlier.
        bar.Update(kContentsBarText, static_cast<int>((pass * n + index) * 100 / (3 * n)));
        ++index;
      }
    }
  }
  return 1;
}

std::int32_t DrawShapes(CTessarine& table, EditElementHandle& cellElement) {
  // Pictures are left to PlaceTableCell, which attaches them once the cell has an id; null entries
  // are skipped.
  for (const auto& shape : table.m_shapes)
    if (shape != nullptr && dynamic_cast<CPictureShape*>(shape.get()) == nullptr) shape->Draw(cellElement);
  for (const CAutoCell& cell : table.m_freeTextCells) DrawCellText(cell, cellElement);
  return 1;
}

bool ReadCellPlacement(const ElementHandle& element, CTessarine& table) {
  if (element.GetElementType() != CELL_HEADER_ELM) return false;
  auto* handler = dynamic_cast<NormalCellHeaderHandler*>(&element.GetHandler());
  if (handler == nullptr) return false;
  DVec3d scale;
  if (handler->ExtractScale(scale, element) != SUCCESS) return false;
  DPoint3d origin;
  handler->GetSnapOrigin(element, origin);
  RotMatrix rotation;
  handler->GetOrientation(element, rotation);
  // DrawReplacementTable places the new cell at this origin with this rotation and scale.
  table.m_scale = scale;
  table.m_origin = origin;
  table.m_setup.RotationMatrix = rotation;
  return true;
}
