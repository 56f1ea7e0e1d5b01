#pragma once
// The texts the Excel automation of the MicroStation side shows.

namespace xltext {

inline constexpr const wchar_t* kSameNameOpen =
    L"A document with the name '%ls' is already open. You cannot open two documents with the same name, even "
    L"if the documents are in different folders.\nTo open the second document, either close the document "
    L"that's "
    L"currently open, or rename one of the documents.";
inline constexpr const wchar_t* kNoExcelInstance = L"Failed to get an instance of Excel!";
inline constexpr const wchar_t* kOleExceptionCaught = L"\n%ls(%d): OLE Execption caught: SCODE = %x";

}  // namespace xltext
