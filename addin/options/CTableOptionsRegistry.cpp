// The registry form of an option set: the values that the MicroStation side reads when an import
// begins, under the names of the record's fields.

#include "addin/options/CTableOptions.h"
#include "addin/options/ImportObjectMask.h"
#include "addin/options/OptionKeys.h"
#include "common/CRegistry.h"
#include "common/RegistryDouble.h"

#include <cstdint>
#include <string>
#include <utility>

namespace {

// A registry value name paired with the member it is written from.
template <typename T>
using Named = std::pair<const wchar_t*, T CTableOptions::*>;

using O = CTableOptions;

// Each name matches its field's name; these values are written as registry integers.
const Named<std::int32_t> kIntegers[] = {
    {L"LineClrOpt", &O::LineClrOpt},
    {L"TextClrOpt", &O::TextClrOpt},
    {L"ThinColorIndex", &O::ThinColorIndex},
    {L"MediumColorIndex", &O::MediumColorIndex},
    {L"ThickColorIndex", &O::ThickColorIndex},
    {L"RegularColorIndex", &O::RegularColorIndex},
    {L"BoldColorIndex", &O::BoldColorIndex},
    {L"CellScaleOpt", &O::CellScaleOpt},
    {L"CellScaleIndex", &O::CellScaleIndex},
    {L"FontScaleOpt", &O::FontScaleOpt},
    {L"FontScaleIndex", &O::FontScaleIndex},
    {L"UseFontOpt", &O::UseFontOpt},
    {L"LinkPathType", &O::LinkPathType},
    {L"BorderThinWeight", &O::BorderThinWeight},
    {L"BorderMediumWeight", &O::BorderMediumWeight},
    {L"BorderThickWeight", &O::BorderThickWeight},
    {L"DefaultTextWeight", &O::DefaultTextWeight},
    {L"BoldLineWeight", &O::BoldLineWeight},
};

// These are written as text by FormatRegistryDouble, not as numbers.
const Named<double> kDoubles[] = {
    {L"CellDrawingUnits", &O::CellDrawingUnits}, {L"CellExcelPoints", &O::CellExcelPoints},
    {L"FontDrawingUnits", &O::FontDrawingUnits}, {L"FontExcelPoints", &O::FontExcelPoints},
    {L"RotationDegree", &O::RotationDegree},
};

// Text fields, including the three size lists, are written as stored.
const Named<std::wstring> kTexts[] = {
    {L"BorderLevel", &O::BorderLevel},
    {L"MediumBorderLevel", &O::MediumBorderLevel},
    {L"ThickBorderLevel", &O::ThickBorderLevel},
    {L"TextLevel", &O::TextLevel},
    {L"BoldTextLevel", &O::BoldTextLevel},
    {L"ItalicTextLevel", &O::ItalicTextLevel},
    {L"AutoShapeLevel", &O::AutoShapeLevel},
    {L"PatternLevel", &O::PatternLevel},
    {L"PicturesFolder", &O::PicturesFolder},
    {L"ColumnWidths", &O::ColumnWidths},
    {L"RowHeights", &O::RowHeights},
    {L"FontSizes", &O::FontSizes},
};

}  // namespace

// Every write is attempted even after one fails, because note receives each write's result instead
// of short-circuiting it; the result is TRUE only if all writes succeeded. The seven import flags
// go out as one ImportObj mask rather than one by one. Version and the reserved fields are not
// written.
BOOL CTableOptions::SaveToRegistry(BOOL autoOptions) const {
  // autoOptions picks the AutoOptions key instead of the main options key.
  const std::wstring section = autoOptions ? kAutoOptionsKey : kOptionsKey;
  bool allWritten = true;
  auto note = [&allWritten](bool written) { allWritten = allWritten && written; };

  note(CRegistry::WriteInt(section, L"BorderOnOneLevel", BorderOnOneLevel));
  note(CRegistry::WriteInt(section, L"TextOnOneLevel", TextOnOneLevel));
  note(CRegistry::WriteInt(section, L"ImportObj", static_cast<int>(BuildImportMask(*this))));
  for (const auto& [name, field] : kIntegers) note(CRegistry::WriteInt(section, name, this->*field));
  for (const auto& [name, field] : kDoubles)
    note(CRegistry::WriteString(section, name, FormatRegistryDouble(this->*field)));
  for (const auto& [name, field] : kTexts) note(CRegistry::WriteString(section, name, this->*field));
  return allWritten ? TRUE : FALSE;
}
