#pragma once
// Link and options of tables placed by older versions, kept in string linkages of the cell. They
// are read, never written.

#include <DgnPlatform/ElementHandle.h>
#include <windef.h>

#include <string>
#include <vector>

class CXlsLinkInfo;

// Keys of the older string linkages.
namespace legacy_key {
inline constexpr Bentley::UInt16 kRange = 2;
inline constexpr Bentley::UInt16 kSaveTime = 3;
inline constexpr Bentley::UInt16 kWorkbookPath = 4;
inline constexpr Bentley::UInt16 kWorksheet = 5;
inline constexpr Bentley::UInt16 kFontMapData = 20;
inline constexpr Bentley::UInt16 kFontMapLength = 21;
inline constexpr Bentley::UInt16 kFormatVersion = 50;
inline constexpr Bentley::UInt16 kFirstOption = 51;
inline constexpr Bentley::UInt16 kSplitSettings = 89;
}  // namespace legacy_key

// Walks the element's string linkages in order: keys 2, 4 (cut before its first "|") and 5 set the
// link's range, workbook path and worksheet, key 3 fills saveTimeText. True when a link linkage
// (keys 2 to 5) was found.
bool ReadLegacyLinkages(Bentley::DgnPlatform::ElementHandleCR element, CXlsLinkInfo& link,
                        std::wstring& saveTimeText);

// The link (and with options the current setup and, when "SaveFontMapToCell" is set, its font
// map) from the older linkages. Returns 1 when the element carries older link data, else 0; also 0,
// with the setup unchanged, when the options asked for hold a value no table can be drawn with.
int ReadLegacyLinkData(Bentley::DgnPlatform::ElementHandleCR element, CXlsLinkInfo* link, int withOptions);

// Hands every string linkage of the element, in order, to SetOptionFromLinkage. When that leaves
// the current setup holding a value no table can be drawn with, the setup gets back what it held,
// the table's properties are reported corrupt and the result is false.
bool ReadLegacyOptions(Bentley::DgnPlatform::ElementHandleCR element);

// Applies one older option linkage to the current setup: 0 when the text is null or no setup is
// current, else 1 (unknown keys included).
int SetOptionFromLinkage(int key, const wchar_t* text);

// The older font map (length under key 21, Base64 under key 20) into the current setup's font
// map, when a setup is current and it maps fonts (UseFontOpt 0); else 0.
int ReadLegacyFontMap(Bentley::DgnPlatform::ElementHandleCR element);

// The decoded bytes of an older Base64 blob: its length in the first linkage of lengthKey, its
// text in the first linkage of dataKey. 0, and bytes empty, when either is missing, the length is
// below 1, or the text does not decode.
int ReadLinkFromStringLinkage(Bentley::DgnPlatform::ElementHandleCR element, std::vector<BYTE>& bytes,
                              Bentley::UInt16 lengthKey, Bentley::UInt16 dataKey);
