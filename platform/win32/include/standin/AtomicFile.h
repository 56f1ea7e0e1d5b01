#pragma once
// Files written whole: the bytes go to a new file beside the target, which replaces the target
// only once every byte is written. A write that fails (disk full, size limit, no rights) leaves
// the earlier file byte for byte, and no temporary behind.

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>

namespace standin {

// Empty on success, else why the write failed.
std::error_code WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// The same for content made as it is written (a drawing element by element, never held whole):
// `write` puts it on the stream and says whether it made all of it. When it did not, and no write
// failed, the error is std::errc::operation_canceled and the earlier file stays.
std::error_code WriteFileAtomically(const std::filesystem::path& target,
                                    const std::function<bool(std::ostream&)>& write);

// "cannot write PATH: REASON", the message every writer of the stand-ins gives.
std::string CannotWriteText(const std::filesystem::path& target, std::error_code reason);

}  // namespace standin
