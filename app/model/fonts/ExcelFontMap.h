#pragma once

#include <afx.h>

#include <cstdint>
#include <string>
#include <vector>

// Font kinds as the platform numbers them.
constexpr std::int32_t kFontKindRsc = 1;
constexpr std::int32_t kFontKindTrueType = 2;
constexpr std::int32_t kFontKindShx = 3;

// One entry of a font map: an (Excel font, style) pair and the MicroStation font it is drawn with.
class ExcelFontMap : public CObject {
 public:
  std::wstring m_excelFont;
  // "Regular", "Bold", "Italic" or "Bold Italic".
  std::wstring m_excelStyle;
  std::wstring m_msFontName;
  // Number in the active design file's font table; -1 while unmapped.
  std::int32_t m_msFontNumber = -1;
  std::int32_t m_fontKind = kFontKindTrueType;
};

// A table's font map. Its serialised form (version word, count, entries) is what font map files and
// table cells keep; the width factor text travels beside it, never inside it.
class ExcelFontMapArray : public CObject {
 public:
  // Stores or loads the serialised form. A load that runs out of data throws the archive's
  // end-of-file exception and leaves the entries as they were.
  void Serialize(CArchive& ar) override;
  void Store(CArchive& ar) const;
  void Load(CArchive& ar);

  std::vector<ExcelFontMap> m_entries;
  std::wstring m_widthFactor = L"0.9";
};
