/*
 * Checks how cell formats read from Excel become drawing attributes.
 * CAutoBorder::ConvertExcelStyle turns border style and weight codes into a line style name, a
 * number and a weight. CAutoInterior turns colour and pattern codes into a fill colour and a named
 * hatch with an angle and a pattern colour. CAutoLine is built and copied from a border. The
 * border tests install a TessarineSetup through SetCurrentSetup to choose the weight each weight
 * code maps to. Some tests call a converter twice on one object to see what the second call keeps
 * from the first.
 */
#include "SessionFixture.h"
#include "app/model/table/AutoBorder.h"
#include "app/model/table/AutoInterior.h"
#include "app/model/table/AutoLine.h"

#include <numbers>

namespace {

using tessarine::test::MstnSession;

class CellFormats : public MstnSession {};

// The three setup weights are made distinct (1, 3, 6) so each expected weight shows which field
// was used: weight code 2 gives the thin 1, -4138 gives the medium 3, and 4 gives the thick 6,
// while codes 1 and 7 give 0 without any setup field.
TEST_F(CellFormats, BorderStylesConvertWithTheSetupWeights) {
  TessarineSetup setup;
  setup.BorderThinWeight = 1;
  setup.BorderMediumWeight = 3;
  setup.BorderThickWeight = 6;
  SetCurrentSetup(&setup);
  struct Case {
    int excelStyle, excelWeight;
    const wchar_t* name;
    int number, weight;
  };
  // Style and weight convert independently: -4142 and the unknown 13 leave an empty name and
  // number 0, yet their weights are still mapped (2 gives 1, 7 gives 0).
  const Case cases[] = {
      {1, 2, L"CONTINUOUS", 0, 1}, {1, 1, L"CONTINUOUS", 0, 0}, {4, -4138, L"DASHDOT", 4, 3},
      {5, 4, L"DIVIDE", 6, 6},     {-4118, 2, L"DOT", 1, 1},    {-4115, 2, L"DASHED", 3, 1},
      {-4142, 2, L"", 0, 1},       {13, 7, L"", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.excelStyle << "/" << c.excelWeight);
    CAutoBorder border;
    border.m_excelLineStyle = c.excelStyle;
    border.m_excelWeight = c.excelWeight;
    border.ConvertExcelStyle();
    EXPECT_EQ(border.m_lineStyleName, c.name);
    EXPECT_EQ(border.m_lineStyleNumber, c.number);
    EXPECT_EQ(border.m_weight, c.weight);
  }
}

// No SetCurrentSetup call is made here and one border is reused, so each pass shows only the
// weight mapping for its code: 2 gives 0, -4138 gives 2, and 4 gives 4.
TEST_F(CellFormats, WithoutACurrentSetupTheDefaultWeightsApply) {
  CAutoBorder border;
  for (const auto& [excelWeight, weight] : {std::pair{2, 0}, {-4138, 2}, {4, 4}}) {
    border.m_excelWeight = excelWeight;
    border.ConvertExcelStyle();
    EXPECT_EQ(border.m_weight, weight) << excelWeight;
  }
}

// The first conversion from -4115 sets number 3, as DASHED does in the table above; the second
// conversion from -4119 is expected to set the name Double but keep that number. With this
// default-constructed setup, -4138 is expected to give 2.
TEST_F(CellFormats, DoubleBorderKeepsItsLineStyleNumber) {
  TessarineSetup setup;
  SetCurrentSetup(&setup);
  CAutoBorder border;
  border.m_excelLineStyle = -4115;
  border.ConvertExcelStyle();
  border.m_excelLineStyle = -4119;
  border.m_excelWeight = -4138;
  border.ConvertExcelStyle();
  EXPECT_EQ(border.m_lineStyleName, L"Double");
  EXPECT_EQ(border.m_lineStyleNumber, 3);
  EXPECT_EQ(border.m_weight, 2);
}

// SetColor always stores the index but keeps the colour only for index 6 here: after -4105 the
// fill stays 0, and after -4142 it stays the 0x00FFFF set by index 6.
TEST_F(CellFormats, InteriorColourIsKeptOnlyForARealColourIndex) {
  CAutoInterior interior;
  interior.SetColor(-4105, 0x123456);
  EXPECT_EQ(interior.m_colorIndex, -4105);
  EXPECT_EQ(interior.m_fillColor, 0);
  interior.SetColor(6, 0x00FFFF);
  EXPECT_EQ(interior.m_fillColor, 0x00FFFF);
  interior.SetColor(-4142, 0x111111);
  EXPECT_EQ(interior.m_colorIndex, -4142);
  EXPECT_EQ(interior.m_fillColor, 0x00FFFF);
}

// Excel's XlPattern constants, and the hatch each must look like: grey shades as dots, light
// stripes as thin lines, heavy stripes as "PLAST", grids and checkers as a net, each running the
// way its name says (up: from bottom left to top right).
TEST_F(CellFormats, ExcelPatternsGiveTheirHatch) {
  // Down is expected as 7π/4, the positive angle, so a converter that returns -π/4 for it fails
  // the near check.
  constexpr double kHorizontal = 0, kVertical = std::numbers::pi / 2, kUp = std::numbers::pi / 4,
                   kDown = 2 * std::numbers::pi - std::numbers::pi / 4;
  struct Case {
    const char* excelName;
    int pattern;
    const wchar_t* hatch;
    double angle;
  };
  const Case cases[] = {
      {"xlPatternGray75", -4126, L"DOTS", kHorizontal},
      {"xlPatternSemiGray75", 10, L"DOTS", kHorizontal},
      {"xlPatternGray50", -4125, L"DOTS", kHorizontal},
      {"xlPatternGray25", -4124, L"DOTS", kHorizontal},
      {"xlPatternGray16", 17, L"DOTS", kHorizontal},
      {"xlPatternGray8", 18, L"DOTS", kHorizontal},
      {"xlPatternLightHorizontal", 11, L"LINE", kHorizontal},
      {"xlPatternLightVertical", 12, L"LINE", kVertical},
      {"xlPatternLightUp", 14, L"LINE", kUp},
      {"xlPatternLightDown", 13, L"LINE", kDown},
      {"xlPatternHorizontal", -4128, L"PLAST", kHorizontal},
      {"xlPatternVertical", -4166, L"PLAST", kVertical},
      {"xlPatternUp", -4162, L"PLAST", kUp},
      {"xlPatternDown", -4121, L"PLAST", kDown},
      {"xlPatternGrid", 15, L"NET", kHorizontal},
      {"xlPatternCrissCross", 16, L"NET", kUp},
      {"xlPatternChecker", 9, L"NET", kUp},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.excelName);
    CAutoInterior interior;
    // Every pattern that has a hatch also takes the passed colour as its pattern colour.
    interior.SetExcelPattern(c.pattern, 0x0000FF);
    EXPECT_EQ(interior.m_hatchName, c.hatch);
    // Stored drawings carry the angles as 14-digit literals.
    EXPECT_NEAR(interior.m_hatchAngle, c.angle, 1e-12);
    EXPECT_EQ(interior.m_patternColor, 0x0000FF);
  }
}

// Pattern 12 is applied first (vertical LINE, green) so the second call's effect shows. Hatchless
// codes (1, -4142, -4105 and the unknown 99) empty the name, keep the earlier angle and colour,
// and ignore the new colour.
TEST_F(CellFormats, PatternsWithoutHatchOnlyClearTheName) {
  for (int pattern : {1, -4142, -4105, 99}) {
    SCOPED_TRACE(pattern);
    CAutoInterior interior;
    interior.SetExcelPattern(12, 0x00FF00);
    interior.SetExcelPattern(pattern, 0xFF0000);
    EXPECT_EQ(interior.m_hatchName, L"");
    // This is the vertical angle left over from pattern 12, compared exactly as its 14-digit
    // literal.
    EXPECT_EQ(interior.m_hatchAngle, 1.5707963267949);
    EXPECT_EQ(interior.m_patternColor, 0x00FF00);
  }
  // A fresh interior is expected to start with angle 10.0, which a hatchless pattern does not
  // change.
  CAutoInterior fresh;
  fresh.SetExcelPattern(1, 0xFF0000);
  EXPECT_EQ(fresh.m_hatchAngle, 10.0);
}

// Building a line from a border copies the style name, weight and the like, but sets precedence to
// 0 and row and column to -1. Copy construction and copy assignment between lines also zero the
// precedence while keeping the other fields, such as row 4.
TEST_F(CellFormats, LineSegmentsNeverCarryPrecedence) {
  CAutoBorder border;
  border.m_lineStyleName = CLineStyleName::kDot;
  border.m_lineStyleNumber = 1;
  border.m_color = 0x0000FF;
  border.m_weight = 3;
  border.m_precedence = 1;
  const CAutoLine line(border);
  EXPECT_EQ(line.m_precedence, 0);
  EXPECT_EQ(line.m_lineStyleName, L"DOT");
  EXPECT_EQ(line.m_weight, 3);
  EXPECT_EQ(line.m_row, -1);
  EXPECT_EQ(line.m_column, -1);

  CAutoLine withPrecedence;
  withPrecedence.m_precedence = 1;
  withPrecedence.m_row = 4;
  const CAutoLine copy(withPrecedence);
  EXPECT_EQ(copy.m_precedence, 0);
  EXPECT_EQ(copy.m_row, 4);
  CAutoLine assigned;
  assigned = withPrecedence;
  EXPECT_EQ(assigned.m_precedence, 0);
}

}  // namespace
