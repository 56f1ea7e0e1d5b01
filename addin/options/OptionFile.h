#pragma once
// Option files (".opt", also called option templates): the archive of the header text, the body
// version and the record's body. Reading never changes the caller's record unless the whole file
// was read and holds usable values.

#include "addin/options/CTableOptions.h"

#include <afx.h>

#include <string>

inline constexpr wchar_t kOptionFileHeader[] = L"Tessarine MS Options";

enum class OptionFileResult {
  Ok,
  CannotOpen,      // the file cannot be opened, created or read
  NotOptionFile,   // the header text is not the option file's
  UnknownVersion,  // a body version newer than this build reads
  CutShort,        // the data ends before the last item of its version
  BadNumber,       // a scale or rotation that is not a finite number
  CannotWrite,     // writing the file failed
};

// Writes the header text and the version this build writes.
void WriteOptionFileHeader(CArchive& ar);
// Reads the header; on Ok, version holds the file's body version. Throws the archive's
// end-of-file exception when the data ends inside the header.
OptionFileResult ReadOptionFileHeader(CArchive& ar, std::int32_t& version);

// Header and body from the file's current position; options is replaced only on Ok.
OptionFileResult ReadOptionFile(CFile& file, CTableOptions& options);
OptionFileResult ReadOptionFile(const std::wstring& path, CTableOptions& options);

// Header with the current version and every body item.
OptionFileResult WriteOptionFile(CFile& file, const CTableOptions& options);
// The file is opened, and an older one replaced, only once its whole content has been built.
OptionFileResult WriteOptionFile(const std::wstring& path, const CTableOptions& options);
