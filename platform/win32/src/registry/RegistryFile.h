#pragma once
// The registry's file: JSON, one object per root key holding its values (in order) and sub-keys.
// Texts (REG_SZ, REG_EXPAND_SZ) are kept readable as "text", 4-byte REG_DWORD as "dword", and
// anything else as base64 "bytes", so every value reads back byte for byte.

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "registry/RegistryKey.h"

namespace standin::registry {

struct RegistryRoots {
  RegistryKey user{L"HKEY_CURRENT_USER"};
  RegistryKey machine{L"HKEY_LOCAL_MACHINE"};
};

// Writes the file whole, so a failed write never leaves half a registry. Returns why the file
// could not be written, empty when it was.
std::error_code SaveRegistryFile(const RegistryRoots& roots, const std::filesystem::path& file);

struct LoadedRegistry {
  std::optional<RegistryRoots> roots;  // empty roots when the file does not exist
  std::string error;                   // set when the file exists but cannot be read
};
LoadedRegistry LoadRegistryFile(const std::filesystem::path& file);

}  // namespace standin::registry
