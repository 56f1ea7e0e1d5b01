#pragma once
// Interface ids of Excel's object model that callers ask for with QueryInterface: a Selection is
// a Range only when cells are selected; a FormatConditions item is a FormatCondition only for
// cell-value, expression and text rules (not colour scales, data bars or icon sets).

#include <ole2.h>

inline constexpr IID IID_ExcelApplication = {0x000208D5, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_ExcelRange = {0x00020846, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_ExcelFormatCondition = {0x00024425, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_ExcelShape = {0x00024439, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
