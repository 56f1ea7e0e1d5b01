#pragma once
// A folder the run writes into: its home, its output folder.

#include <filesystem>
#include <system_error>

namespace tsim::host {

// Makes the folder (and those above it) when it is not there yet and checks that files can be
// made in it; the reason when it cannot be made or written, empty when it can be used.
std::error_code MakeUsableFolder(const std::filesystem::path& folder);

}  // namespace tsim::host
