#pragma once

#include "app/model/table/Tessarine.h"

#include <DgnPlatform/ElementHandle.h>
#include <Geom/GeomApi.h>

#include <cstdint>
#include <string>

// Draws the table into the children of the orphan "Cell_Tessarine" cell its caller made. With an
// origin it also places the cell in the active model with the table's rotation and scale and
// attaches the table's pictures and charts. 0 when the table has neither cells nor drawing objects,
// when its cells reach beyond the drawing once laid out (reported on the message line, the cell
// left invalid), or when the placed cell could not be added to the model (reported on the message
// line); else 1.
// The layout steps change the table; each table is drawn once, its received cells freed as they
// are drawn (the rows once their borders are resolved, the free text cells at the end).
std::int32_t DrawTable(CTessarine& table, Bentley::DgnPlatform::EditElementHandle& cellElement,
                       const Bentley::DPoint3d* origin);

// Draws the table that replaces a placed one and places it at the table's origin, as DrawTable
// does, only when that places something: an element of the cell, or a picture or chart to attach.
// A cell without either would take the place of a table that had content. 0, with nothing placed,
// when the table could not be drawn.
std::int32_t DrawReplacementTable(CTessarine& table, Bentley::DgnPlatform::EditElementHandle& cellElement);

// Places the drawn cell at the origin in the active model with the table's rotation and scale and
// attaches the table's pictures and charts, named from the raster counter. False, reported on the
// message line, when the placed cells would reach beyond the design plane or the cell could not be
// added to the model.
bool PlaceTableCell(CTessarine& table, Bentley::DgnPlatform::EditElementHandle& cellElement,
                    const Bentley::DPoint3d& origin);

// Fills, then patterns and diagonals, then texts of every cell, as the import mask allows.
std::int32_t DrawContents(CTessarine& table, Bentley::DgnPlatform::EditElementHandle& cellElement);
// The drawing objects other than pictures, then the free text cells.
std::int32_t DrawShapes(CTessarine& table, Bentley::DgnPlatform::EditElementHandle& cellElement);

// Reads the placement of an existing table cell (scale, origin and rotation) into the table;
// false, and the table unchanged, for any element that is not a normal cell.
bool ReadCellPlacement(const Bentley::DgnPlatform::ElementHandle& element, CTessarine& table);

// The process-wide counter that numbers the rasters of placed tables; never reset.
extern std::uint32_t g_rasterNameCounter;
// The logical name of a raster of the cell: its element id and the counter in upper-case
// hexadecimal, joined by "_".
std::wstring FormatRasterName(std::uint64_t elementId, std::uint32_t counter);
