#pragma once
// The text of the children lists a design file's reader sets aside as it reads them, kept in a
// temporary file of the reader's own rather than in memory: nothing else can change it while the
// drawing is open, and the file goes when the last element read from it does.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <streambuf>
#include <string_view>
#include <vector>

namespace tsim::mstn::io {

class ChildStore {
 public:
  // Null when no temporary file can be made; the reader then keeps the children it reads.
  static std::shared_ptr<ChildStore> Create();
  explicit ChildStore(std::FILE* file) : m_file(file) {}
  ChildStore(ChildStore const&) = delete;
  ChildStore& operator=(ChildStore const&) = delete;
  ~ChildStore();

  std::uint64_t Size() const { return m_size; }
  void Append(std::string_view bytes);
  // The error (an errno value) of the first write that failed, or 0.
  int WriteError() const { return m_writeError; }
  // Up to `size` bytes at `offset`; the count read, 0 at the end or on an error.
  size_t ReadAt(std::uint64_t offset, char* buffer, size_t size) const;

 private:
  std::FILE* m_file;
  std::uint64_t m_size = 0;
  int m_writeError = 0;
  mutable bool m_atEnd = true;  // the file's position is where the next append goes
};

// A range of a store, read a piece at a time.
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
