#include "standin/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <streambuf>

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

// A stream buffer over the temporary's descriptor that keeps the first failure's reason.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int descriptor) : m_descriptor(descriptor) {
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
  }
  std::error_code Error() const { return m_error; }

 protected:
  int_type overflow(int_type character) override {
    if (sync() != 0) return traits_type::eof();
    if (!traits_type::eq_int_type(character, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(character);
      pbump(1);
    }
    return traits_type::not_eof(character);
  }
  int sync() override {
    if (m_error) return -1;
    m_error = WriteAll(m_descriptor, std::string_view(pbase(), static_cast<std::size_t>(pptr() - pbase())));
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    return m_error ? -1 : 0;
  }

 private:
  int m_descriptor;
  std::error_code m_error;
  std::array<char, 1 << 16> m_buffer{};
};

}  // namespace

std::error_code WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
  return WriteFileAtomically(target, [bytes](std::ostream& out) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return true;
  });
}

std::error_code WriteFileAtomically(const std::filesystem::path& target,
                                    const std::function<bool(std::ostream&)>& write) {
  const std::filesystem::path temporary = TemporaryBeside(target);
  // 0666 under the umask, as a file made by a plain open would be.
  const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) return LastErrno();
  std::error_code error;
  {
    DescriptorBuffer buffer(descriptor);
    std::ostream out(&buffer);
    const bool made = write(out);
    out.flush();
    error = buffer.Error();
    if (!error && !made) error = std::make_error_code(std::errc::operation_canceled);
  }
  if (close(descriptor) != 0 && !error) error = LastErrno();
  if (!error && std::rename(temporary.c_str(), target.c_str()) != 0) error = LastErrno();
  if (error) unlink(temporary.c_str());
  return error;
}

std::string CannotWriteText(const std::filesystem::path& target, std::error_code reason) {
  return "cannot write " + target.string() + ": " + reason.message();
}

}  // namespace standin
