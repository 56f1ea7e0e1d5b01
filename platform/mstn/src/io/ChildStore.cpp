/*
 * Writes set-aside children text into an unnamed temporary file and reads ranges of it back
 * through a stream buffer. Create returns null when no file can be made. Append and Finish throw
 * SetAsideFailed once the writer reports an error. The reader fills its get area one piece at a
 * time.
 */
#include "io/ChildStore.h"

namespace tsim::mstn::io {

std::shared_ptr<ChildStore> ChildStore::Create() {
  std::error_code error;
  standin::TempFile file = standin::TempFile::Unnamed(standin::TemporaryFolder(), error);
  return error ? nullptr : std::make_shared<ChildStore>(std::move(file));
}

void ChildStore::Append(std::string_view bytes) {
  // The writer may hold bytes back, so an error can appear on a later write or at Finish.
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
  // Characters left in the current piece are served before another piece is read.
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  std::error_code error;
  std::span<char> piece = m_pieces.Next(error);
  if (error) throw std::system_error(error);
  // An empty piece marks the end of the range.
  if (piece.empty()) return traits_type::eof();
  setg(piece.data(), piece.data(), piece.data() + piece.size());
  return traits_type::to_int_type(*gptr());
}

}  // namespace tsim::mstn::io
