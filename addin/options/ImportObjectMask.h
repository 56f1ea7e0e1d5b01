#pragma once
// The import-object mask "ImportObj": which parts of a range are imported and drawn. Built from
// the record's seven import flags and split back into them; bits from 0x80 up mean nothing.

#include <windef.h>

class CTableOptions;

inline constexpr DWORD kImportBorder = 0x01;
inline constexpr DWORD kImportText = 0x02;
inline constexpr DWORD kImportPattern = 0x04;
inline constexpr DWORD kImportShading = 0x08;
inline constexpr DWORD kImportAutoShape = 0x10;
inline constexpr DWORD kImportPicture = 0x20;
inline constexpr DWORD kImportChart = 0x40;
// What a reader assumes when no mask is stored: everything.
inline constexpr DWORD kDefaultImportObj = 255;

// The mask of the flags that are set (non-zero); never above 0x7F.
DWORD BuildImportMask(const CTableOptions& options);
// Sets each of the seven flags to 1 or 0 from its bit; higher bits are ignored.
void SplitImportMask(DWORD mask, CTableOptions& options);
