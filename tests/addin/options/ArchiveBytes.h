#pragma once
// Moving a record's body through an archive over bytes held in memory.

#include "addin/options/CTableOptions.h"

#include <afx.h>

#include <vector>

inline std::vector<BYTE> FileBytes(CMemFile& file) {
  std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  if (!bytes.empty()) file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

inline std::vector<BYTE> StoredBody(const CTableOptions& options) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  CTableOptions copy = options;
  copy.Serialize(ar);
  ar.Close();
  return FileBytes(file);
}

// A memory file holding a copy of the bytes, positioned at their start.
class BytesFile : public CMemFile {
 public:
  explicit BytesFile(const std::vector<BYTE>& bytes) {
    if (!bytes.empty()) Write(bytes.data(), static_cast<UINT>(bytes.size()));
    SeekToBegin();
  }
};

// Reads a body of the record's version from the bytes; the archive's exception escapes.
inline void LoadBody(CTableOptions& options, const std::vector<BYTE>& bytes) {
  BytesFile file(bytes);
  CArchive ar(&file, CArchive::load);
  options.Serialize(ar);
}
