#pragma once
// What a file replaced whole needs for the replacement to be as lasting as the file it replaces:
// the replaced file's permissions, and its new name put on the disk once the rename is made.

#include <sys/types.h>

#include <filesystem>
#include <optional>

namespace standin {

// The permission bits of the file `path` names, when it is a plain file (not a link or a folder).
std::optional<mode_t> PlainFilePermissions(const std::filesystem::path& path);

// Puts the rename that gave `renamed` its name on the disk as far as this process can: it syncs
// the entries of the file's folder, or, in a folder it may write but not read (mode 0333), the
// whole file system the file is on. The rename is done and stays done whatever becomes of the
// sync, so nothing here can make it a failure.
void SyncRename(const std::filesystem::path& renamed);

}  // namespace standin
