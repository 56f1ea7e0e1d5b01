#pragma once

#include "app/model/table/AutoCell.h"

#include <DgnPlatform/ElementHandle.h>
#include <DgnPlatform/ParagraphProperties.h>
#include <DgnPlatform/RunProperties.h>
#include <Geom/GeomApi.h>

#include <string>

// Draws the text of one cell as one text element of the cell element. Returns 1 when it added the
// text or the cell has none, 0 when the cell has no room for its margins or the element could not
// be made (reported in an information box).
int DrawCellText(const CAutoCell& cell, Bentley::DgnPlatform::EditElementHandle& cellElement);

// Sets the cell font's MicroStation font on the run properties: by name when the setup uses
// Excel's fonts directly (returns 0), else through the font map (returns 1). Unknown fonts fall
// back to the active font.
int SetCellRunFont(Bentley::DgnPlatform::RunProperties& properties, const CAutoCell& cell);

// Moves the origin from the cell's top-left corner to where its alignment puts the text and sets
// the matching justification; for horizontal text, and for upward or downward text.
int SetParagraphJustification(Bentley::DgnPlatform::ParagraphProperties& properties,
                              Bentley::DPoint3d& origin, const CAutoCell& cell);
int SetRotatedParagraphJustification(Bentley::DgnPlatform::ParagraphProperties& properties,
                                     Bentley::DPoint3d& origin, const CAutoCell& cell);

// Digits with one "/" that is not first, optionally ending in a double quote after a digit.
bool IsStackedFraction(const std::wstring& text);
