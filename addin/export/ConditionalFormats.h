#pragma once
// The conditional formats of one cell, evaluated in Excel: each matching condition's interior,
// borders and font overwrite the cell's own in its record, so the record carries what the
// worksheet shows. Colour scales, data bars and icon sets are not evaluated.

#include <CRange.h>

#include <string>

#include "addin/export/CellReader.h"
#include "common/TransferRecords.h"

// Excel 12 (2007) is the first to give a condition's AppliesTo and StopIfTrue.
constexpr int kExcelVersionWithAppliesTo = 12;

// Walks the conditions from the last to the first, so the first condition's formats are written
// last; a matching condition with StopIfTrue ends the walk. Every error ends the walk silently.
void ApplyConditionalFormats(CellTransferRecord& record, CRange& cell, AreaExcelObjects& excel,
                             int excelVersion);

// The formula with its relative references moved from the top-left cell of appliesTo onto the
// cell at cellAddress ($B$5); unchanged before Excel 12 or when the address does not read. Text
// constants in quotes are left as they are.
std::wstring TranslateFormulaReferences(const std::wstring& formula, const std::wstring& cellAddress,
                                        const std::wstring& appliesTo, int excelVersion);

// One token of a formula: a reference with a relative part becomes the absolute address it names
// from the cell; anything else comes back unchanged. A reference below row 1 or left of column A
// says so in a message box and becomes the cell's own address.
std::wstring TranslateReference(const std::wstring& token, int cellRow, int cellColumn, int referenceRow,
                                int referenceColumn);

// From the text's first "$": "$", one or two capital letters, "$", the row in decimal.
bool ParseAbsoluteCellRef(const std::wstring& text, int& row, int& column);
