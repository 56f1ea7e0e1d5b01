/*
 * Checks how CTableOptions is constructed and how its body moves through an archive. kIntDefaults
 * and ExpectConstructedValues pin every field's value after construction. SampleOptions and
 * SampleBody supply a filled record and its body bytes for a given version, which LoadBody reads
 * and StoredBody writes through a CArchive held in memory. Loading reads only the items a version
 * carries and leaves the rest at their constructed values, and a short body raises endOfFile.
 * Storing writes the version 4 layout whatever Version holds.
 */
#include "addin/options/CTableOptions.h"

#include "ArchiveBytes.h"
#include "SampleOptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using O = CTableOptions;

// Ties a member pointer to its expected constructed value, with a name for failure messages.
struct IntDefault {
  const char* name;
  std::int32_t O::*field;
  std::int32_t value;
};

const IntDefault kIntDefaults[] = {
    {"ThinColorIndex", &O::ThinColorIndex, 0},
    {"MediumColorIndex", &O::MediumColorIndex, 0},
    {"ThickColorIndex", &O::ThickColorIndex, 0},
    {"BorderThinWeight", &O::BorderThinWeight, 0},
    {"BorderMediumWeight", &O::BorderMediumWeight, 2},
    {"BorderThickWeight", &O::BorderThickWeight, 4},
    {"BorderOnOneLevel", &O::BorderOnOneLevel, 1},
    {"LineClrOpt", &O::LineClrOpt, 0},
    {"RegularColorIndex", &O::RegularColorIndex, 0},
    {"BoldColorIndex", &O::BoldColorIndex, 0},
    {"DefaultTextWeight", &O::DefaultTextWeight, -1},
    {"BoldLineWeight", &O::BoldLineWeight, -1},
    {"TextOnOneLevel", &O::TextOnOneLevel, 1},
    {"TextClrOpt", &O::TextClrOpt, 0},
    {"CellScaleOpt", &O::CellScaleOpt, 0},
    {"CellScaleIndex", &O::CellScaleIndex, 0},
    {"FontScaleOpt", &O::FontScaleOpt, 0},
    {"FontScaleIndex", &O::FontScaleIndex, 0},
    {"UseFontOpt", &O::UseFontOpt, 0},
    {"ImportBorder", &O::ImportBorder, 0},
    {"ImportText", &O::ImportText, 0},
    {"ImportPattern", &O::ImportPattern, 0},
    {"ImportShading", &O::ImportShading, 0},
    {"ImportAutoShape", &O::ImportAutoShape, 0},
    {"ImportPicture", &O::ImportPicture, 0},
    {"ImportChart", &O::ImportChart, 0},
    {"LinkPathType", &O::LinkPathType, 0},
    {"ReservedInt", &O::ReservedInt, 0},
};

// Used for both constructors: the constructed values do not depend on the version, with doubles at
// 0 and strings empty.
void ExpectConstructedValues(const CTableOptions& o) {
  for (const auto& d : kIntDefaults) EXPECT_EQ(o.*d.field, d.value) << d.name;
  for (double O::*field : {&O::CellDrawingUnits, &O::CellExcelPoints, &O::FontDrawingUnits,
                           &O::FontExcelPoints, &O::RotationDegree, &O::ReservedDouble}) {
    EXPECT_EQ(o.*field, 0.0);
  }
  for (std::wstring O::*field :
       {&O::BorderLevel, &O::ThickBorderLevel, &O::MediumBorderLevel, &O::TextLevel, &O::ItalicTextLevel,
        &O::BoldTextLevel, &O::ColumnWidths, &O::RowHeights, &O::FontSizes, &O::AutoShapeLevel,
        &O::PatternLevel, &O::PicturesFolder, &O::ReservedText}) {
    EXPECT_TRUE((o.*field).empty());
  }
}

TEST(TableOptionsConstruction, EveryFieldStartsAtItsValue) {
  const CTableOptions plain;
  // The default constructor gives version 4, and the explicit one keeps the version passed.
  EXPECT_EQ(plain.Version, 4);
  ExpectConstructedValues(plain);
  const CTableOptions older(2);
  EXPECT_EQ(older.Version, 2);
  ExpectConstructedValues(older);
}

TEST(TableOptionsConstruction, IsASerialisableClassOfItsOwnName) {
  const CTableOptions options;
  const CRuntimeClass* runtime = options.GetRuntimeClass();
  EXPECT_STREQ(runtime->m_lpszClassName, "CTableOptions");
  EXPECT_EQ(runtime->m_wSchema, 1u);
  EXPECT_TRUE(options.IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_TRUE(options.IsSerializable());
}

// Each version reads its own items and leaves the later ones at their constructed values.
TEST(TableOptionsLoading, EachVersionReadsTheItemsItCarries) {
  const CTableOptions sample = SampleOptions();
  const CTableOptions fresh;
  // Versions -1 and 0 both read a body that carries no versioned items, so carried is 0 for both.
  for (std::int32_t version : {-1, 0, 1, 2, 3, 4}) {
    SCOPED_TRACE(testing::Message() << "version " << version);
    const std::int32_t carried = version < 0 ? 0 : version;
    // Takes the sample's value when the body carries items from that version on, else the
    // constructed one. For version 2, RotationDegree comes from the sample (2 >= 1) while
    // MediumBorderLevel stays constructed (2 < 3).
    const auto expect = [&](const CTableOptions& byVersion, std::int32_t from) {
      return carried >= from ? sample : byVersion;
    };
    CTableOptions read(version);
    LoadBody(read, SampleBody(carried).Bytes());

    // These items are read by every version.
    EXPECT_EQ(read.BorderLevel, sample.BorderLevel);
    EXPECT_EQ(read.TextLevel, sample.TextLevel);
    EXPECT_EQ(read.LineClrOpt, sample.LineClrOpt);
    EXPECT_EQ(read.BoldColorIndex, sample.BoldColorIndex);
    EXPECT_EQ(read.CellDrawingUnits, sample.CellDrawingUnits);
    EXPECT_EQ(read.FontExcelPoints, sample.FontExcelPoints);
    EXPECT_EQ(read.UseFontOpt, sample.UseFontOpt);
    EXPECT_EQ(read.ImportPicture, sample.ImportPicture);
    EXPECT_EQ(read.ImportChart, sample.ImportChart);

    EXPECT_EQ(read.RotationDegree, expect(fresh, 1).RotationDegree);
    EXPECT_EQ(read.LinkPathType, expect(fresh, 1).LinkPathType);
    EXPECT_EQ(read.PicturesFolder, expect(fresh, 1).PicturesFolder);
    EXPECT_EQ(read.AutoShapeLevel, expect(fresh, 2).AutoShapeLevel);

    EXPECT_EQ(read.MediumBorderLevel, expect(fresh, 3).MediumBorderLevel);
    EXPECT_EQ(read.BorderOnOneLevel, expect(fresh, 3).BorderOnOneLevel);
    EXPECT_EQ(read.BorderThinWeight, expect(fresh, 3).BorderThinWeight);
    EXPECT_EQ(read.BorderMediumWeight, expect(fresh, 3).BorderMediumWeight);
    EXPECT_EQ(read.BorderThickWeight, expect(fresh, 3).BorderThickWeight);
    EXPECT_EQ(read.MediumColorIndex, expect(fresh, 3).MediumColorIndex);
    EXPECT_EQ(read.ItalicTextLevel, expect(fresh, 3).ItalicTextLevel);
    EXPECT_EQ(read.TextOnOneLevel, expect(fresh, 3).TextOnOneLevel);
    EXPECT_EQ(read.DefaultTextWeight, expect(fresh, 3).DefaultTextWeight);
    EXPECT_EQ(read.BoldLineWeight, expect(fresh, 3).BoldLineWeight);
    EXPECT_EQ(read.PatternLevel, expect(fresh, 3).PatternLevel);

    EXPECT_EQ(read.ColumnWidths, expect(fresh, 4).ColumnWidths);
    EXPECT_EQ(read.RowHeights, expect(fresh, 4).RowHeights);
    EXPECT_EQ(read.FontSizes, expect(fresh, 4).FontSizes);
  }
}

TEST(TableOptionsLoading, AVersionFourBodyFillsEveryField) {
  CTableOptions read(4);
  LoadBody(read, SampleBody(4).Bytes());
  // Storing both records and comparing the bytes checks every field at once, reserved ones
  // included.
  EXPECT_EQ(StoredBody(read), StoredBody(SampleOptions()));
}

TEST(TableOptionsLoading, TheLaterCopyOfATwiceStoredItemWins) {
  struct Case {
    std::int32_t version;
    double expectedRotation;
    const wchar_t* expectedShapeLevel;
  };
  // The body stores the rotation and the shape level twice. Every version keeps the later rotation
  // of 45. Version 1 reads no shape level, version 2 reads only the first copy, and versions 3 and
  // 4 end with the second.
  const Case cases[] = {{1, 45.0, L""}, {2, 45.0, L"First"}, {3, 45.0, L"Second"}, {4, 45.0, L"Second"}};
  SampleBodyVariant variant;
  variant.firstRotation = 10.0;
  variant.secondRotation = 45.0;
  variant.firstShapeLevel = u"First";
  variant.secondShapeLevel = u"Second";
  // The dropped text must never reach ReservedText, which is checked for every version.
  variant.droppedText = u"never kept";
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "version " << c.version);
    CTableOptions read(c.version);
    LoadBody(read, SampleBody(c.version, variant).Bytes());
    EXPECT_EQ(read.RotationDegree, c.expectedRotation);
    EXPECT_EQ(read.AutoShapeLevel, c.expectedShapeLevel);
    EXPECT_TRUE(read.ReservedText.empty());
  }
}

TEST(TableOptionsLoading, ABodyCutShortRaisesEndOfFileAndKeepsWhatWasRead) {
  std::vector<BYTE> bytes = SampleBody(4).Bytes();
  // With three bytes cut off the last string cannot be read: RowHeights is already read and
  // FontSizes stays empty.
  bytes.resize(bytes.size() - 3);
  CTableOptions read(4);
  try {
    LoadBody(read, bytes);
    FAIL() << "no end-of-file error";
  } catch (CArchiveException* e) {
    EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
    // MFC throws archive exceptions by pointer, and Delete frees the one caught.
    e->Delete();
  }
  EXPECT_EQ(read.RowHeights, L"1,15|");
  EXPECT_TRUE(read.FontSizes.empty());
}

TEST(TableOptionsStoring, WritesAllItemsWhateverTheVersion) {
  for (std::int32_t version : {0, 2, 4}) {
    CTableOptions options = SampleOptions();
    options.Version = version;
    // Versions 0, 2 and 4 all store the version 4 body, so Version has no effect on the written
    // layout.
    EXPECT_EQ(StoredBody(options), SampleBody(4).Bytes()) << "version " << version;
  }
}

TEST(TableOptionsStoring, ReservedItemsTravelAndAreWrittenBackUnchanged) {
  CTableOptions options;
  options.ReservedInt = 7;
  options.ReservedText = L"kept";
  options.ReservedDouble = 2.5;
  const std::vector<BYTE> stored = StoredBody(options);
  CTableOptions read(4);
  LoadBody(read, stored);
  EXPECT_EQ(read.ReservedInt, 7);
  EXPECT_EQ(read.ReservedText, L"kept");
  EXPECT_EQ(read.ReservedDouble, 2.5);
  // Storing what was read gives identical bytes, so reserved items survive a load followed by a
  // store.
  EXPECT_EQ(StoredBody(read), stored);
}

}  // namespace
