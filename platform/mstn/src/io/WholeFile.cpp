/*
 * Writes a file as "<path>.new" and renames it onto `path` only when both `write` and the flush
 * succeed. Otherwise the temporary file is removed.
 */
#include "io/WholeFile.h"

#include <fstream>

namespace tsim::mstn::io {

bool WriteWholeFile(std::filesystem::path const& path, std::function<bool(std::ostream&)> const& write) {
  std::filesystem::path temporary = path;
  temporary += ".new";
  bool written = false;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    written = write(out) && out.flush();
  }
  std::error_code error;
  if (written) std::filesystem::rename(temporary, path, error);
  if (written && !error) return true;
  std::filesystem::remove(temporary, error);
  return false;
}

}  // namespace tsim::mstn::io
