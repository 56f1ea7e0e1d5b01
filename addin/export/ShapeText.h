#pragma once
// The text of a drawing object that carries one (rectangles, ovals, rounded rectangles,
// octagons, triangles, hexagons and text boxes): its characters, the first character's font,
// the frame's alignment, and the rich-text markup that keeps a long text's paragraphs, bullets
// and emphasis.

#include <CShape.h>

#include "common/TransferRecords.h"

// Fills Text, the six text font fields, TextHAlign and TextVAlign; a shape without text leaves
// them all as they are. Excel's COM errors reach the caller, except in the markup, whose failure
// leaves the plain text. stepCode is set before each group of Excel calls.
void ReadShapeText(ShapeTransferRecord& record, CShape& shape, int& stepCode);
