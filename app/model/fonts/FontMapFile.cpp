/*
 * Reads and writes font map files with MFC archives. A file holds a header text, a version, the
 * width factor text and the map's own serialised form. LoadFontMapFile reads into a separate map
 * and replaces the caller's map only after the whole file is read and its font numbers are looked
 * up again in the active design file. SaveFontMapFile builds the file in memory and hands it to
 * WriteWholeFile in one piece.
 */
#include "app/model/fonts/FontMapFile.h"

#include "app/model/fonts/FontLookup.h"
#include "app/session/UserMessages.h"
#include "common/NoCase.h"
#include "common/WholeFile.h"

#include <afx.h>

namespace {

constexpr LONG kWrittenVersion = 2;
constexpr LONG kLastReadableVersion = 2;
constexpr LONG kFirstVersionWithWidthFactor = 2;

void ReportInvalidFile(const std::wstring& path, HWND owner, bool partWay) {
  const std::wstring text = L"Invalid font map file: " + path;
  // An owner window takes the message box. Without one, a failure part way through the read goes
  // to the message line, and a rejected header goes to MicroStation's message box.
  if (owner != nullptr) {
    ShowOwnedMessageBox(owner, text);
  } else if (partWay) {
    ShowMessageLine(text);
  } else {
    ShowMicroStationMessageBox(text);
  }
}

void ReportFileError(const CFileException& error) {
  WCHAR text[512] = {};
  error.GetErrorMessage(text, 512);
  ShowOwnedMessageBox(nullptr, text);
}

// The design file that wrote the map numbered its fonts its own way.
void RenumberForActiveDesignFile(ExcelFontMapArray& map) {
  for (auto& entry : map.m_entries) {
    if (entry.m_msFontName.empty()) continue;
    const std::int32_t number = GetFontNumberByName(entry.m_msFontName, entry.m_fontKind);
    if (number >= 0) entry.m_msFontNumber = number;
  }
}

}  // namespace

int LoadFontMapFile(ExcelFontMapArray& map, const std::wstring& path, HWND owner) {
  CFile file;
  CFileException openError;
  if (!file.Open(path, CFile::modeRead | CFile::typeBinary, &openError)) {
    ReportFileError(openError);
    return 0;
  }
  ExcelFontMapArray read;
  // The read map starts with the caller's width factor, so a version 1 file, which stores none,
  // keeps that factor.
  read.m_widthFactor = map.m_widthFactor;
  try {
    CArchive ar(&file, CArchive::load);
    std::wstring header;
    LONG version = 0;
    ar >> header >> version;
    // Any version up to 2 is accepted, older ones included; a later version is refused.
    if (!EqualsNoCase(header, kFontMapFileHeader) || version > kLastReadableVersion) {
      ar.Abort();
      file.Close();
      ReportInvalidFile(path, owner, false);
      return 0;
    }
    if (version >= kFirstVersionWithWidthFactor) ar >> read.m_widthFactor;
    read.Load(ar);
    ar.Close();
  } catch (CException* e) {
    e->Delete();
    ReportInvalidFile(path, owner, true);
    return 0;
  }
  file.Close();
  RenumberForActiveDesignFile(read);
  map = std::move(read);
  ShowMessageLine(path + L" is loaded.");
  return 1;
}

int SaveFontMapFile(const ExcelFontMapArray& map, const std::wstring& path) {
  if (path.empty()) return 0;
  CMemFile memory;
  CArchive ar(&memory, CArchive::store);
  // The header is written as a std::wstring because LoadFontMapFile reads it back into one.
  ar << std::wstring(kFontMapFileHeader) << kWrittenVersion << map.m_widthFactor;
  map.Store(ar);
  ar.Close();
  CFileException error;
  if (WriteWholeFile(path, memory, NameGivenBy::User, &error) == WholeFileWrite::Written) return 1;
  // Whether the file could not be made or could not take the old one's place, the user hears why.
  ReportFileError(error);
  return 0;
}
