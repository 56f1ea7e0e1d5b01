/*
 * Turns an ExcelFontMapArray into the bytes an MFC archive writes for it, and back again. Storing
 * archives into a growable memory file and copies its buffer out. Loading archives from a private
 * copy of the given bytes and turns any archive exception into false.
 */
#include "app/link/FontMapBlob.h"

#include <cstdlib>

namespace {

constexpr UINT kMemFileGrowBytes = 1024;

}  // namespace

std::vector<BYTE> StoreFontMapBlob(const ExcelFontMapArray& map) {
  CMemFile file(kMemFileGrowBytes);
  {
    CArchive ar(&file, CArchive::store);
    map.Store(ar);
    ar.Close();
  }
  file.Flush();
  file.SeekToBegin();
  const auto length = static_cast<size_t>(file.GetLength());
  // Detach gives the buffer up to the caller, so it is copied into the vector and then freed here.
  BYTE* data = file.Detach();
  std::vector<BYTE> bytes(data, data + length);
  std::free(data);
  return bytes;
}

bool LoadFontMapBlob(std::span<const BYTE> bytes, ExcelFontMapArray& map) {
  // The memory file works on this copy, not on the caller's const bytes.
  std::vector<BYTE> copy(bytes.begin(), bytes.end());
  CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
  try {
    CArchive ar(&file, CArchive::load);
    map.Load(ar);
    ar.Close();
  } catch (CException* e) {
    e->Delete();
    return false;
  }
  return true;
}
