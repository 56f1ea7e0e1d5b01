/*
 * Implements CFile over C standard library FILE streams, turning the Windows-style name into a
 * native path first. Open picks an fopen mode from the open flags and, on failure, records the
 * cause, errno and name in the caller's CFileException, while the constructor throws that error
 * instead. The other operations throw a CFileException when no file is open or when the stream
 * reports an error.
 */
#include <afx.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "standin/SimHome.h"

namespace {

// Translates a POSIX errno into the nearest CFileException cause; anything unlisted becomes
// genericException.
int CauseOfErrno(int error) {
  switch (error) {
    case ENOENT:
      return CFileException::fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
      return CFileException::badPath;
    case EACCES:
    case EPERM:
    case EISDIR:
      return CFileException::accessDenied;
    case EMFILE:
    case ENFILE:
      return CFileException::tooManyOpenFiles;
    case ENOSPC:
      return CFileException::diskFull;
    default:
      return CFileException::genericException;
  }
}

// modeCreate without modeNoTruncate truncates ("wb" or "w+b"). Any other writable open uses "r+b",
// which needs the file to exist, and no write flag means read-only "rb".
const char* ModeOf(UINT flags) {
  const bool create = (flags & CFile::modeCreate) != 0;
  const bool keep = (flags & CFile::modeNoTruncate) != 0;
  if ((flags & CFile::modeReadWrite) != 0) return create && !keep ? "w+b" : "r+b";
  if ((flags & CFile::modeWrite) != 0) return create && !keep ? "wb" : "r+b";
  return "rb";
}

}  // namespace

IMPLEMENT_DYNAMIC(CFile, CObject)

CFile::CFile(const std::wstring& fileName, UINT openFlags) {
  CFileException error;
  if (!Open(fileName, openFlags, &error)) AfxThrowFileException(error.m_cause, error.m_lOsError, fileName);
}

CFile::~CFile() {
  if (m_file != nullptr) std::fclose(m_file);
}

BOOL CFile::Open(const std::wstring& fileName, UINT openFlags, CFileException* pError) {
  // A stream that is already open is closed first, and this throws if that close fails.
  Close();
  const std::filesystem::path path = standin::NativePath(fileName);
  // "r+b" needs an existing file, so with modeCreate | modeNoTruncate an empty one is made first;
  // a file that already exists keeps its contents.
  const bool keepExisting = (openFlags & modeCreate) != 0 && (openFlags & modeNoTruncate) != 0;
  if (keepExisting && !std::filesystem::exists(path)) {
    if (std::FILE* created = std::fopen(path.c_str(), "wb")) std::fclose(created);
  }
  m_file = std::fopen(path.c_str(), ModeOf(openFlags));
  if (m_file == nullptr) {
    if (pError != nullptr) {
      pError->m_cause = CauseOfErrno(errno);
      pError->m_lOsError = errno;
      pError->m_strFileName = fileName;
    }
    return FALSE;
  }
  m_strFileName = fileName;
  return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
  if (m_file == nullptr) AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
  // A short count without a stream error means the end of the file and is returned rather than
  // thrown; CArchive takes a return of 0 as the end.
  const size_t got = std::fread(lpBuf, 1, nCount, m_file);
  if (got < nCount && std::ferror(m_file))
    AfxThrowFileException(CFileException::hardIO, errno, m_strFileName);
  return static_cast<UINT>(got);
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  if (m_file == nullptr) AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
  if (std::fwrite(lpBuf, 1, nCount, m_file) != nCount)
    AfxThrowFileException(CauseOfErrno(errno), errno, m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
  if (m_file == nullptr) AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
  const int origin = nFrom == end ? SEEK_END : nFrom == current ? SEEK_CUR : SEEK_SET;
  if (std::fseek(m_file, lOff, origin) != 0)
    AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
  return GetPosition();
}

ULONGLONG CFile::GetPosition() const {
  if (m_file == nullptr) AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
  return static_cast<ULONGLONG>(std::ftell(m_file));
}

ULONGLONG CFile::GetLength() const {
  if (m_file == nullptr) AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
  // Buffered writes are flushed first so that the size fstat reports includes them.
  std::fflush(m_file);
  struct stat info {};
  if (fstat(fileno(m_file), &info) != 0) AfxThrowFileException(CFileException::hardIO, errno, m_strFileName);
  return static_cast<ULONGLONG>(info.st_size);
}

void CFile::Flush() {
  if (m_file != nullptr && std::fflush(m_file) != 0)
    AfxThrowFileException(CauseOfErrno(errno), errno, m_strFileName);
}

void CFile::Close() {
  if (m_file == nullptr) return;
  const int result = std::fclose(m_file);
  // Cleared before the throw, so neither the destructor nor a second Close retries a failed close.
  m_file = nullptr;
  if (result != 0) AfxThrowFileException(CauseOfErrno(errno), errno, m_strFileName);
}

// Unlike Close, this ignores a failing fclose.
void CFile::Abort() {
  if (m_file != nullptr) std::fclose(m_file);
  m_file = nullptr;
}

std::wstring CFile::GetFileName() const {
  // Either separator ends the directory part: "a\b/c.txt" gives "c.txt".
  const size_t slash = m_strFileName.find_last_of(L"\\/");
  return slash == std::wstring::npos ? m_strFileName : m_strFileName.substr(slash + 1);
}

BOOL CFile::GetStatus(const std::wstring& fileName, CFileStatus& status) {
  struct stat info {};
  // An empty name or a failed stat returns FALSE and leaves the status untouched.
  if (fileName.empty() || stat(standin::NativePath(fileName).c_str(), &info) != 0) return FALSE;
  status.m_ctime = CTime(info.st_ctime);
  status.m_mtime = CTime(info.st_mtime);
  status.m_atime = CTime(info.st_atime);
  status.m_size = static_cast<ULONGLONG>(info.st_size);
  // Only the directory bit, 0x10, is ever set.
  status.m_attribute = S_ISDIR(info.st_mode) ? 0x10 : 0x00;
  status.m_szFullName = standin::WidePath(std::filesystem::absolute(standin::NativePath(fileName)));
  return TRUE;
}
