#pragma once
// The simulator's home folder: $TESSARINE_SIM_HOME, else ~/.tessarine-sim. The registry file,
// the special folders and the shell log live there.

#include <filesystem>
#include <string_view>

namespace standin {

// The home folder, made if missing. Read from the environment at each call, so a test that sets
// TESSARINE_SIM_HOME before its first use of the registry gets its own.
std::filesystem::path SimHomeFolder();

// A path as Windows code writes it ('\' separators) turned into this machine's form.
std::filesystem::path NativePath(std::wstring_view windowsPath);

}  // namespace standin
