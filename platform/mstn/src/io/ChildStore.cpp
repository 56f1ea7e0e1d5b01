#include "io/ChildStore.h"

#include <algorithm>

namespace tsim::mstn::io {

std::shared_ptr<ChildStore> ChildStore::Create() {
  std::error_code error;
  standin::TempFile file = standin::TempFile::Unnamed(standin::TemporaryFolder(), error);
  return error ? nullptr : std::make_shared<ChildStore>(std::move(file));
}

void ChildStore::Append(std::string_view bytes) {
  m_writer.sputn(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Check();
}

void ChildStore::Finish() {
  m_writer.pubsync();
  Check();
}

void ChildStore::Check() const {
  if (m_writer.Error()) throw SetAsideFailed(m_writer.Error(), "children: cannot be set aside");
}

ChildStoreReader::int_type ChildStoreReader::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  size_t wanted = static_cast<size_t>(std::min<std::uint64_t>(m_buffer.size(), m_end - m_next));
  if (wanted == 0) return traits_type::eof();
  if (std::error_code error = m_store.ReadAt(m_next, m_buffer.data(), wanted)) throw std::system_error(error);
  m_next += wanted;
  setg(m_buffer.data(), m_buffer.data(), m_buffer.data() + wanted);
  return traits_type::to_int_type(*gptr());
}

}  // namespace tsim::mstn::io
