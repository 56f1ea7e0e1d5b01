#pragma once
// Excel's own texts for the errors and questions of its object model and windows.

#include <ole2.h>

#include <string>

namespace excelcom {

inline constexpr const wchar_t* kExcelCaption = L"Microsoft Excel";

std::wstring FileNotFoundText(const std::wstring& path);
std::wstring InvalidFormatText(const std::wstring& fileName);
// A save that could not write the workbook: the file stays as it was.
inline constexpr const wchar_t* kDocumentNotSavedText =
    L"Document not saved. The document may be open, or an error may have been encountered when saving.";
std::wstring UnableToGetPropertyText(const wchar_t* property, const wchar_t* object);
std::wstring SaveChangesText(const std::wstring& workbookName);

}  // namespace excelcom

namespace excelcom {

// Excel's refusal to open a second workbook of the same name from another folder.
std::wstring SameNameOpenText(const std::wstring& fileName);

// Excel's error values as VT_ERROR codes.
inline constexpr SCODE kErrorName = static_cast<SCODE>(0x800A07ED);

}  // namespace excelcom
