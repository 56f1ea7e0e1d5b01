#include "io/ChildStore.h"

#include <algorithm>
#include <cerrno>

namespace tsim::mstn::io {

std::shared_ptr<ChildStore> ChildStore::Create() {
  std::FILE* file = std::tmpfile();
  return file != nullptr ? std::make_shared<ChildStore>(file) : nullptr;
}

ChildStore::~ChildStore() {
  std::fclose(m_file);
}

void ChildStore::Append(std::string_view bytes) {
  if (m_writeError != 0 || bytes.empty()) return;
  if (!m_atEnd && std::fseek(m_file, 0, SEEK_END) != 0) {
    m_writeError = errno != 0 ? errno : EIO;
    return;
  }
  m_atEnd = true;
  if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size()) {
    m_writeError = errno != 0 ? errno : EIO;
    return;
  }
  m_size += bytes.size();
}

size_t ChildStore::ReadAt(std::uint64_t offset, char* buffer, size_t size) const {
  if (offset >= m_size) return 0;
  m_atEnd = false;
  if (std::fseek(m_file, static_cast<long>(offset), SEEK_SET) != 0) return 0;
  return std::fread(buffer, 1, static_cast<size_t>(std::min<std::uint64_t>(size, m_size - offset)), m_file);
}

ChildStoreReader::int_type ChildStoreReader::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  size_t wanted = static_cast<size_t>(std::min<std::uint64_t>(m_buffer.size(), m_end - m_next));
  size_t read = wanted > 0 ? m_store.ReadAt(m_next, m_buffer.data(), wanted) : 0;
  if (read == 0) return traits_type::eof();
  m_next += read;
  setg(m_buffer.data(), m_buffer.data(), m_buffer.data() + read);
  return traits_type::to_int_type(*gptr());
}

}  // namespace tsim::mstn::io
