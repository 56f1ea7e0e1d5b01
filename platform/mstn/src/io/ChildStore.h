#pragma once
// The text of the children lists a design file's reader sets aside as it reads them, kept in an
// unnamed temporary file of the reader's own rather than in memory: nothing else can change it
// while the drawing is open, and it goes with the design file read.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <streambuf>
#include <string_view>
#include <system_error>

#include <standin/TempFile.h>

namespace tsim::mstn::io {

// A write to the store failed: the reading starts again, keeping the children in memory.
struct SetAsideFailed : std::system_error {
  using std::system_error::system_error;
};

class ChildStore {
 public:
  // Null when no temporary file can be made in the temporary folder; the reader then keeps the
  // children it reads.
  static std::shared_ptr<ChildStore> Create();
  explicit ChildStore(standin::TempFile file) : m_file(std::move(file)), m_writer(m_file) {}
  ChildStore(ChildStore const&) = delete;
  ChildStore& operator=(ChildStore const&) = delete;

  std::uint64_t Size() const { return m_writer.Size(); }
  // Throws SetAsideFailed when a write fails.
  void Append(std::string_view bytes);
  // Writes what is held back; throws SetAsideFailed when that fails.
  void Finish();
  // The file the text is kept in, for reading it back a piece at a time.
  standin::TempFile const& File() const { return m_file; }

 private:
  void Check() const;

  standin::TempFile m_file;
  standin::TempFileWriter m_writer;
};

// A range of a store, read a piece at a time; a read that fails throws std::system_error.
class ChildStoreReader : public std::streambuf {
 public:
  ChildStoreReader(ChildStore const& store, std::uint64_t offset, std::uint64_t size)
      : m_pieces(store.File(), offset, size) {}

 protected:
  int_type underflow() override;

 private:
  standin::TempFilePieces m_pieces;
};

}  // namespace tsim::mstn::io
