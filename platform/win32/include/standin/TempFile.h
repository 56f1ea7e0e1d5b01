#pragma once
// The temporary files of the stand-ins. A file that is to replace another is made without a name
// in the target's folder where its file system allows (O_TMPFILE), and is named only once it is
// whole and on the disk, just before it takes the target's place: a writer killed halfway leaves
// nothing behind. Where the file system has no unnamed files it is made under a name of its own
// beside the target, and the next writer of that target removes those whose writer is gone. Every
// name has a fixed length, so that a target whose name is as long as the folder allows can be
// replaced, and is created exclusively (O_EXCL): a link or file planted at a name is never
// followed or truncated, and two writers never share one.

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <streambuf>
#include <string_view>
#include <system_error>
#include <vector>

namespace standin {

// Whether files are made unnamed where the file system has them (the default), or always named, as
// on a file system without them: a test takes that road on any file system.
void MakeUnnamedFiles(bool wherePossible);

// The folder for temporary files: $TMPDIR when it is set, else /tmp.
std::filesystem::path TemporaryFolder();

class TempFile {
 public:
  // A file in the folder of `target`, to replace it by ReplaceTarget: unnamed where it can be,
  // else named as above, after the temporaries of `target` whose writers are gone are removed.
  static TempFile Beside(const std::filesystem::path& target, std::error_code& error);
  // A file without a name in `folder`, readable by its owner alone.
  static TempFile Unnamed(const std::filesystem::path& folder, std::error_code& error);

  TempFile() = default;
  TempFile(TempFile&& other) noexcept;
  TempFile& operator=(TempFile&& other) noexcept;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  // Closes the file; a named one that did not replace its target is removed.
  ~TempFile();

  bool IsOpen() const { return m_descriptor >= 0; }
  int Descriptor() const { return m_descriptor; }

  // Appends every byte, or says why not.
  std::error_code Write(std::string_view bytes);
  // Fills `buffer` with the `size` bytes at `offset` (without moving the file's position, so
  // readers need not take turns), or says why it cannot: a file shorter than that is an error.
  std::error_code ReadAt(std::uint64_t offset, char* buffer, std::size_t size) const;
  // Puts the file in place of its target as SQLite commits: it takes the replaced file's
  // permissions (a new one keeps those a plain open under the umask gives), is synced to the disk,
  // named, renamed over the target, and the folder is synced so that the rename outlives a crash
  // (a folder that cannot be synced leaves the target replaced: no failure then). Unsynced, the
  // two syncs are left to the system.
  std::error_code ReplaceTarget(bool synced);

 private:
  TempFile(int descriptor, std::filesystem::path path, std::filesystem::path target)
      : m_descriptor(descriptor), m_path(std::move(path)), m_target(std::move(target)) {}
  void Close();

  int m_descriptor = -1;
  std::filesystem::path m_path;    // empty while unnamed and once in place
  std::filesystem::path m_target;  // what the file replaces
};

// A range of a temporary file read 64 KiB at a time, never whole: it may not fit in memory.
class TempFilePieces {
 public:
  TempFilePieces(const TempFile& file, std::uint64_t offset, std::uint64_t size)
      : m_file(file), m_next(offset), m_end(offset + size) {}
  // The next piece, empty at the range's end or when it cannot be read (`error` then says why).
  std::span<char> Next(std::error_code& error);

 private:
  const TempFile& m_file;
  std::uint64_t m_next;
  std::uint64_t m_end;
  std::vector<char> m_buffer;
};

// Copies a range of a temporary file to `put` a piece at a time. Empty when every piece was read
// and put; a piece not read gives the reason; `put` returning false stops the copy, the reason
// being its own.
template <typename Put>
std::error_code CopyPieces(const TempFile& file, std::uint64_t offset, std::uint64_t size, Put put) {
  TempFilePieces pieces(file, offset, size);
  std::error_code error;
  for (std::span<char> piece = pieces.Next(error); !piece.empty(); piece = pieces.Next(error))
    if (!put(std::string_view(piece.data(), piece.size()))) return {};
  return error;
}

// A stream's buffer that writes to a temporary file 64 KiB at a time and keeps the first
// failure's reason: a stream over it sees the failure too, and writes nothing after it.
class TempFileWriter : public std::streambuf {
 public:
  explicit TempFileWriter(TempFile& file) : m_file(file) {
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
  }
  std::error_code Error() const { return m_error; }
  // The bytes put so far, those not yet written to the file included.
  std::uint64_t Size() const { return m_written + static_cast<std::uint64_t>(pptr() - pbase()); }

 protected:
  int_type overflow(int_type character) override;
  std::streamsize xsputn(const char* bytes, std::streamsize count) override;
  int sync() override;

 private:
  TempFile& m_file;
  std::error_code m_error;
  std::uint64_t m_written = 0;
  std::array<char, 1 << 16> m_buffer{};
};

}  // namespace standin
