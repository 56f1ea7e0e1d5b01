#pragma once
// The class library's core as the stand-in gives it: the object root, the exception family
// (thrown as heap pointers and released with Delete(), as the library does), files over disk
// and over memory, and the binary archive. Product strings are std::wstring; there is no CString.

#include <windef.h>
#include <winerror.h>
#include <winuser.h>

#include <afxstat_.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class CArchive;
class CObject;

// Run-time class information: the class's name, size, schema (0xFFFF when it is not
// serialisable), how to make one (for classes declared creatable) and its base class.
struct CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;
  CObject* (*m_pfnCreateObject)();
  const CRuntimeClass* m_pBaseClass;

  // A new object of the class, or null for a class that cannot be made by name.
  CObject* CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

#define RUNTIME_CLASS(class_name) (const_cast<CRuntimeClass*>(&class_name::class##class_name))

#define DECLARE_DYNAMIC(class_name)             \
 public:                                        \
  static const CRuntimeClass class##class_name; \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define TESSARINE_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, create)                     \
  const CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)), \
                                                       schema, create, RUNTIME_CLASS(base_class_name)};   \
  CRuntimeClass* class_name::GetRuntimeClass() const {                                                    \
    return RUNTIME_CLASS(class_name);                                                                     \
  }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  TESSARINE_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name) \
  CObject* class_name::CreateObject() {                  \
    return new class_name;                               \
  }                                                      \
  TESSARINE_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, schema) \
  CObject* class_name::CreateObject() {                       \
    return new class_name;                                    \
  }                                                           \
  TESSARINE_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, schema, class_name::CreateObject)

class CObject {
 public:
  static const CRuntimeClass classCObject;

  virtual ~CObject() = default;
  virtual CRuntimeClass* GetRuntimeClass() const;
  virtual void Serialize(CArchive& ar);

  BOOL IsKindOf(const CRuntimeClass* pClass) const;
  BOOL IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

 protected:
  CObject() = default;
};

class CException : public CObject {
  DECLARE_DYNAMIC(CException)

 public:
  explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}

  // Frees a caught exception that was thrown as a heap pointer; does nothing for one that lives
  // on the stack or in static storage (constructed with bAutoDelete FALSE).
  void Delete();

  // Copies the exception's text into lpszError (at most nMaxError characters with the NUL).
  // Returns FALSE, with an empty text, when the exception has none to give.
  virtual BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;
  // Shows the exception's text in a message box ("No error message is available." when it has
  // none); the button the user pressed.
  virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0);

 protected:
  // Copies text into the caller's buffer the way GetErrorMessage promises.
  static BOOL CopyErrorText(const std::wstring& text, LPWSTR lpszError, UINT nMaxError);

 private:
  BOOL m_bAutoDelete;
};

class CMemoryException : public CException {
  DECLARE_DYNAMIC(CMemoryException)

 public:
  using CException::CException;
  BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
};

class CFileException : public CException {
  DECLARE_DYNAMIC(CFileException)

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
  // The cause that stands for a system error code (GetLastError's); genericException for one
  // without a cause of its own.
  static int OsErrorToException(LONG lOsError);

  int m_cause;
  LONG m_lOsError;
  std::wstring m_strFileName;
};

class CArchiveException : public CException {
  DECLARE_DYNAMIC(CArchiveException)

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

// A point in time with one-second resolution, as the file status gives it.
class CTime {
 public:
  CTime() = default;
  explicit CTime(std::int64_t time) : m_time(time) {}
  std::int64_t GetTime() const { return m_time; }

 private:
  std::int64_t m_time = 0;
};

struct CFileStatus {
  CTime m_ctime;
  CTime m_mtime;
  CTime m_atime;
  ULONGLONG m_size = 0;
  BYTE m_attribute = 0;
  std::wstring m_szFullName;
};

// A file on disk. Read and Write move the position; a failure throws CFileException.
class CFile : public CObject {
  DECLARE_DYNAMIC(CFile)

 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareDenyNone = 0x0040,
    shareDenyWrite = 0x0020,
    shareExclusive = 0x0010,
    modeNoTruncate = 0x2000,
    modeCreate = 0x1000,
    typeBinary = 0x8000,
  };
  enum SeekPosition { begin = 0, current = 1, end = 2 };

  CFile() = default;
  // Opens at once and throws CFileException when that fails.
  CFile(const std::wstring& fileName, UINT openFlags);
  ~CFile() override;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // Returns FALSE, filling *pError when given, when the file cannot be opened.
  virtual BOOL Open(const std::wstring& fileName, UINT openFlags, CFileException* pError = nullptr);
  virtual UINT Read(void* lpBuf, UINT nCount);
  virtual void Write(const void* lpBuf, UINT nCount);
  virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
  virtual ULONGLONG GetPosition() const;
  virtual ULONGLONG GetLength() const;
  virtual void Flush();
  virtual void Close();
  virtual void Abort();

  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  std::wstring GetFilePath() const { return m_strFileName; }
  std::wstring GetFileName() const;

  // Reads the status of the named file; FALSE when it does not exist or cannot be read.
  static BOOL GetStatus(const std::wstring& fileName, CFileStatus& status);

 protected:
  std::wstring m_strFileName;

 private:
  std::FILE* m_file = nullptr;
};

// A file held in memory. Its own buffer grows by nGrowBytes; an attached buffer of the caller's
// is read and written in place and grows only when attached with nGrowBytes above zero (it must
// then come from malloc, as the library requires). Detach hands the buffer to the caller, who
// frees it with free().
class CMemFile : public CFile {
  DECLARE_DYNAMIC(CMemFile)

 public:
  explicit CMemFile(UINT nGrowBytes = 1024);
  CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
  ~CMemFile() override;

  void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
  BYTE* Detach();

  BOOL Open(const std::wstring& fileName, UINT openFlags, CFileException* pError = nullptr) override;
  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  ULONGLONG GetPosition() const override { return m_nPosition; }
  ULONGLONG GetLength() const override { return m_nFileSize; }
  void Flush() override {}
  void Close() override;
  void Abort() override { Close(); }

 private:
  void GrowTo(size_t size);
  void Release();

  UINT m_nGrowBytes;
  BYTE* m_lpBuffer = nullptr;
  size_t m_nBufferSize = 0;
  size_t m_nFileSize = 0;
  size_t m_nPosition = 0;
  bool m_bAutoDelete = true;
};

// The binary archive over a file: little-endian numbers and the library's string form. Reading
// past the end of the data throws CArchiveException::endOfFile; using a loading archive to store,
// or the reverse, throws readOnly or writeOnly.
class CArchive {
 public:
  enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2 };

  CArchive(CFile* pFile, UINT nMode);
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsLoading() const { return (m_nMode & load) != 0; }
  BOOL IsStoring() const { return (m_nMode & load) == 0; }
  CFile* GetFile() const { return m_pFile; }

  UINT Read(void* lpBuf, UINT nMax);
  void Write(const void* lpBuf, UINT nMax);
  void Flush();
  void Close();
  void Abort();

  CArchive& operator<<(BYTE value);
  CArchive& operator<<(WORD value);
  CArchive& operator<<(LONG value);
  CArchive& operator<<(DWORD value);
  CArchive& operator<<(LONGLONG value);
  CArchive& operator<<(ULONGLONG value);
  CArchive& operator<<(double value);
  CArchive& operator<<(const std::wstring& value);

  CArchive& operator>>(BYTE& value);
  CArchive& operator>>(WORD& value);
  CArchive& operator>>(LONG& value);
  CArchive& operator>>(DWORD& value);
  CArchive& operator>>(LONGLONG& value);
  CArchive& operator>>(ULONGLONG& value);
  CArchive& operator>>(double& value);
  CArchive& operator>>(std::wstring& value);

 private:
  void ReadExactly(void* lpBuf, size_t nCount);
  void RequireLoading() const;
  void RequireStoring() const;
  void WriteStringLength(size_t length);
  // Returns the length announced, and whether the text that follows is UTF-16.
  size_t ReadStringLength(bool& wide);

  CFile* m_pFile;
  UINT m_nMode;
};
