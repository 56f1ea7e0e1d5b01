#pragma once
// Where a table's workbook is: the stored path resolved against the design file's folder and
// MicroStation's reference folders, and the folders the application looks in.

#include <string>

// A path as the C runtime splits it: the drive ("C:", or empty), the folder up to and with its
// last separator, and the file name with its extension.
struct PathParts {
  std::wstring drive;
  std::wstring folder;
  std::wstring fileName;
};
PathParts SplitPath(const std::wstring& path);

// The active design file's folder, with a trailing backslash.
std::wstring GetPathFolder();

// The path to open for a stored workbook path. A path with a drive comes back unchanged; a bare
// file name is looked for next to the design file, then in each folder of MS_RFDIR; a path whose
// folder begins with "." is joined to the design file's folder and canonicalised (existing or
// not); anything else (rooted, network, other relative forms) comes back unchanged, as does a
// bare name found nowhere. Never fails.
std::wstring ResolveLinkedWorkbookPath(const std::wstring& storedPath);

// The common application-data folder followed by "Microsoft\AddIns\"; 0 when the shell has none.
int GetCommonAddinsFolder(std::wstring& folder);
