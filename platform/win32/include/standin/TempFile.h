#pragma once
// The temporary files of the stand-ins. Each is made under a name of its own, created exclusively
// (O_EXCL): a link or file planted at a name is never followed or truncated, and two writers
// never share one. A named one lies beside the file it is to replace; an unnamed one is gone from
// its folder as soon as it is made, and from the disk when it is closed.

#include <array>
#include <cstdint>
#include <filesystem>
#include <streambuf>
#include <string_view>
#include <system_error>

namespace standin {

// The folder for temporary files: $TMPDIR when it is set, else /tmp.
std::filesystem::path TemporaryFolder();

class TempFile {
 public:
  // A file beside `target` (its name and ".~" and a unique tail), readable as a file made by a
  // plain open would be, to replace the target by ReplaceTarget.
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
  // Closes the file and puts it in place of the target it was made beside.
  std::error_code ReplaceTarget();

 private:
  TempFile(int descriptor, std::filesystem::path path, std::filesystem::path target)
      : m_descriptor(descriptor), m_path(std::move(path)), m_target(std::move(target)) {}
  void Close();

  int m_descriptor = -1;
  std::filesystem::path m_path;    // empty once unnamed or in place
  std::filesystem::path m_target;  // what a named file replaces
};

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
