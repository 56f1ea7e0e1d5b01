#pragma once
// The link, the options and the font map a placed table keeps in extended attributes of its
// "Cell_Tessarine" cell, under the handler (3900, 0):
//   id 0  the link record (2,088 bytes)
//   id 1  stored block 1 of the table's setup (24,752 bytes)
//   id 2  the font map's archive bytes, only with "SaveFontMapToCell" set and UseFontOpt 0
//   id 3  stored block 2 of the table's setup (19,608 bytes)

#include <DgnPlatform/ElementHandle.h>
#include <DgnPlatform/XAttributeHandler.h>

class CXlsLinkInfo;

inline constexpr Bentley::UInt16 kTableXAttributeMajorId = 3900;
inline constexpr Bentley::UInt16 kTableXAttributeMinorId = 0;
inline const Bentley::DgnPlatform::XAttributeHandlerId TableXAttributeHandlerId{kTableXAttributeMajorId,
                                                                                kTableXAttributeMinorId};
namespace table_xattr {
inline constexpr Bentley::UInt32 kLink = 0;
inline constexpr Bentley::UInt32 kSetupBlock1 = 1;
inline constexpr Bentley::UInt32 kFontMap = 2;
inline constexpr Bentley::UInt32 kSetupBlock2 = 3;
}  // namespace table_xattr

// Schedules the link record, both stored blocks of the current setup and, when configured, its font
// map on the orphan cell about to be added to the model. Returns 0, writing nothing, without a link
// or when its workbook path ends with "\" (a folder); else 1. Outside an update the workbook path is
// stored in the form "LinkPathType" chooses: 1 relative to the design file, 2 the file name only.
int WriteLinkData(Bentley::DgnPlatform::EditElementHandleR cell, const CXlsLinkInfo* link);
// Schedules block 2 (id 3) and then block 1 (id 1) of the current setup; whether id 1 was accepted.
int WriteTableProperties(Bentley::DgnPlatform::EditElementHandleR cell);
// Schedules the current setup's font map (id 2) when the setup maps fonts (UseFontOpt 0).
int WriteFontMapToCell(Bentley::DgnPlatform::EditElementHandleR cell);

// Reads the link record into link and, with options, the stored blocks (or, on a cell without
// block 1, its older option linkages) and the font map into the current setup. Returns 0 without
// a link record or when it or block 1 has the wrong size (shown to the user, nothing changed); a
// block 2 of the wrong size is skipped.
int ReadLinkData(Bentley::DgnPlatform::ElementHandleCR element, CXlsLinkInfo* link, int withOptions);
// Reads id 2 into the current setup's font map when the setup maps fonts. A missing, empty or
// unreadable font map is shown to the user and leaves the map as it was.
int ReadFontMapFromCell(Bentley::DgnPlatform::ElementHandleCR element);

// Whether the registry value "SaveFontMapToCell" is set.
bool IsFontMapSavedToCell();
// Shows "The font map in the table corrupted. Element Id: %ld." for the element.
void ReportCorruptFontMap(Bentley::DgnPlatform::ElementHandleCR element);
// Shows "The properties of the table corrupted. Element Id: %ld." for the element.
void ReportCorruptProperties(Bentley::DgnPlatform::ElementHandleCR element);
