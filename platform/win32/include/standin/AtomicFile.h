#pragma once
// Files written whole: the bytes go to a new file in the target's folder, which replaces the target
// only once every byte is written (and, but for a lazy write, is on the disk), keeping the target's
// permissions. A write that fails (disk full, size limit, no rights) or is killed leaves the
// earlier file byte for byte, and no temporary behind (see TempFile).

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>

namespace standin {

// Whether a write returns only once the file and its name are on the disk (what a user keeps), or
// leaves that to the system's own time, as Windows writes its registry.
enum class Durability { kSynced, kLazy };

// Empty on success, else why the write failed.
std::error_code WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                                    Durability durability = Durability::kSynced);

// The same for content made as it is written (a drawing element by element, never held whole):
// `write` puts it on the stream and says whether it made all of it. When it did not, and no write
// failed, the error is std::errc::operation_canceled and the earlier file stays.
std::error_code WriteFileAtomically(const std::filesystem::path& target,
                                    const std::function<bool(std::ostream&)>& write);

// "cannot write PATH: REASON", the message every writer of the stand-ins gives.
std::string CannotWriteText(const std::filesystem::path& target, std::error_code reason);

}  // namespace standin
