#include "standin/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace standin {
namespace {

std::error_code LastErrno() {
  return {errno, std::generic_category()};
}

// Unique per process and call, so two writers of one target never share a temporary.
std::filesystem::path TemporaryBeside(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temporary = target;
  temporary += ".~" + std::to_string(getpid()) + "-" + std::to_string(counter++);
  return temporary;
}

std::error_code WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return LastErrno();
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

}  // namespace

std::error_code WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
  const std::filesystem::path temporary = TemporaryBeside(target);
  // 0666 under the umask, as a file made by a plain open would be.
  const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) return LastErrno();
  std::error_code error = WriteAll(descriptor, bytes);
  if (close(descriptor) != 0 && !error) error = LastErrno();
  if (!error && std::rename(temporary.c_str(), target.c_str()) != 0) error = LastErrno();
  if (error) unlink(temporary.c_str());
  return error;
}

std::string CannotWriteText(const std::filesystem::path& target, std::error_code reason) {
  return "cannot write " + target.string() + ": " + reason.message();
}

}  // namespace standin
