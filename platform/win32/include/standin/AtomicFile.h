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

// Who named the target. A user's own file (a design file saved, the files of a run) may be a link
// to where the user keeps it: the file it leads to is written, whole in its own folder and keeping
// its permissions, and the link stays. A name the program picks itself (its registry, a design
// file it keeps for itself) is replaced whatever stands at it, a link planted there too.
enum class NamedBy { kUser, kProgram };

// The plain file a link at `target` leads to; `target` itself when no link is there, or when the
// link leads to nothing or to what is no plain file (a folder, a device), which a write replaces.
std::filesystem::path PlainFileBehind(const std::filesystem::path& target);

// Empty on success, else why the write failed.
std::error_code WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                                    Durability durability = Durability::kSynced,
                                    NamedBy namedBy = NamedBy::kUser);

// The same for content made as it is written (a drawing element by element, never held whole):
// `write` puts it on the stream and says whether it made all of it. When it did not, and no write
// failed, the error is std::errc::operation_canceled and the earlier file stays.
std::error_code WriteFileAtomically(const std::filesystem::path& target,
                                    const std::function<bool(std::ostream&)>& write,
                                    NamedBy namedBy = NamedBy::kUser);

// "cannot write PATH: REASON", the message every writer of the stand-ins gives.
std::string CannotWriteText(const std::filesystem::path& target, std::error_code reason);

}  // namespace standin
