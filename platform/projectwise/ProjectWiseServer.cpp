/*
 * Maps document paths onto files below the simulator home. ServerFile turns a path into a file
 * under the server folder. Fetch copies that file into the working folder by file name and writes
 * a note beside the copy holding the document path. DocumentOf reads that note back, and CheckIn
 * copies the working copy over the server file. DatasourceState comes from the server folder's
 * presence and an offline marker inside it.
 */
#include "ProjectWiseServer.h"

#include <standin/SimHome.h>

#include <standin/Utf8.h>
#include <fstream>

namespace projectwise {
namespace {

const std::wstring kPrefix = L"pw:";

std::wstring Relative(const std::wstring& documentPath) {
  // For example, "pw:Projects\Bridge\*Quantities.xlsx" gives "Projects/Bridge/Quantities.xlsx". A
  // path without the prefix or without the star gives an empty text.
  if (documentPath.compare(0, kPrefix.size(), kPrefix) != 0) return L"";
  std::wstring relative = documentPath.substr(kPrefix.size());
  size_t star = relative.find(L'*');
  if (star == std::wstring::npos) return L"";
  relative.erase(star, 1);
  for (auto& c : relative)
    if (c == L'\\') c = L'/';
  return relative;
}

// The working copies remember their document in a file beside them.
std::filesystem::path Note(const std::filesystem::path& local) {
  std::filesystem::path note = local;
  note += ".pwdoc";
  return note;
}

}  // namespace

std::filesystem::path ServerFolder() {
  return standin::SimHomeFolder() / "ProjectWise";
}

Datasource DatasourceState() {
  std::error_code error;
  if (!std::filesystem::is_directory(ServerFolder(), error)) return Datasource::kLoggedOut;
  if (std::filesystem::exists(ServerFolder() / "offline", error)) return Datasource::kOffline;
  return Datasource::kActive;
}

std::filesystem::path WorkingFolder() {
  return standin::SimHomeFolder() / "ProjectWise-working";
}

std::optional<std::filesystem::path> ServerFile(const std::wstring& documentPath) {
  std::wstring relative = Relative(documentPath);
  // An empty relative path, or one containing "..", yields nothing.
  if (relative.empty() || relative.find(L"..") != std::wstring::npos) return std::nullopt;
  return ServerFolder() / standin::NativePath(relative);
}

std::optional<std::filesystem::path> Fetch(const std::wstring& documentPath) {
  auto server = ServerFile(documentPath);
  std::error_code error;
  if (!server || !std::filesystem::is_regular_file(*server, error)) return std::nullopt;
  std::filesystem::create_directories(WorkingFolder(), error);
  // Only the file name is kept, so same-named documents from different folders share one working
  // copy, and the later fetch overwrites it.
  std::filesystem::path local = WorkingFolder() / server->filename();
  std::filesystem::copy_file(*server, local, std::filesystem::copy_options::overwrite_existing, error);
  // A failed copy returns nothing and writes no note.
  if (error) return std::nullopt;
  std::ofstream(Note(local), std::ios::binary) << standin::ToUtf8(documentPath);
  return local;
}

std::wstring DocumentOf(const std::wstring& localPath) {
  std::ifstream note(Note(standin::NativePath(localPath)), std::ios::binary);
  std::string document;
  // Only the note's first line is read; a missing note leaves the text empty, so files other than
  // working copies map to an empty path.
  std::getline(note, document);
  return standin::FromUtf8(document);
}

bool CheckIn(const std::wstring& documentPath) {
  auto server = ServerFile(documentPath);
  if (!server) return false;
  std::error_code error;
  // The working copy is found by the server file's name, as Fetch placed it; a missing copy makes
  // copy_file fail and the result false.
  std::filesystem::copy_file(WorkingFolder() / server->filename(), *server,
                             std::filesystem::copy_options::overwrite_existing, error);
  return !error;
}

}  // namespace projectwise
