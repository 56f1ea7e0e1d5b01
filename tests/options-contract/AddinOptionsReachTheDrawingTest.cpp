// What the add-in writes as an option set is what the MicroStation side reads when an import
// begins: the two deliverables share these registry values and nothing else.

#include "addin/options/CTableOptions.h"
#include "app/link/OptionsRegistry.h"
#include "app/model/drawing/Geometry.h"
#include "app/model/drawing/Levels.h"
#include "app/model/options/TessarineSetup.h"
#include "app/session/CurrentSetup.h"
#include "app/session/FunctionState.h"
#include "app/session/RegistryRoot.h"
#include "common/CRegistry.h"

#include <Mstn/ISessionMgr.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks that an option set saved by the add-in's CTableOptions comes back unchanged in the
// TessarineSetup that LoadOptions fills. The fixture resets the session, sets the registry root,
// points the current setup at its own m_setup and enters the create state. Each test then writes
// the registry switches, saves the option set and calls LoadOptions. The template test uses
// AutoLoadOptTemplate 1 with a template path and SaveToRegistry(TRUE); the global test uses
// AutoLoadOptTemplate 0 and SaveToRegistry(FALSE). ExpectSetupHolds then compares field by field.
constexpr wchar_t kBase[] = L"TessarineMS";

// Levels get different names, so two level fields swapped show up as a mismatch. The doubles are
// compared with EXPECT_EQ, so 1/3 and 1234.5678 must come back bit for bit; any rounding on the
// way through the registry fails the check.
CTableOptions TemplateOptions() {
  CTableOptions o;
  o.BorderLevel = L"Grid";
  o.MediumBorderLevel = L"Grid Medium";
  o.ThickBorderLevel = L"Grid Thick";
  o.BorderOnOneLevel = 0;
  o.TextLevel = L"Words";
  o.BoldTextLevel = L"Words Bold";
  o.ItalicTextLevel = L"Words Italic";
  o.TextOnOneLevel = 0;
  o.AutoShapeLevel = L"Shapes";
  o.PatternLevel = L"Hatch";
  o.LineClrOpt = 2;
  o.TextClrOpt = 0;
  o.UseFontOpt = 0;
  o.ImportBorder = 1;
  o.ImportShading = 1;
  o.ImportAutoShape = 1;
  o.ImportChart = 1;
  o.ThinColorIndex = 3;
  o.MediumColorIndex = 4;
  o.ThickColorIndex = 5;
  o.RegularColorIndex = 6;
  o.BoldColorIndex = 7;
  o.CellScaleOpt = 2;
  o.CellScaleIndex = 0;
  o.CellDrawingUnits = 1.0 / 3.0;
  o.CellExcelPoints = 72.0;
  o.FontScaleOpt = 1;
  o.FontScaleIndex = 4;
  o.FontDrawingUnits = 0.125;
  o.FontExcelPoints = 1234.5678;
  o.BorderThinWeight = -1;
  o.BorderMediumWeight = 5;
  o.BorderThickWeight = 9;
  o.DefaultTextWeight = 2;
  o.BoldLineWeight = -1;
  o.RotationDegree = -30.0;
  o.ColumnWidths = L"1,20|";
  o.RowHeights = L"2,14.5|";
  o.FontSizes = L"11,3|";
  return o;
}

class OptionsContract : public testing::Test {
 protected:
  // The session is reset before the registry root and the current setup are set, so each test
  // starts from a fresh session.
  void SetUp() override {
    Bentley::MstnPlatform::ISessionMgr::ResetSession();
    SetNorvoRegistryRoot();
    SetCurrentSetup(&m_setup);
    SetFunctionState(kFuncCreate);
  }
  // m_setup is destroyed with the fixture, so the current setup pointer is cleared before that.
  void TearDown() override { SetCurrentSetup(nullptr); }

  void ExpectSetupHolds(const CTableOptions& o) const {
    const TessarineSetup& s = m_setup;
    EXPECT_EQ(s.BorderLevel, o.BorderLevel);
    EXPECT_EQ(s.MediumBorderLevel, o.MediumBorderLevel);
    EXPECT_EQ(s.ThickBorderLevel, o.ThickBorderLevel);
    EXPECT_EQ(s.TextLevel, o.TextLevel);
    EXPECT_EQ(s.BoldTextLevel, o.BoldTextLevel);
    EXPECT_EQ(s.ItalicTextLevel, o.ItalicTextLevel);
    EXPECT_EQ(s.AutoShapeLevel, o.AutoShapeLevel);
    EXPECT_EQ(s.PatternLevel, o.PatternLevel);
    // This also checks that the level name was resolved to an id that maps back to the same name.
    EXPECT_EQ(GetLevelName(s.PatternLevelId), o.PatternLevel);
    EXPECT_EQ(s.BorderOnOneLevel, o.BorderOnOneLevel);
    EXPECT_EQ(s.TextOnOneLevel, o.TextOnOneLevel);
    EXPECT_EQ(s.LineClrOpt, o.LineClrOpt);
    EXPECT_EQ(s.TextClrOpt, o.TextClrOpt);
    EXPECT_EQ(s.UseFontOpt, o.UseFontOpt);
    // Both tests expect this one constant, whatever ImportObj was written raw beforehand, so the
    // four Import flags of the option set decide it.
    EXPECT_EQ(s.ImportObj, 0x59);
    EXPECT_EQ(s.ThinColorIndex, o.ThinColorIndex);
    EXPECT_EQ(s.MediumColorIndex, o.MediumColorIndex);
    EXPECT_EQ(s.ThickColorIndex, o.ThickColorIndex);
    EXPECT_EQ(s.RegularColorIndex, o.RegularColorIndex);
    EXPECT_EQ(s.BoldColorIndex, o.BoldColorIndex);
    EXPECT_EQ(s.CellScaleOpt, o.CellScaleOpt);
    EXPECT_EQ(s.CellScaleIndex, o.CellScaleIndex);
    EXPECT_EQ(s.CellDrawingUnits, o.CellDrawingUnits);
    EXPECT_EQ(s.CellExcelPoints, o.CellExcelPoints);
    EXPECT_EQ(s.FontScaleOpt, o.FontScaleOpt);
    EXPECT_EQ(s.FontScaleIndex, o.FontScaleIndex);
    EXPECT_EQ(s.FontDrawingUnits, o.FontDrawingUnits);
    EXPECT_EQ(s.FontExcelPoints, o.FontExcelPoints);
    EXPECT_EQ(s.BorderThinWeight, o.BorderThinWeight);
    EXPECT_EQ(s.BorderMediumWeight, o.BorderMediumWeight);
    EXPECT_EQ(s.BorderThickWeight, o.BorderThickWeight);
    EXPECT_EQ(s.DefaultTextWeight, o.DefaultTextWeight);
    EXPECT_EQ(s.BoldLineWeight, o.BoldLineWeight);
    // The setup holds a matrix, not degrees, so the angle is recovered from the first column. For
    // a turn of θ about z, m[0][0] is cos θ and m[1][0] is sin θ. For −30°, atan2(−0.5, 0.866)
    // gives −30°, and 90° gives atan2(1, 0).
    const auto& m = s.RotationMatrix.form3d;
    EXPECT_NEAR(RadToDeg(std::atan2(m[1][0], m[0][0])), o.RotationDegree, 1e-9);
    EXPECT_EQ(s.ColumnWidths, o.ColumnWidths);
    EXPECT_EQ(s.RowHeights, o.RowHeights);
    EXPECT_EQ(s.FontSizes, o.FontSizes);
  }

  // LoadOptions fills this through the pointer that SetUp installs.
  TessarineSetup m_setup;
};

TEST_F(OptionsContract, ATemplateWrittenUnderAutoOptionsIsReadWhenCreatingWithIt) {
  // The switch and the template path steer LoadOptions to the template branch. The 255 written
  // directly must not survive once the option set is saved over it.
  CRegistry::WriteInt(kBase, L"AutoLoadOptTemplate", 1);
  CRegistry::WriteString(kBase, L"TessarineOptFile", L"C:\\Templates\\site.opt");
  CRegistry::WriteInt(kBase, L"ImportObj", 255);
  const CTableOptions options = TemplateOptions();
  ASSERT_TRUE(options.SaveToRegistry(TRUE));
  LoadOptions();
  ExpectSetupHolds(options);
}

// Rotation and border level differ from the template test, so a value left over from that test
// would fail here.
TEST_F(OptionsContract, GlobalOptionsAreReadWhenCreatingWithoutATemplate) {
  CRegistry::WriteInt(kBase, L"AutoLoadOptTemplate", 0);
  CTableOptions options = TemplateOptions();
  options.RotationDegree = 90.0;
  options.BorderLevel = L"Global Grid";
  ASSERT_TRUE(options.SaveToRegistry(FALSE));
  LoadOptions();
  ExpectSetupHolds(options);
}

}  // namespace
