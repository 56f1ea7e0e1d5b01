/*
 * Checks TessarineSetup's scale factor for each combination of the cell and font scale options and
 * their values. It also checks which fields SetDefaults resets from the active model's units and
 * which it keeps.
 */
#include "app/model/options/TessarineSetup.h"

#include <Mstn/ISessionMgr.h>
#include <gtest/gtest.h>

#include <limits>

namespace {

// One row of kCases: the two scale options, the cell and font drawing-unit and Excel-point values,
// and the factor GetScaleFactor should give.
struct ScaleCase {
  const char* name;
  int cellScaleOpt;
  int fontScaleOpt;
  double cellDrawingUnits, cellExcelPoints, fontDrawingUnits, fontExcelPoints;
  double expected;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const ScaleCase kCases[] = {
    {"defaults", 1, 0, 1.0, 1.0, 1.0, 1.0, 1.0},
    {"cell pair", 1, 0, 2.0, 4.0, 1.0, 1.0, 0.5},
    {"font pair", 0, 1, 1.0, 1.0, 0.69, 1.0, 1.0},
    {"font pair doubled", 0, 1, 1.0, 1.0, 1.38, 1.0, 2.0},
    {"font points zero", 1, 0, 2.0, 4.0, 1.0, 0.0, 1.0},
    {"font units near zero", 1, 0, 2.0, 4.0, 1e-13, 1.0, 1.0},
    {"cell option 2", 2, 0, 2.0, 4.0, 1.0, 1.0, 1.0},
    {"no option", 0, 0, 2.0, 4.0, 1.0, 1.0, 1.0},
    {"font option 2", 0, 2, 2.0, 4.0, 1.0, 1.0, 1.0},
    // Bad scale values count as 1.0 instead of dividing by zero or flipping the table.
    {"cell points zero", 1, 0, 2.0, 0.0, 1.0, 1.0, 2.0},
    {"cell points negative", 1, 0, 2.0, -4.0, 1.0, 1.0, 2.0},
    {"cell units negative", 1, 0, -2.0, 4.0, 1.0, 1.0, 0.25},
    {"cell points not a number", 1, 0, 3.0, kNaN, 1.0, 1.0, 3.0},
    {"font points negative", 0, 1, 1.0, 1.0, 0.69, -2.0, 1.0},
};

TEST(ScaleFactor, FollowsTheScaleOptions) {
  Bentley::MstnPlatform::ISessionMgr::ResetSession();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    TessarineSetup setup;
    setup.CellScaleOpt = c.cellScaleOpt;
    setup.FontScaleOpt = c.fontScaleOpt;
    setup.CellDrawingUnits = c.cellDrawingUnits;
    setup.CellExcelPoints = c.cellExcelPoints;
    setup.FontDrawingUnits = c.fontDrawingUnits;
    setup.FontExcelPoints = c.fontExcelPoints;
    EXPECT_DOUBLE_EQ(setup.GetScaleFactor(), c.expected);
  }
}

// SetDefaults sets the line spacing, margins and indent to 1, 3, 3 and 9 times the model's units
// per master unit. It also resets the height ratio, rotation, place state and font entries, but
// keeps the font map's width factor text.
TEST(SetupDefaults, RuntimePartComesFromTheActiveModelUnits) {
  Bentley::MstnPlatform::ISessionMgr::ResetSession();
  auto* model = Bentley::MstnPlatform::ISessionMgr::GetActiveDgnModelP();
  ASSERT_NE(model, nullptr);
  const double uorPerMaster = model->GetModelInfo().GetUorPerMaster();
  TessarineSetup setup;
  setup.LeftMargin = 1;
  setup.RotationMatrix = Bentley::RotMatrix::FromAxisAndRotationAngle(2, 1.0);
  setup.PlaceState = 2;
  setup.FontMap.m_entries.resize(3);
  setup.FontMap.m_widthFactor = L"0.75";
  setup.SetDefaults();
  EXPECT_DOUBLE_EQ(setup.DoubleLineSpacing, 1 * uorPerMaster);
  EXPECT_DOUBLE_EQ(setup.LeftMargin, 3 * uorPerMaster);
  EXPECT_DOUBLE_EQ(setup.TopMargin, 3 * uorPerMaster);
  EXPECT_DOUBLE_EQ(setup.IndentWidth, 9 * uorPerMaster);
  EXPECT_DOUBLE_EQ(setup.TextHeightRatio, 0.69);
  EXPECT_TRUE(setup.RotationMatrix.IsIdentity());
  EXPECT_EQ(setup.PlaceState, 0);
  EXPECT_TRUE(setup.FontMap.m_entries.empty());
  EXPECT_EQ(setup.FontMap.m_widthFactor, L"0.75");
}

}  // namespace
