/*
 * Moves an option record's body through an archive by walking one table of member pointers, each
 * tagged with the body version that introduced it. ItemWriter and ItemReader are visitors over the
 * table's variant, one overload per field type plus one for a text item no field keeps. The
 * record's Version decides how far reading reaches, so fields from later versions keep what the
 * constructor gave them. The file header is handled outside this class.
 */
#include "addin/options/CTableOptions.h"

#include <algorithm>
#include <array>
#include <variant>

IMPLEMENT_SERIAL(CTableOptions, CObject, 1)

namespace {

// A text item that files carry but no field keeps: written empty, read and dropped.
struct DroppedText {};

using BodyField = std::variant<std::int32_t CTableOptions::*, double CTableOptions::*,
                               std::wstring CTableOptions::*, DroppedText>;

// fromVersion is compared with the record's version, and the item is read only when it is not
// greater.
struct BodyItem {
  std::int32_t fromVersion;
  BodyField field;
};

using O = CTableOptions;

// The body of an option file in file order, with the version that first carried each item.
// RotationDegree and AutoShapeLevel appear twice; reading lets the later copy win.
const std::array<BodyItem, 50> kBody{{
    {0, &O::BorderLevel},       {0, &O::TextLevel},          {2, &O::AutoShapeLevel},
    {2, DroppedText{}},         {0, &O::LineClrOpt},         {0, &O::TextClrOpt},
    {0, &O::ThinColorIndex},    {0, &O::ThickColorIndex},    {0, &O::RegularColorIndex},
    {0, &O::BoldColorIndex},    {0, &O::CellScaleOpt},       {0, &O::CellScaleIndex},
    {0, &O::CellDrawingUnits},  {0, &O::CellExcelPoints},    {0, &O::FontScaleOpt},
    {0, &O::FontScaleIndex},    {0, &O::FontDrawingUnits},   {0, &O::FontExcelPoints},
    {0, &O::UseFontOpt},        {0, &O::ImportBorder},       {0, &O::ImportText},
    {0, &O::ImportPattern},     {0, &O::ImportShading},      {0, &O::ImportAutoShape},
    {0, &O::ImportPicture},     {0, &O::ImportChart},        {1, &O::RotationDegree},
    {1, &O::LinkPathType},      {1, &O::PicturesFolder},     {1, &O::ReservedInt},
    {1, &O::ReservedText},      {1, &O::RotationDegree},     {1, &O::ReservedDouble},
    {3, &O::MediumBorderLevel}, {3, &O::ThickBorderLevel},   {3, &O::BorderOnOneLevel},
    {3, &O::BorderThinWeight},  {3, &O::BorderMediumWeight}, {3, &O::BorderThickWeight},
    {3, &O::MediumColorIndex},  {3, &O::BoldTextLevel},      {3, &O::ItalicTextLevel},
    {3, &O::TextOnOneLevel},    {3, &O::DefaultTextWeight},  {3, &O::BoldLineWeight},
    {3, &O::AutoShapeLevel},    {3, &O::PatternLevel},       {4, &O::ColumnWidths},
    {4, &O::RowHeights},        {4, &O::FontSizes},
}};

// Reads one item into the field its member pointer names; a DroppedText item is read into a local
// and discarded, which keeps the archive in step with the file order.
struct ItemReader {
  CArchive& ar;
  CTableOptions& options;
  void operator()(std::int32_t CTableOptions::*field) const { ar >> (options.*field); }
  void operator()(double CTableOptions::*field) const { ar >> (options.*field); }
  void operator()(std::wstring CTableOptions::*field) const { ar >> (options.*field); }
  void operator()(DroppedText) const {
    std::wstring dropped;
    ar >> dropped;
  }
};

// Writes one item; integers go out as LONG, and a DroppedText item goes out as an empty string so
// the layout stays the one readers expect.
struct ItemWriter {
  CArchive& ar;
  const CTableOptions& options;
  void operator()(std::int32_t CTableOptions::*field) const { ar << static_cast<LONG>(options.*field); }
  void operator()(double CTableOptions::*field) const { ar << options.*field; }
  void operator()(std::wstring CTableOptions::*field) const { ar << options.*field; }
  void operator()(DroppedText) const { ar << std::wstring(); }
};

}  // namespace

// A default record reads and writes the full current body.
CTableOptions::CTableOptions() : CTableOptions(kCurrentVersion) {}

CTableOptions::CTableOptions(std::int32_t version) : Version(version) {
  SetDefaults();
}

// For example, after a version 2 file is read, BorderThickWeight holds 4 and DefaultTextWeight
// holds -1, because reading never reaches these fields.
void CTableOptions::SetDefaults() {
  BorderOnOneLevel = 1;
  BorderThinWeight = 0;
  BorderMediumWeight = 2;
  BorderThickWeight = 4;
  MediumColorIndex = 0;
  TextOnOneLevel = 1;
  DefaultTextWeight = -1;
  BoldLineWeight = -1;
}

void CTableOptions::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    for (const BodyItem& item : kBody) std::visit(ItemWriter{ar, *this}, item.field);
    return;
  }
  // Counting the table, version 0 reads 24 items, version 2 reads 33, version 3 reads 47 and
  // version 4 reads all 50. From version 3 on, the second AutoShapeLevel overwrites the first.
  const std::int32_t version = std::max(Version, 0);
  for (const BodyItem& item : kBody) {
    if (item.fromVersion <= version) std::visit(ItemReader{ar, *this}, item.field);
  }
}
