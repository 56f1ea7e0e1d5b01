#include "standin/TempFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace standin {
namespace {

std::error_code LastErrno() {
  return {errno, std::generic_category()};
}

// A tail no other process or call is likely to pick; a clash is only a retry, as the file is
// created exclusively.
std::string UniqueTail() {
  static std::atomic<unsigned> counter{0};
  static const unsigned seed = std::random_device{}();
  std::minstd_rand random(seed ^ (static_cast<unsigned>(getpid()) << 16) ^ counter++);
  constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string tail(10, ' ');
  for (char& letter : tail) letter = kLetters[random() % (sizeof kLetters - 1)];
  return tail;
}

// Opens a new file at `stem` and a unique tail, refusing any name that exists already.
int CreateExclusively(const std::filesystem::path& stem, mode_t mode, std::filesystem::path& made,
                      std::error_code& error) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    made = stem;
    made += UniqueTail();
    const int descriptor = open(made.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (descriptor >= 0) {
      error.clear();
      return descriptor;
    }
    if (errno != EEXIST) break;
  }
  error = LastErrno();
  return -1;
}

}  // namespace

std::filesystem::path TemporaryFolder() {
  const char* configured = std::getenv("TMPDIR");
  return configured != nullptr && *configured != '\0' ? std::filesystem::path(configured) : "/tmp";
}

TempFile TempFile::Beside(const std::filesystem::path& target, std::error_code& error) {
  std::filesystem::path stem = target;
  stem += ".~";
  std::filesystem::path made;
  // 0666 under the umask, as a file made by a plain open would be: it becomes the target.
  const int descriptor = CreateExclusively(stem, 0666, made, error);
  if (descriptor < 0) return {};
  return TempFile(descriptor, made, target);
}

TempFile TempFile::Unnamed(const std::filesystem::path& folder, std::error_code& error) {
  std::filesystem::path made;
  const int descriptor = CreateExclusively(folder / "tessarine-", 0600, made, error);
  if (descriptor < 0) return {};
  if (unlink(made.c_str()) != 0) {
    error = LastErrno();
    close(descriptor);
    return {};
  }
  return TempFile(descriptor, {}, {});
}

TempFile::TempFile(TempFile&& other) noexcept
    : m_descriptor(other.m_descriptor), m_path(std::move(other.m_path)), m_target(std::move(other.m_target)) {
  other.m_descriptor = -1;
  other.m_path.clear();
}

TempFile& TempFile::operator=(TempFile&& other) noexcept {
  if (this != &other) {
    Close();
    m_descriptor = other.m_descriptor;
    m_path = std::move(other.m_path);
    m_target = std::move(other.m_target);
    other.m_descriptor = -1;
    other.m_path.clear();
  }
  return *this;
}

TempFile::~TempFile() {
  Close();
}

void TempFile::Close() {
  if (m_descriptor >= 0) close(m_descriptor);
  m_descriptor = -1;
  if (!m_path.empty()) unlink(m_path.c_str());
  m_path.clear();
}

std::error_code TempFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(m_descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return LastErrno();
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

std::error_code TempFile::ReadAt(std::uint64_t offset, char* buffer, std::size_t size) const {
  while (size > 0) {
    const ssize_t read = pread(m_descriptor, buffer, size, static_cast<off_t>(offset));
    if (read < 0) {
      if (errno == EINTR) continue;
      return LastErrno();
    }
    if (read == 0) return std::make_error_code(std::errc::io_error);  // shorter than was written
    buffer += read;
    offset += static_cast<std::uint64_t>(read);
    size -= static_cast<std::size_t>(read);
  }
  return {};
}

std::error_code TempFile::ReplaceTarget() {
  std::error_code error;
  if (close(m_descriptor) != 0) error = LastErrno();
  m_descriptor = -1;
  if (!error && std::rename(m_path.c_str(), m_target.c_str()) != 0) error = LastErrno();
  if (!error) m_path.clear();
  return error;
}

TempFileWriter::int_type TempFileWriter::overflow(int_type character) {
  if (sync() != 0) return traits_type::eof();
  if (!traits_type::eq_int_type(character, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(character);
    pbump(1);
  }
  return traits_type::not_eof(character);
}

std::streamsize TempFileWriter::xsputn(const char* bytes, std::streamsize count) {
  for (std::streamsize done = 0; done < count;) {
    if (pptr() == epptr() && sync() != 0) return done;
    const std::streamsize piece = std::min(count - done, static_cast<std::streamsize>(epptr() - pptr()));
    std::copy(bytes + done, bytes + done + piece, pptr());
    pbump(static_cast<int>(piece));
    done += piece;
  }
  return count;
}

int TempFileWriter::sync() {
  if (m_error) return -1;
  const std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  m_error = m_file.Write(pending);
  if (m_error) return -1;
  m_written += pending.size();
  setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
  return 0;
}

}  // namespace standin
