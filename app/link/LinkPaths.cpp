/*
 * Turns a stored workbook path into the path to open, and splits paths into drive, folder and
 * name. ResolveLinkedWorkbookPath chooses by the parts SplitPath finds. A bare name goes to
 * FindBareName, which looks beside the design file (the folder from GetPathFolder) and then in
 * each folder of MS_RFDIR. A folder starting with a dot is joined to the design file's folder.
 */
#include "app/link/LinkPaths.h"

#include "app/session/SpecialFolder.h"
#include "common/CStringTokenizer.h"

#include <DgnPlatform/ConfigurationManager.h>
#include <DgnPlatform/DgnFile.h>
#include <Mstn/ISessionMgr.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <windows.h>

namespace {

bool Exists(const std::wstring& path) {
  return PathFileExistsW(path.c_str()) != FALSE;
}

std::wstring Joined(const std::wstring& folder, const std::wstring& name) {
  // The 2 leaves room for a separator and the terminator; a longer result gives empty, which
  // FindBareName takes as not found.
  if (folder.size() + name.size() + 2 > MAX_PATH) return {};
  WCHAR buffer[MAX_PATH] = {};
  folder.copy(buffer, folder.size());
  if (!PathAppendW(buffer, name.c_str())) return {};
  return buffer;
}

std::wstring FindBareName(const std::wstring& name) {
  // The design file's own folder is searched before any reference folder.
  if (const std::wstring beside = Joined(GetPathFolder(), name); !beside.empty() && Exists(beside))
    return beside;
  Bentley::WString referenceFolders;
  if (Bentley::DgnPlatform::ConfigurationManager::GetVariable(referenceFolders, L"MS_RFDIR") !=
      Bentley::SUCCESS)
    return name;
  CStringTokenizer folders(referenceFolders, L";");
  std::wstring folder;
  while (folders.NextToken(folder)) {
    // A backslash is added unless the folder already ends in a separator, so "D:\refs" and
    // "D:\refs\" give the same candidate.
    if (folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
    const std::wstring candidate = folder + name;
    if (Exists(candidate)) return candidate;
  }
  return name;
}

}  // namespace

PathParts SplitPath(const std::wstring& path) {
  PathParts parts;
  size_t start = 0;
  // Only a colon as the second character counts as a drive: "C:book.xlsx" gives drive "C:", an
  // empty folder and the name "book.xlsx".
  if (path.size() >= 2 && path[1] == L':') {
    parts.drive = path.substr(0, 2);
    start = 2;
  }
  const size_t lastSeparator = path.find_last_of(L"\\/");
  // "..\data\t.xlsx" has its last separator at index 7, so the folder is "..\data\" and the name
  // is "t.xlsx"; with no separator past the drive, the folder is empty.
  const size_t nameStart =
      lastSeparator == std::wstring::npos || lastSeparator < start ? start : lastSeparator + 1;
  parts.folder = path.substr(start, nameStart - start);
  parts.fileName = path.substr(nameStart);
  return parts;
}

std::wstring GetPathFolder() {
  WCHAR buffer[MAX_PATH] = {};
  if (const auto* file = Bentley::MstnPlatform::ISessionMgr::GetActiveDgnFile(); file != nullptr) {
    // The name is cut to MAX_PATH - 2 so the buffer keeps room for the backslash added below and
    // the terminator. With no active file the buffer stays empty.
    const std::wstring path = std::wstring(file->GetFileName()).substr(0, MAX_PATH - 2);
    path.copy(buffer, path.size());
  }
  PathRemoveFileSpecW(buffer);
  PathAddBackslashW(buffer);
  return buffer;
}

std::wstring ResolveLinkedWorkbookPath(const std::wstring& storedPath) {
  const PathParts parts = SplitPath(storedPath);
  if (!parts.drive.empty()) return storedPath;
  if (parts.folder.empty()) return FindBareName(storedPath);
  // Only the first character is tested, so ".\x" and "..\x" are both joined. A joined path of
  // MAX_PATH or more, or one that does not canonicalise, falls through to the stored path.
  if (parts.folder[0] == L'.') {
    const std::wstring joined = GetPathFolder() + storedPath;
    WCHAR canonical[MAX_PATH] = {};
    if (joined.size() < MAX_PATH && PathCanonicalizeW(canonical, joined.c_str())) return canonical;
  }
  return storedPath;
}

int GetCommonAddinsFolder(std::wstring& folder) {
  std::wstring common;
  if (GetSpecialFolderPath(common, CSIDL_COMMON_APPDATA) == 0) return 0;
  // The text is appended directly to the shell's folder, with no separator added here.
  folder = common + L"Microsoft\\AddIns\\";
  return 1;
}
