#include "standin/AtomicFile.h"

#include "standin/TempFile.h"

namespace standin {

std::error_code WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
  return WriteFileAtomically(target, [bytes](std::ostream& out) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return true;
  });
}

std::error_code WriteFileAtomically(const std::filesystem::path& target,
                                    const std::function<bool(std::ostream&)>& write) {
  std::error_code error;
  TempFile temporary = TempFile::Beside(target, error);
  if (error) return error;
  {
    TempFileWriter buffer(temporary);
    std::ostream out(&buffer);
    const bool made = write(out);
    out.flush();
    error = buffer.Error();
    if (!error && !made) error = std::make_error_code(std::errc::operation_canceled);
  }
  // A temporary that does not replace the target goes when it is let go.
  return error ? error : temporary.ReplaceTarget();
}

std::string CannotWriteText(const std::filesystem::path& target, std::error_code reason) {
  return "cannot write " + target.string() + ": " + reason.message();
}

}  // namespace standin
