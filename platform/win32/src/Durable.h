#pragma once
// What a file replaced whole needs for the replacement to be as lasting as the file it replaces:
// the replaced file's permissions, and its folder synced once the rename is made.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <system_error>

namespace standin {

// The permission bits of the file `path` names, when it is a plain file (not a link or a folder).
std::optional<mode_t> PlainFilePermissions(const std::filesystem::path& path);

// Syncs the entries of `folder`. A file system that cannot sync a folder (EINVAL) keeps them as
// well as it can; that is no failure.
std::error_code SyncFolder(const std::filesystem::path& folder);

}  // namespace standin
