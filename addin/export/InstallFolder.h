#pragma once
// Where the product is installed, and the folder the user last worked in.

#include <string>

// HKEY_LOCAL_MACHINE\software\Norvo\NorvoMSCE\Tessarine "Path" taken as a folder, else the add-in
// library's own folder; with a trailing backslash.
std::wstring GetInstallFolder();

// Makes "LatestFolder" the current folder when "SaveLatestFolder" is on and no table is being
// edited or updated.
void RestoreLatestFolder();
