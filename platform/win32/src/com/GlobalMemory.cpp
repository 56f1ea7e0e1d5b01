// Global memory blocks: a small header in front of the bytes, so that the handle is the address of
// the bytes, as a GMEM_FIXED handle is on Windows.
#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace {

// alignas(16) makes the header a multiple of 16 bytes, so the bytes that follow keep malloc's
// alignment.
struct alignas(16) BlockHeader {
  SIZE_T size;
  LONG locks;
};

// Valid only for handles made by GlobalAlloc or GlobalReAlloc here, because it steps back over the
// header.
BlockHeader* HeaderOf(HGLOBAL hMem) {
  return reinterpret_cast<BlockHeader*>(static_cast<BYTE*>(hMem) - sizeof(BlockHeader));
}

HGLOBAL HandleOf(BlockHeader* header) {
  return reinterpret_cast<BYTE*>(header) + sizeof(BlockHeader);
}

}  // namespace

HGLOBAL WINAPI GlobalAlloc(UINT uFlags, SIZE_T dwBytes) {
  // A zero-byte request still allocates one byte, so each block gets its own address; GlobalSize
  // still reports 0 for it.
  auto* header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + (dwBytes == 0 ? 1 : dwBytes)));
  if (header == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  header->size = dwBytes;
  header->locks = 0;
  if ((uFlags & GMEM_ZEROINIT) != 0) std::memset(HandleOf(header), 0, dwBytes);
  return HandleOf(header);
}

HGLOBAL WINAPI GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags) {
  if (hMem == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  const SIZE_T oldSize = HeaderOf(hMem)->size;
  // realloc may move the block, so the returned handle can differ from hMem. The lock count is
  // carried over unchanged.
  auto* header = static_cast<BlockHeader*>(
      std::realloc(HeaderOf(hMem), sizeof(BlockHeader) + (dwBytes == 0 ? 1 : dwBytes)));
  if (header == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  header->size = dwBytes;
  // Only the bytes added past the old size are zeroed: growing a block from 4 to 10 bytes zeros
  // bytes 4 through 9.
  if ((uFlags & GMEM_ZEROINIT) != 0 && dwBytes > oldSize)
    std::memset(static_cast<BYTE*>(HandleOf(header)) + oldSize, 0, dwBytes - oldSize);
  return HandleOf(header);
}

LPVOID WINAPI GlobalLock(HGLOBAL hMem) {
  if (hMem == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Locking only counts; the address never changes, so the handle itself serves as the pointer.
  ++HeaderOf(hMem)->locks;
  return hMem;
}

BOOL WINAPI GlobalUnlock(HGLOBAL hMem) {
  if (hMem == nullptr || HeaderOf(hMem)->locks == 0) return FALSE;
  // Returns TRUE while locks remain: after two locks, the first unlock returns TRUE and the second
  // returns FALSE.
  return --HeaderOf(hMem)->locks > 0 ? TRUE : FALSE;
}

SIZE_T WINAPI GlobalSize(HGLOBAL hMem) {
  return hMem == nullptr ? 0 : HeaderOf(hMem)->size;
}

HGLOBAL WINAPI GlobalFree(HGLOBAL hMem) {
  if (hMem != nullptr) std::free(HeaderOf(hMem));
  return nullptr;
}
