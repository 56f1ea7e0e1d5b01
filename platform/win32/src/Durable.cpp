#include "Durable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace standin {

std::optional<mode_t> PlainFilePermissions(const std::filesystem::path& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return status.st_mode & 07777;
}

void SyncRename(const std::filesystem::path& renamed) {
  const std::filesystem::path folder = renamed.parent_path();
  const int entries = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (entries >= 0) {
    fsync(entries);
    close(entries);
    return;
  }
  // A folder that may not be read cannot be synced by itself; the file system holding it can,
  // through the file.
  const int file = open(renamed.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (file < 0) return;
  syncfs(file);
  close(file);
}

}  // namespace standin
