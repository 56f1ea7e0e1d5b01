#include "app/model/fonts/ExcelFontMap.h"

namespace {

constexpr DWORD kSerialVersion = 1;

void StoreEntry(CArchive& ar, const ExcelFontMap& entry) {
  ar << entry.m_excelFont << entry.m_excelStyle << entry.m_msFontName;
  ar << static_cast<LONG>(entry.m_msFontNumber) << static_cast<LONG>(entry.m_fontKind);
}

ExcelFontMap LoadEntry(CArchive& ar) {
  ExcelFontMap entry;
  LONG number = 0;
  LONG kind = 0;
  ar >> entry.m_excelFont >> entry.m_excelStyle >> entry.m_msFontName >> number >> kind;
  entry.m_msFontNumber = number;
  entry.m_fontKind = kind;
  return entry;
}

}  // namespace

void ExcelFontMapArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    Store(ar);
  } else {
    Load(ar);
  }
}

void ExcelFontMapArray::Store(CArchive& ar) const {
  ar << kSerialVersion << static_cast<LONG>(m_entries.size());
  for (const auto& entry : m_entries) StoreEntry(ar, entry);
}

void ExcelFontMapArray::Load(CArchive& ar) {
  DWORD version = 0;
  LONG count = 0;
  ar >> version >> count;
  if (count < 0) AfxThrowArchiveException(CArchiveException::badIndex);
  // The count comes from the data: entries are read one at a time, so a count larger than the data
  // can hold ends in the archive's end-of-file exception instead of a huge allocation.
  std::vector<ExcelFontMap> entries;
  for (LONG i = 0; i < count; ++i) entries.push_back(LoadEntry(ar));
  m_entries = std::move(entries);
}
