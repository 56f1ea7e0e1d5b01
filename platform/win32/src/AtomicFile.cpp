/*
 * Writes a file by filling a temporary made beside it and, only when the writing raised no error,
 * letting that temporary replace the target. Both public writers go through Write: the byte
 * version copies a fixed string, and the callback version streams whatever the caller writes. A
 * false return from the callback is turned into operation_canceled. For a path the user named, a
 * symlink is followed first, so the temporary sits beside the regular file it leads to.
 */
#include "standin/AtomicFile.h"

#include "standin/TempFile.h"

namespace standin {

namespace {

std::error_code Write(const std::filesystem::path& target, const std::function<bool(std::ostream&)>& write,
                      Durability durability, NamedBy namedBy) {
  std::error_code error;
  // For a user-named path, the temporary is made beside the regular file behind a symlink, not
  // beside the link itself.
  TempFile temporary = TempFile::Beside(namedBy == NamedBy::kUser ? PlainFileBehind(target) : target, error);
  if (error) return error;
  {
    TempFileWriter buffer(temporary);
    std::ostream out(&buffer);
    const bool made = write(out);
    // Flushing before asking the writer for its error lets buffered bytes reach the file, so a
    // failure among them shows up.
    out.flush();
    error = buffer.Error();
    // A write error takes precedence; a callback that gives up with no write error counts as
    // cancelled.
    if (!error && !made) error = std::make_error_code(std::errc::operation_canceled);
  }
  // A temporary that does not replace the target goes when it is let go.
  return error ? error : temporary.ReplaceTarget(durability == Durability::kSynced);
}

}  // namespace

std::filesystem::path PlainFileBehind(const std::filesystem::path& target) {
  std::error_code error;
  // A path that is not a symlink, or whose status cannot be read, comes back unchanged.
  if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, error))) return target;
  const std::filesystem::path reached = std::filesystem::canonical(target, error);
  // A broken link, or one leading to something other than a regular file, falls back to the target
  // itself.
  if (error || !std::filesystem::is_regular_file(std::filesystem::status(reached, error))) return target;
  return reached;
}

std::error_code WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                                    Durability durability, NamedBy namedBy) {
  return Write(
      target,
      [bytes](std::ostream& out) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return true;
      },
      durability, namedBy);
}

std::error_code WriteFileAtomically(const std::filesystem::path& target,
                                    const std::function<bool(std::ostream&)>& write, NamedBy namedBy) {
  // Callback writes are always synced.
  return Write(target, write, Durability::kSynced, namedBy);
}

std::string CannotWriteText(const std::filesystem::path& target, std::error_code reason) {
  return "cannot write " + target.string() + ": " + reason.message();
}

}  // namespace standin
