#include "common/WholeFile.h"

#include <windows.h>

#include <vector>

namespace {

WholeFileWrite Failed(WholeFileWrite how, const CFileException& why, const std::wstring& path,
                      CFileException* error) {
  if (error != nullptr) {
    error->m_cause = why.m_cause;
    error->m_lOsError = why.m_lOsError;
    error->m_strFileName = path;
  }
  return how;
}

}  // namespace

WholeFileWrite WriteWholeFile(const std::wstring& path, const void* bytes, UINT size, CFileException* error) {
  const std::wstring temporary = path + L".new";
  CFileException failure;
  CFile file;
  if (!file.Open(temporary, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive | CFile::typeBinary,
                 &failure))
    return Failed(WholeFileWrite::NotOpened, failure, path, error);
  try {
    if (size > 0) file.Write(bytes, size);
    file.Close();
  } catch (CFileException* written) {
    failure.m_cause = written->m_cause;
    failure.m_lOsError = written->m_lOsError;
    written->Delete();
    file.Abort();
    DeleteFileW(temporary.c_str());
    return Failed(WholeFileWrite::NotWritten, failure, path, error);
  }
  if (!MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    failure.m_cause = CFileException::accessDenied;
    failure.m_lOsError = static_cast<LONG>(GetLastError());
    DeleteFileW(temporary.c_str());
    return Failed(WholeFileWrite::NotWritten, failure, path, error);
  }
  return WholeFileWrite::Written;
}

WholeFileWrite WriteWholeFile(const std::wstring& path, CMemFile& memory, CFileException* error) {
  std::vector<BYTE> bytes(static_cast<std::size_t>(memory.GetLength()));
  memory.SeekToBegin();
  if (!bytes.empty()) memory.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return WriteWholeFile(path, bytes.data(), static_cast<UINT>(bytes.size()), error);
}
