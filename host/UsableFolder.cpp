#include "UsableFolder.h"

#include <unistd.h>

#include <cerrno>

namespace tsim::host {

std::error_code MakeUsableFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);  // there already, or why it cannot be made
  if (!error && access(folder.c_str(), W_OK | X_OK) != 0)
    error = std::error_code(errno, std::generic_category());
  return error;
}

}  // namespace tsim::host
