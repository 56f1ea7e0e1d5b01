/*
 * Builds the message texts by joining names and paths given by the caller into fixed sentences.
 * Nothing here checks, shortens or escapes the inserted text.
 */
#include "com/ExcelTexts.h"

namespace excelcom {

std::wstring FileNotFoundText(const std::wstring& path) {
  return L"Sorry, we couldn't find " + path + L". Is it possible it was moved, renamed or deleted?";
}

std::wstring InvalidFormatText(const std::wstring& fileName) {
  return L"Excel cannot open the file '" + fileName +
         L"' because the file format or file extension is not valid. Verify that the file has not been "
         L"corrupted "
         L"and that the file extension matches the format of the file.";
}

// For example, property "Item" and object "Sheets" give "Unable to get the Item property of the
// Sheets class".
std::wstring UnableToGetPropertyText(const wchar_t* property, const wchar_t* object) {
  return std::wstring(L"Unable to get the ") + property + L" property of the " + object + L" class";
}

std::wstring SaveChangesText(const std::wstring& workbookName) {
  return L"Want to save your changes to '" + workbookName + L"'?";
}

}  // namespace excelcom

namespace excelcom {

// Takes the file name only, which is shown in quotes. No folder appears in the text.
std::wstring SameNameOpenText(const std::wstring& fileName) {
  return L"A document with the name '" + fileName +
         L"' is already open. You cannot open two documents with the same name, even if the documents are in "
         L"different folders. To open the second document, either close the document that's currently open, "
         L"or "
         L"rename one of the documents.";
}

}  // namespace excelcom
