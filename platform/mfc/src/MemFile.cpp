/*
 * Implements CMemFile as a file held in one memory block. The block is either a caller's buffer
 * attached as it is, or one the class allocates and grows with realloc in steps of the grow size.
 * m_nFileSize is the amount of data written or attached, m_nBufferSize is the block's capacity,
 * and m_bAutoDelete says whether Release frees the block.
 */
#include <afx.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : m_nGrowBytes(0) {
  Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile() {
  Release();
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) {
  Release();
  m_lpBuffer = lpBuffer;
  m_nBufferSize = nBufferSize;
  m_nGrowBytes = nGrowBytes;
  // A fixed buffer is a file of that length to read; a growable one starts empty to be written.
  m_nFileSize = nGrowBytes == 0 ? nBufferSize : 0;
  m_nPosition = 0;
  // An attached buffer stays the caller's, so Release will not free it.
  m_bAutoDelete = false;
}

BYTE* CMemFile::Detach() {
  BYTE* buffer = m_lpBuffer;
  m_lpBuffer = nullptr;
  m_nBufferSize = 0;
  m_nFileSize = 0;
  m_nPosition = 0;
  // Ownership passes to the caller, and the flag is set again so that a block allocated later is
  // freed.
  m_bAutoDelete = true;
  return buffer;
}

BOOL CMemFile::Open(const std::wstring& fileName, UINT, CFileException* pError) {
  // A memory file has no name to open: the library refuses this too.
  if (pError != nullptr) {
    pError->m_cause = CFileException::invalidFile;
    pError->m_strFileName = fileName;
  }
  return FALSE;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
  // A position at or past the end reads nothing.
  if (m_nPosition >= m_nFileSize) return 0;
  const size_t count = std::min<size_t>(nCount, m_nFileSize - m_nPosition);
  std::memcpy(lpBuf, m_lpBuffer + m_nPosition, count);
  m_nPosition += count;
  return static_cast<UINT>(count);
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0) return;
  const size_t end = m_nPosition + nCount;
  if (end > m_nBufferSize) GrowTo(end);
  // A write after a seek past the end zero-fills the gap: with size 4, position 10 and two bytes
  // written, bytes 4 to 9 become zero and the size becomes 12.
  if (m_nPosition > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
  std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
  m_nPosition = end;
  m_nFileSize = std::max(m_nFileSize, end);
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
  const LONGLONG base = nFrom == end       ? static_cast<LONGLONG>(m_nFileSize)
                        : nFrom == current ? static_cast<LONGLONG>(m_nPosition)
                                           : 0;
  // Seeking before the start throws, while seeking past the end is allowed.
  if (base + lOff < 0) AfxThrowFileException(CFileException::badSeek);
  m_nPosition = static_cast<size_t>(base + lOff);
  return m_nPosition;
}

void CMemFile::Close() {
  Release();
  m_nFileSize = 0;
  m_nPosition = 0;
}

void CMemFile::GrowTo(size_t size) {
  // A fixed buffer has a grow size of 0, so writing past its end throws a memory exception.
  if (m_nGrowBytes == 0) AfxThrowMemoryException();
  // Rounds up to a multiple of the grow size: 10 bytes with a grow size of 4 gives 12.
  const size_t rounded = (size + m_nGrowBytes - 1) / m_nGrowBytes * m_nGrowBytes;
  auto* grown = static_cast<BYTE*>(std::realloc(m_lpBuffer, rounded));
  if (grown == nullptr) AfxThrowMemoryException();
  m_lpBuffer = grown;
  m_nBufferSize = rounded;
}

void CMemFile::Release() {
  if (m_bAutoDelete) std::free(m_lpBuffer);
  m_lpBuffer = nullptr;
  m_nBufferSize = 0;
}
