/*
 * Gives the exception classes their runtime class information and their messages, and supplies the
 * helpers that throw them. Exceptions are thrown as heap pointers, so a handler ends them with
 * Delete, which frees only those marked for auto-deletion. Each GetErrorMessage clears the help
 * context and passes a message built from the cause and the file name to CopyErrorText, which
 * truncates it to the caller's buffer.
 */
#include <afx.h>

#include <algorithm>
#include <new>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

void CException::Delete() {
  // Does nothing when m_bAutoDelete is clear.
  if (m_bAutoDelete) delete this;
}

// The base class has no message: it writes an empty string and returns FALSE.
BOOL CException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (pnHelpContext != nullptr) *pnHelpContext = 0;
  CopyErrorText(L"", lpszError, nMaxError);
  return FALSE;
}

// Copies at most nMaxError - 1 characters and always adds a terminator; with nMaxError 5, "Out of
// memory." becomes "Out ". A null buffer or a zero size gets nothing and returns FALSE.
BOOL CException::CopyErrorText(const std::wstring& text, LPWSTR lpszError, UINT nMaxError) {
  if (lpszError == nullptr || nMaxError == 0) return FALSE;
  const size_t count = std::min<size_t>(text.size(), nMaxError - 1);
  std::copy_n(text.begin(), count, lpszError);
  lpszError[count] = L'\0';
  return TRUE;
}

BOOL CMemoryException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (pnHelpContext != nullptr) *pnHelpContext = 0;
  return CopyErrorText(L"Out of memory.", lpszError, nMaxError);
}

namespace {

// An empty file name reads as "an unnamed file"; a cause without its own text, such as
// tooManyOpenFiles, gets the general message.
std::wstring FileCauseText(int cause, const std::wstring& fileName) {
  const std::wstring name = fileName.empty() ? L"an unnamed file" : fileName;
  switch (cause) {
    case CFileException::fileNotFound:
      return name + L" was not found.";
    case CFileException::badPath:
      return L"All or part of the path " + name + L" is not valid.";
    case CFileException::accessDenied:
      return L"Access to " + name + L" was denied.";
    case CFileException::invalidFile:
      return L"An unsupported operation was attempted on " + name + L".";
    case CFileException::badSeek:
      return L"An error occurred while seeking in " + name + L".";
    case CFileException::hardIO:
      return L"A hardware I/O error was reported while accessing " + name + L".";
    case CFileException::diskFull:
      return L"There was not enough space on the disk while accessing " + name + L".";
    case CFileException::endOfFile:
      return L"An attempt was made to access " + name + L" past its end.";
    default:
      return L"An unexpected error occurred while accessing " + name + L".";
  }
}

std::wstring ArchiveCauseText(int cause, const std::wstring& fileName) {
  const std::wstring name = fileName.empty() ? L"an unnamed file" : fileName;
  switch (cause) {
    case CArchiveException::readOnly:
      return L"An attempt was made to write to " + name + L", which was opened for reading.";
    case CArchiveException::endOfFile:
      return L"An unexpected end of file was reached while reading " + name + L".";
    case CArchiveException::writeOnly:
      return L"An attempt was made to read from " + name + L", which was opened for writing.";
    // The three format causes share one message.
    case CArchiveException::badIndex:
    case CArchiveException::badClass:
    case CArchiveException::badSchema:
      return L"An invalid format was found while reading " + name + L".";
    default:
      return L"An unexpected error occurred while accessing " + name + L".";
  }
}

}  // namespace

BOOL CFileException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (pnHelpContext != nullptr) *pnHelpContext = 0;
  return CopyErrorText(FileCauseText(m_cause, m_strFileName), lpszError, nMaxError);
}

// Maps a Windows error code onto a cause; ERROR_FILE_EXISTS counts as access denied, and any
// unlisted code becomes genericException.
int CFileException::OsErrorToException(LONG lOsError) {
  switch (lOsError) {
    case ERROR_FILE_NOT_FOUND:
      return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
      return badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
      return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_FILE_EXISTS:
      return accessDenied;
    case ERROR_INVALID_HANDLE:
      return invalidFile;
    case ERROR_DISK_FULL:
      return diskFull;
    default:
      return genericException;
  }
}

BOOL CArchiveException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (pnHelpContext != nullptr) *pnHelpContext = 0;
  return CopyErrorText(ArchiveCauseText(m_cause, m_strFileName), lpszError, nMaxError);
}

// Each thrower allocates with new and throws the pointer, so the catcher owns the object and must
// end it with Delete.
void AfxThrowMemoryException() {
  throw new CMemoryException();
}

void AfxThrowFileException(int cause, LONG lOsError, const std::wstring& fileName) {
  throw new CFileException(cause, lOsError, fileName);
}

void AfxThrowArchiveException(int cause, const std::wstring& fileName) {
  throw new CArchiveException(cause, fileName);
}
