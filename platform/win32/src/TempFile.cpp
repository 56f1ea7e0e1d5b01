#include "standin/TempFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include "Durable.h"
#include "ProcessHandles.h"

namespace standin {
namespace {

std::error_code LastErrno() {
  return {errno, std::generic_category()};
}

// A tail no other process or call is likely to pick; a clash is only a retry, as names are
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

std::filesystem::path FolderOf(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.parent_path();
  return folder.empty() ? "." : folder;
}

// The start of the names of this machine's temporaries of `target`: a mark of ours and a hash of
// the machine's and the target's names (FNV-1a), so that a writer on another machine sharing the
// folder, whose processes cannot be seen from here, is never taken for one that is gone.
std::string TemporaryPrefix(const std::filesystem::path& target) {
  std::array<char, 256> host{};
  gethostname(host.data(), host.size() - 1);
  const std::string name = target.filename().native();
  std::uint32_t hash = 2166136261u;
  for (const std::string_view part :
       {std::string_view(host.data()), std::string_view("/"), std::string_view(name)})
    for (const char byte : part) hash = (hash ^ static_cast<unsigned char>(byte)) * 16777619u;
  std::array<char, 9> hex{};
  std::snprintf(hex.data(), hex.size(), "%08x", hash);
  return ".~tsim-" + std::string(hex.data()) + "-";
}

// A fresh name for a temporary of `target`: the prefix, the writer's process id and a tail.
std::filesystem::path TemporaryName(const std::filesystem::path& target) {
  return FolderOf(target) / (TemporaryPrefix(target) + std::to_string(getpid()) + "-" + UniqueTail());
}

// The process id in a temporary's name after its prefix, or 0 when the rest is not of one.
pid_t WriterOf(std::string_view rest) {
  const std::size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || rest.size() - dash - 1 != 10) return 0;
  pid_t writer = 0;
  for (const char digit : rest.substr(0, dash)) {
    if (digit < '0' || digit > '9' || writer > 99999999) return 0;
    writer = writer * 10 + (digit - '0');
  }
  return writer;
}

// Removes the temporaries of `target` that writers on this machine left when they were killed: a
// plain file under a name of the pattern whose process is gone. Nothing else is touched, a link
// at such a name neither.
void RemoveLeftTemporaries(const std::filesystem::path& target) {
  const std::string prefix = TemporaryPrefix(target);
  std::error_code error;
  for (std::filesystem::directory_iterator entries(FolderOf(target), error), end; !error && entries != end;
       entries.increment(error)) {
    const std::string name = entries->path().filename().native();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const pid_t writer = WriterOf(std::string_view(name).substr(prefix.size()));
    struct stat status {};
    if (writer == 0 || ProcessRuns(writer) || lstat(entries->path().c_str(), &status) != 0 ||
        !S_ISREG(status.st_mode))
      continue;
    unlink(entries->path().c_str());
  }
}

// Opens a new file at a name `name` gives, refusing any name that exists already.
template <typename Name>
int CreateExclusively(Name name, mode_t mode, std::filesystem::path& made, std::error_code& error) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    made = name();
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

std::atomic<bool> g_unnamedWherePossible{true};

// Where the file system has them, and they can be named later through /proc: an unnamed file in
// `folder`. -1 with no error when the file system has none; -1 and why when it cannot be made.
int OpenUnnamed(const std::filesystem::path& folder, mode_t mode, std::error_code& error) {
  static const bool canName = access("/proc/self/fd", F_OK) == 0;
  if (!canName || !g_unnamedWherePossible) return -1;
  const int descriptor = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
  if (descriptor >= 0) return descriptor;
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) error = LastErrno();
  return -1;
}

// Gives the unnamed file behind `descriptor` a fresh name for a temporary of `target`.
std::error_code Name(int descriptor, const std::filesystem::path& target, std::filesystem::path& named) {
  const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
  for (int attempt = 0; attempt < 100; ++attempt) {
    named = TemporaryName(target);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, named.c_str(), AT_SYMLINK_FOLLOW) == 0) return {};
    if (errno != EEXIST) break;
  }
  named.clear();
  return LastErrno();
}

}  // namespace

void MakeUnnamedFiles(bool wherePossible) {
  g_unnamedWherePossible = wherePossible;
}

std::filesystem::path TemporaryFolder() {
  const char* configured = std::getenv("TMPDIR");
  return configured != nullptr && *configured != '\0' ? std::filesystem::path(configured) : "/tmp";
}

TempFile TempFile::Beside(const std::filesystem::path& target, std::error_code& error) {
  error.clear();
  // 0666 under the umask, as a file made by a plain open would be: it becomes the target.
  const int unnamed = OpenUnnamed(FolderOf(target), 0666, error);
  if (unnamed >= 0) return TempFile(unnamed, {}, target);
  if (error) return {};
  RemoveLeftTemporaries(target);
  std::filesystem::path made;
  const int descriptor = CreateExclusively([&] { return TemporaryName(target); }, 0666, made, error);
  if (descriptor < 0) return {};
  return TempFile(descriptor, made, target);
}

TempFile TempFile::Unnamed(const std::filesystem::path& given, std::error_code& error) {
  error.clear();
  const std::filesystem::path folder = given.empty() ? "." : given;
  const int unnamed = OpenUnnamed(folder, 0600, error);
  if (unnamed >= 0) return TempFile(unnamed, {}, {});
  if (error) return {};
  std::filesystem::path made;
  const int descriptor =
      CreateExclusively([&] { return folder / ("tessarine-" + UniqueTail()); }, 0600, made, error);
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

std::error_code TempFile::ReplaceTarget(bool synced) {
  std::error_code error;
  if (const std::optional<mode_t> replaced = PlainFilePermissions(m_target);
      replaced && fchmod(m_descriptor, *replaced) != 0)
    error = LastErrno();
  if (!error && synced && fsync(m_descriptor) != 0) error = LastErrno();
  // Named only now that it is whole, and only until the rename: a name left by a kill between the
  // two is removed by the next writer of the target.
  if (!error && m_path.empty()) {
    RemoveLeftTemporaries(m_target);
    error = Name(m_descriptor, m_target, m_path);
  }
  if (close(m_descriptor) != 0 && !error) error = LastErrno();
  m_descriptor = -1;
  if (!error && std::rename(m_path.c_str(), m_target.c_str()) != 0) error = LastErrno();
  if (error) return error;
  m_path.clear();
  if (synced) SyncRename(m_target);
  return {};
}

std::span<char> TempFilePieces::Next(std::error_code& error) {
  error.clear();
  const auto wanted =
      static_cast<std::size_t>(std::min<std::uint64_t>(std::uint64_t{1} << 16, m_end - m_next));
  if (wanted == 0) return {};
  m_buffer.resize(wanted);
  error = m_file.ReadAt(m_next, m_buffer.data(), wanted);
  if (error) return {};
  m_next += wanted;
  return {m_buffer.data(), wanted};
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
