#pragma once
// One complete option set of the add-in: how a worksheet range becomes drawing elements. A record
// lives only while an option file is loaded or saved, or while an option template is copied into
// the registry; the option pages read and write its public fields directly.

#include <afx.h>

#include <cstdint>
#include <string>

class CTableOptions : public CObject {
  DECLARE_SERIAL(CTableOptions)

 public:
  // The body version of the option files this build writes and the newest it reads.
  static constexpr std::int32_t kCurrentVersion = 4;

  CTableOptions();
  // A record that reads a body of the given version; a negative version reads like version 0.
  explicit CTableOptions(std::int32_t version);

  // Loading reads the body items of the record's version, in file order; storing writes every
  // item whatever the version. The header is the caller's (see OptionFile.h). A body cut short
  // throws the archive's end-of-file exception, leaving the items read so far in their fields.
  void Serialize(CArchive& ar) override;

  // Writes the option set under "TessarineMS", or under its "AutoOptions" sub-key, with the
  // registry helper, whose root and company the caller has set. TRUE when every value was written;
  // a value that could not be written keeps its old content.
  BOOL SaveToRegistry(BOOL autoOptions) const;

  std::int32_t Version;

  std::int32_t ThinColorIndex = 0;
  std::int32_t MediumColorIndex = 0;
  std::int32_t ThickColorIndex = 0;
  std::int32_t BorderThinWeight = 0;
  std::int32_t BorderMediumWeight = 0;
  std::int32_t BorderThickWeight = 0;
  std::wstring BorderLevel;
  std::wstring ThickBorderLevel;
  std::wstring MediumBorderLevel;
  std::int32_t BorderOnOneLevel = 0;
  std::int32_t LineClrOpt = 0;
  std::int32_t RegularColorIndex = 0;
  std::int32_t BoldColorIndex = 0;
  std::int32_t DefaultTextWeight = 0;
  std::int32_t BoldLineWeight = 0;
  std::wstring TextLevel;
  std::wstring ItalicTextLevel;
  std::wstring BoldTextLevel;
  std::int32_t TextOnOneLevel = 0;
  std::int32_t TextClrOpt = 0;
  std::int32_t CellScaleOpt = 0;
  std::int32_t CellScaleIndex = 0;
  double CellDrawingUnits = 0.0;
  double CellExcelPoints = 0.0;
  std::int32_t FontScaleOpt = 0;
  std::int32_t FontScaleIndex = 0;
  double FontDrawingUnits = 0.0;
  double FontExcelPoints = 0.0;
  std::wstring ColumnWidths;
  std::wstring RowHeights;
  std::wstring FontSizes;
  std::int32_t UseFontOpt = 0;
  std::int32_t ImportBorder = 0;
  std::int32_t ImportText = 0;
  std::int32_t ImportPattern = 0;
  std::int32_t ImportShading = 0;
  std::int32_t ImportAutoShape = 0;
  std::int32_t ImportPicture = 0;
  std::int32_t ImportChart = 0;
  std::wstring AutoShapeLevel;
  std::wstring PatternLevel;
  double RotationDegree = 0.0;
  std::int32_t LinkPathType = 0;
  std::wstring PicturesFolder;
  // Carried through option files only, so a file read and written again keeps them.
  std::int32_t ReservedInt = 0;
  std::wstring ReservedText;
  double ReservedDouble = 0.0;

 private:
  // The defaults of the fields that arrived with body version 3, so a record read from an older
  // file holds them.
  void SetDefaults();
};
