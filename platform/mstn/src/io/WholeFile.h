#pragma once
// Writing a file whole or not at all: the content goes to a temporary file beside it, which takes
// the file's place only when all of it was written, so that a write stopped halfway (a full disk,
// a file-size limit) leaves the earlier file as it was.

#include <filesystem>
#include <functional>
#include <ostream>

namespace tsim::mstn::io {

// `write` writes the content and says whether it succeeded; false when it did not, or when the
// temporary file could not be made or put in place (the temporary file is then removed).
bool WriteWholeFile(std::filesystem::path const& path, std::function<bool(std::ostream&)> const& write);

}  // namespace tsim::mstn::io
