/*
 * Checks the unit calls against the model that the test session gives each test. The cases cover
 * the default two-dimensional model in metres with millimetre sub-units, a model switched to feet
 * and inches, conversions from the standard foot, strict parsing of decimal text, and rotation and
 * scale matrices. The conversion calls given nullptr follow whatever the model's info was set to
 * in that test.
 */
#include <cmath>

#include "MstnTestSession.h"

using UnitsTest = MstnTest;

TEST_F(UnitsTest, DefaultModelIsTwoDimensionalInMetresAndMillimetres) {
  EXPECT_FALSE(Model().Is3d());
  EXPECT_FALSE(mdlModelRef_is3D(nullptr));
  // Metres over millimetres gives 1000 sub-units per master unit, while there are 10000 units of
  // resolution per master unit.
  EXPECT_EQ(1000.0, mdlModelRef_getSubPerMaster(nullptr));
  EXPECT_EQ(10000.0, mdlModelRef_getUorPerMaster(nullptr));
  UnitDefinition master;
  ASSERT_EQ(SUCCESS, mdlModelRef_getMasterUnit(nullptr, &master));
  EXPECT_EQ(UnitDefinition::GetStandardUnit(StandardUnit::MetricMeters), master);
  double uors = 0;
  ASSERT_EQ(SUCCESS, mdlCnv_masterUnitsToUors(&uors, 3, nullptr));
  // 3 master units times 10000 units of resolution per master unit gives 30000.
  EXPECT_EQ(30000.0, uors);
}

TEST_F(UnitsTest, UnitsFollowTheModel) {
  ModelInfo& info = Model().GetModelInfoR();
  info.SetMasterUnit(UnitDefinition::GetStandardUnit(StandardUnit::EnglishFeet));
  info.SetSubUnit(UnitDefinition::GetStandardUnit(StandardUnit::EnglishInches));
  info.SetUorPerMaster(12000);
  // 12 comes from the feet and inches units, not from the 12000 units of resolution per foot.
  EXPECT_EQ(12.0, mdlModelRef_getSubPerMaster(ISessionMgr::GetActiveDgnModelRefP()));
  double uors = 0;
  ASSERT_EQ(SUCCESS, mdlCnv_masterUnitsToUors(&uors, 0.125, nullptr));
  // 0.125 ft times 12000 units of resolution per foot gives 1500.
  EXPECT_EQ(1500.0, uors);
  double master = 0;
  ASSERT_EQ(SUCCESS, mdlCnv_uorsToMasterUnits(&master, 6000, nullptr));
  // The reverse conversion divides: 6000 / 12000 gives 0.5.
  EXPECT_EQ(0.5, master);
}

TEST_F(UnitsTest, DistancesConvertFromTheStandardFoot) {
  struct Case {
    StandardUnit to;
    double feet;
    double expected;
  };
  for (Case c :
       {Case{StandardUnit::EnglishFeet, 1.5, 1.5}, Case{StandardUnit::EnglishInches, 1.5, 18.0},
        Case{StandardUnit::MetricMeters, 1.0, 0.3048}, Case{StandardUnit::MetricMillimeters, 2.0, 609.6}}) {
    UnitDefinition target = UnitDefinition::GetStandardUnit(c.to);
    double out = 0;
    // Inputs are in feet, so 2 ft times 0.3048 is 0.6096 m, or 609.6 mm.
    ASSERT_EQ(SUCCESS, mdlUnits_convertDistanceFromStandard(&out, c.feet, 1100, &target));
    EXPECT_NEAR(c.expected, out, 1e-12) << static_cast<int>(c.to);
  }
  // A default-constructed UnitDefinition serves as an invalid target.
  UnitDefinition invalid;
  UnitDefinition feet = UnitDefinition::GetStandardUnit(StandardUnit::EnglishFeet);
  double out = 7;
  EXPECT_NE(SUCCESS, mdlUnits_convertDistance(&out, 1, &feet, &invalid));
  EXPECT_NE(SUCCESS, mdlUnits_convertDistanceFromStandard(&out, 1, 4242, &feet));
  // Neither failed conversion writes its output, so the preset 7 survives.
  EXPECT_EQ(7.0, out);
}

TEST_F(UnitsTest, StringToValueReadsOnlyWholeDecimalNumbers) {
  struct Case {
    const wchar_t* text;
    StatusInt status;
    double value;
  };
  // Surrounding spaces, a lone leading sign, a missing digit on one side of the point, and
  // exponents are accepted. Partial parses, commas, inner spaces, doubled signs, overflow and hex
  // are refused.
  const Case cases[] = {
      {L"2", SUCCESS, 2},   {L"  -2.5 ", SUCCESS, -2.5}, {L"+.5", SUCCESS, 0.5},
      {L"5.", SUCCESS, 5},  {L"1e3", SUCCESS, 1000},     {L"1.5E-2", SUCCESS, 0.015},
      {L"", ERROR, 0},      {L"   ", ERROR, 0},          {L".", ERROR, 0},
      {L"-", ERROR, 0},     {L"1e", ERROR, 0},           {L"1e+", ERROR, 0},
      {L"12abc", ERROR, 0}, {L"1,5", ERROR, 0},          {L"1 2", ERROR, 0},
      {L"--1", ERROR, 0},   {L"1e999", ERROR, 0},        {L"0x10", ERROR, 0},
  };
  for (Case const& c : cases) {
    // The preset 99 shows that every refused text still writes 0 to the output.
    double value = 99;
    EXPECT_EQ(c.status, mdlString_toValue(&value, c.text)) << c.text;
    EXPECT_EQ(c.value, value) << c.text;
  }
  double value = 99;
  EXPECT_EQ(ERROR, mdlString_toValue(&value, nullptr));
  EXPECT_EQ(0.0, value);
}

TEST_F(UnitsTest, RotationAndScaleMatrices) {
  RotMatrix quarter;
  mdlRMatrix_fromAngle(&quarter, fc_piover2);
  DPoint3d p = DPoint3d::From(1, 0, 0);
  // A quarter turn takes the x axis onto the y axis.
  quarter.Multiply(p);
  EXPECT_NEAR(0, p.x, 1e-15);
  EXPECT_NEAR(1, p.y, 1e-15);
  EXPECT_NEAR(fc_piover2, mdlRMatrix_toAngle(&quarter), 1e-15);

  // The scale acts before the rotation: a point (1, 1) scaled by (2, 3) and turned a quarter.
  Transform placement = Transform::From(quarter, DPoint3d::From(10, 20));
  // (1, 1) scales to (2, 3), turns to (-3, 2), then shifts by (10, 20) to reach (7, 22).
  mdlTMatrix_scale(&placement, &placement, 2, 3, 1);
  DPoint3d q = DPoint3d::From(1, 1, 0);
  placement.Multiply(q);
  EXPECT_NEAR(10 - 3, q.x, 1e-12);
  EXPECT_NEAR(20 + 2, q.y, 1e-12);
}
