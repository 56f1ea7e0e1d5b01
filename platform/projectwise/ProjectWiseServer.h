#pragma once
// The stand-in's ProjectWise server: documents are files under the simulator home's
// "ProjectWise" folder. A document path is "pw:" followed by the document's folder and "*" before
// its file name, as "pw:Projects\Bridge\*Quantities.xlsx". Fetching a document copies it into
// the "ProjectWise-working" folder, where it is edited; checking it in copies it back.

#include <filesystem>
#include <optional>
#include <string>

namespace projectwise {

// What the component finds when it looks for the active workbook's document.
enum class Datasource {
  kActive,     // the server folder exists: documents are found there
  kLoggedOut,  // no server folder: nobody is logged in to a datasource
  kOffline,    // the server folder holds a file "offline": the datasource does not answer
};
Datasource DatasourceState();

std::filesystem::path ServerFolder();
std::filesystem::path WorkingFolder();

// The server file of a document path; nothing when the path is not one.
std::optional<std::filesystem::path> ServerFile(const std::wstring& documentPath);
// Copies the document to the working folder; the local copy, or nothing when it does not exist.
std::optional<std::filesystem::path> Fetch(const std::wstring& documentPath);
// The document path of a local working copy; empty for any other file.
std::wstring DocumentOf(const std::wstring& localPath);
// Copies a working copy back to the server.
bool CheckIn(const std::wstring& documentPath);

}  // namespace projectwise
