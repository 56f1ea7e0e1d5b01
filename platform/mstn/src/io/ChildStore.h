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
#include <vector>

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
  // Fills `buffer` with the `size` bytes at `offset`, or says why it cannot.
  std::error_code ReadAt(std::uint64_t offset, char* buffer, std::size_t size) const {
    return m_file.ReadAt(offset, buffer, size);
  }

 private:
  void Check() const;

  standin::TempFile m_file;
  standin::TempFileWriter m_writer;
};

// A range of a store, read a piece at a time; a read that fails throws std::system_error.
class ChildStoreReader : public std::streambuf {
 public:
  ChildStoreReader(ChildStore const& store, std::uint64_t offset, std::uint64_t size)
      : m_store(store), m_next(offset), m_end(offset + size), m_buffer(1 << 16) {}

 protected:
  int_type underflow() override;

 private:
  ChildStore const& m_store;
  std::uint64_t m_next;
  std::uint64_t m_end;
  std::vector<char> m_buffer;
};

}  // namespace tsim::mstn::io
