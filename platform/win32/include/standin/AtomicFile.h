#pragma once
// Files written whole: the bytes go to a new file beside the target, which replaces the target
// only once every byte is written. A write that fails (disk full, size limit, no rights) leaves
// the earlier file byte for byte, and no temporary behind.

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace standin {

// Empty on success, else why the write failed.
std::error_code WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// "cannot write PATH: REASON", the message every writer of the stand-ins gives.
std::string CannotWriteText(const std::filesystem::path& target, std::error_code reason);

}  // namespace standin
