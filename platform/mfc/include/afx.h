#pragma once
// The class library's core as the stand-in gives it: the object root, the exception family
// (thrown as heap pointers and released with Delete(), as the library does), files over disk
// and over memory, and the binary archive. Product strings are std::wstring; there is no CString.

#include <windef.h>
#include <winerror.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class CArchive;

class CObject {
 public:
  virtual ~CObject() = default;
  virtual void Serialize(CArchive& ar);

 protected:
  CObject() = default;
};

class CException : public CObject {
 public:
  explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}

  // Frees a caught exception that was thrown as a heap pointer; does nothing for one that lives
  // on the stack or in static storage (constructed with bAutoDelete FALSE).
  void Delete();

  // Copies the exception's text into lpszError (at most nMaxError characters with the NUL).
  // Returns FALSE, with an empty text, when the exception has none to give.
  virtual BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;

 protected:
  // Copies text into the caller's buffer the way GetErrorMessage promises.
  static BOOL CopyErrorText(const std::wstring& text, LPWSTR lpszError, UINT nMaxError);

 private:
  BOOL m_bAutoDelete;
};

class CMemoryException : public CException {
 public:
  using CException::CException;
  BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
};

class CFileException : public CException {
 public:
  enum {
    none = 0,
    genericException = 1,
    fileNotFound = 2,
    badPath = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidFile = 6,
    removeCurrentDir = 7,
    directoryFull = 8,
    badSeek = 9,
    hardIO = 10,
    sharingViolation = 11,
    lockViolation = 12,
    diskFull = 13,
    endOfFile = 14,
  };

  explicit CFileException(int cause = none, LONG lOsError = -1, const std::wstring& fileName = {},
                          BOOL bAutoDelete = TRUE)
      : CException(bAutoDelete), m_cause(cause), m_lOsError(lOsError), m_strFileName(fileName) {}

  BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

  int m_cause;
  LONG m_lOsError;
  std::wstring m_strFileName;
};

class CArchiveException : public CException {
 public:
  enum {
    none = 0,
    genericException = 1,
    readOnly = 2,
    endOfFile = 3,
    writeOnly = 4,
    badIndex = 5,
    badClass = 6,
    badSchema = 7,
  };

  explicit CArchiveException(int cause = none, const std::wstring& fileName = {})
      : m_cause(cause), m_strFileName(fileName) {}

  BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;

  int m_cause;
  std::wstring m_strFileName;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, const std::wstring& fileName = {});
[[noreturn]] void AfxThrowArchiveException(int cause, const std::wstring& fileName = {});
