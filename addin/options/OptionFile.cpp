/*
 * Reads and writes whole option files: a header of text and version, then the CTableOptions body.
 * Reading parses into a fresh record and copies it to the caller's record only after the header,
 * body and number checks succeed, so any failure leaves the caller's record untouched. Writing
 * builds the whole file in memory before it goes to disk.
 */
#include "addin/options/OptionFile.h"

#include "common/NoCase.h"
#include "common/WholeFile.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Rejects infinities and NaN in the five double fields, which a file body can carry.
bool HasFiniteNumbers(const CTableOptions& options) {
  for (double value : {options.CellDrawingUnits, options.CellExcelPoints, options.FontDrawingUnits,
                       options.FontExcelPoints, options.RotationDegree}) {
    if (!std::isfinite(value)) return false;
  }
  return true;
}

// The fresh record carries the file's version, so Serialize reads only the items of that version.
OptionFileResult ReadHeaderAndBody(CArchive& ar, CTableOptions& options) {
  std::int32_t version = 0;
  const OptionFileResult header = ReadOptionFileHeader(ar, version);
  if (header != OptionFileResult::Ok) return header;
  CTableOptions read(version);
  read.Serialize(ar);
  if (!HasFiniteNumbers(read)) return OptionFileResult::BadNumber;
  options = read;
  return OptionFileResult::Ok;
}

}  // namespace

void WriteOptionFileHeader(CArchive& ar) {
  ar << std::wstring(kOptionFileHeader) << static_cast<LONG>(CTableOptions::kCurrentVersion);
}

// Newer versions are refused, while negative ones pass this check. The header text is compared
// without regard to case.
OptionFileResult ReadOptionFileHeader(CArchive& ar, std::int32_t& version) {
  std::wstring header;
  LONG fileVersion = 0;
  ar >> header;
  if (!EqualsNoCase(header, kOptionFileHeader)) return OptionFileResult::NotOptionFile;
  ar >> fileVersion;
  if (fileVersion > CTableOptions::kCurrentVersion) return OptionFileResult::UnknownVersion;
  version = fileVersion;
  return OptionFileResult::Ok;
}

OptionFileResult ReadOptionFile(CFile& file, CTableOptions& options) {
  CArchive ar(&file, CArchive::load);
  try {
    return ReadHeaderAndBody(ar, options);
  } catch (CArchiveException* e) {
    // Only an archive end-of-file counts as a cut-short body; every other exception maps to
    // CannotOpen.
    const bool cutShort = e->m_cause == CArchiveException::endOfFile;
    e->Delete();
    return cutShort ? OptionFileResult::CutShort : OptionFileResult::CannotOpen;
  } catch (CException* e) {
    e->Delete();
    return OptionFileResult::CannotOpen;
  }
}

OptionFileResult ReadOptionFile(const std::wstring& path, CTableOptions& options) {
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
    return OptionFileResult::CannotOpen;
  return ReadOptionFile(file, options);
}

OptionFileResult WriteOptionFile(CFile& file, const CTableOptions& options) {
  try {
    CArchive ar(&file, CArchive::store);
    WriteOptionFileHeader(ar);
    // A copy is made because Serialize is not const.
    CTableOptions body = options;
    body.Serialize(ar);
    ar.Close();
    return OptionFileResult::Ok;
  } catch (CException* e) {
    e->Delete();
    return OptionFileResult::CannotWrite;
  }
}

// Serializing into memory first means a body that fails to build never opens or changes the file
// at path.
OptionFileResult WriteOptionFile(const std::wstring& path, const CTableOptions& options) {
  CMemFile memory;
  const OptionFileResult built = WriteOptionFile(memory, options);
  if (built != OptionFileResult::Ok) return built;
  switch (WriteWholeFile(path, memory, NameGivenBy::User)) {
    case WholeFileWrite::Written:
      return OptionFileResult::Ok;
    case WholeFileWrite::NotOpened:
      return OptionFileResult::CannotOpen;
    case WholeFileWrite::NotWritten:
      break;
  }
  return OptionFileResult::CannotWrite;
}
