/*
 * Checks the small helpers the drawing code relies on: degree and radian conversion, direction
 * angles and polar points, near-equality, parsing of absolute cell references and ranges, and the
 * shell folder lookup. Each test runs a table of cases and checks both the return value and any
 * output arguments.
 */
#include "app/model/drawing/Geometry.h"
#include "app/model/table/CellReference.h"
#include "app/session/SpecialFolder.h"
#include "support/FreshSimHome.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <cmath>
#include <filesystem>

namespace {

using Bentley::DPoint3d;

TEST(Angles, UseTheFixedPiLiterals) {
  EXPECT_DOUBLE_EQ(RadToDeg(3.1415926535897922), 180.0);
  EXPECT_DOUBLE_EQ(DegToRad(90.0), 3.1415926535897922 / 2);
  EXPECT_DOUBLE_EQ(RadToDeg(DegToRad(-30.0)), -30.0);
}

// Any finite angle turns into a finite one within a turn, its sign kept; the degrees beyond a turn
// of the largest ones are their exact remainders modulo 360.
TEST(Angles, AnyFiniteAngleConvertsWithinOneTurn) {
  const double pi = 3.1415926535897922;
  const struct {
    double degrees;
    double withinATurn;
  } cases[] = {
      {390, 30},
      {-390, -30},
      {720, 0},
      {6e307, 272},
      {1e308, 296},
      {-1e308, -296},
      {1.7976931348623157e308, 128},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    const double radians = DegToRad(c.degrees);
    ASSERT_TRUE(std::isfinite(radians));
    // Expected radians come from the remainder in degrees. For example, 390 reduces to 30, so
    // DegToRad(390) must equal exactly 30·pi/180.
    EXPECT_DOUBLE_EQ(radians, c.withinATurn * pi / 180.0);
  }
}

TEST(Geometry, DirectionAngleLiesInAFullTurn) {
  const DPoint3d origin = DPoint3d::From(1, 1);
  struct Case {
    DPoint3d to;
    double angle;
  };
  // Angles lie in [0, 2pi). Straight down gives 2pi − pi/2 rather than −pi/2. A point that differs
  // only in z, or only by 5e-7 in x and y, counts as angle 0.
  const Case cases[] = {
      {DPoint3d::From(2, 1), 0.0},
      {DPoint3d::From(1, 2), 3.1415926535897922 / 2},
      {DPoint3d::From(0, 1), std::atan2(0.0, -1.0)},
      {DPoint3d::From(1, 0), 6.2831853071795845 - 3.1415926535897922 / 2},
      {DPoint3d::From(1, 1, 5), 0.0},
      {DPoint3d::From(1 + 5e-7, 1 - 5e-7), 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y);
    EXPECT_DOUBLE_EQ(DirectionAngle(origin, c.to), c.angle);
  }
}

TEST(Geometry, PolarPointAndDistance) {
  DPoint3d out;
  // Going pi/2 a distance of 3 from (1,2,7) moves only y, giving (1,5,7). x is compared with a
  // tolerance because the cosine of pi/2 is not exactly zero.
  PolarPoint(DPoint3d::From(1, 2, 7), 3.1415926535897922 / 2, 3.0, out);
  EXPECT_NEAR(out.x, 1.0, 1e-12);
  EXPECT_DOUBLE_EQ(out.y, 5.0);
  EXPECT_DOUBLE_EQ(out.z, 7.0);
  EXPECT_DOUBLE_EQ(PointDistance(DPoint3d::From(0, 0, 0), DPoint3d::From(2, 3, 6)), 7.0);
  double a = 1;
  double b = 2;
  SwapDoubles(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
}

TEST(Geometry, NearEqualIncludesItsTolerance) {
  // A difference of exactly 1e-12 still counts as equal, but 1e-11 does not, so the tolerance is
  // inclusive and below 1e-11.
  EXPECT_EQ(IsNearEqual(1.0, 1.0), 1);
  EXPECT_EQ(IsNearEqual(0.0, 1e-12), 1);
  EXPECT_EQ(IsNearEqual(0.0, 1e-11), 0);
  EXPECT_EQ(IsNearEqual(1.0, 1.0 + 1e-9), 0);
}

struct CellRefCase {
  const wchar_t* text;
  int result;
  int row, column;
};

TEST(CellReference, AbsoluteCellReferences) {
  // Columns read as base 26 with A as 1: AB = 28, ABC = 731, XFD = 16384. XFE fails, as do four
  // letters, lowercase, a missing dollar sign and a digit column. A range yields its first cell.
  // Failures leave the −9 outputs untouched.
  const CellRefCase cases[] = {
      {L"$B$3", 1, 3, 2},      {L"$AB$12", 1, 12, 28},  {L"$XFD$1048576", 1, 1048576, 16384},
      {L"$ABC$1", 1, 1, 731},  {L"$B$3:$C$4", 1, 3, 2}, {L"$XFE$1", 0, -9, -9},
      {L"$ABCD$1", 0, -9, -9}, {L"B3", 0, -9, -9},      {L"$b$3", 0, -9, -9},
      {L"$B3", 0, -9, -9},     {L"$B$", 0, -9, -9},     {L"$1$3", 0, -9, -9},
      {L"", 0, -9, -9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::wstring(c.text).size() << " chars, case " << (&c - cases));
    std::int32_t row = -9;
    std::int32_t column = -9;
    EXPECT_EQ(ParseAbsoluteCellRef(c.text, row, column), c.result);
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(column, c.column);
  }
  std::int32_t row = 0;
  std::int32_t column = 0;
  EXPECT_EQ(ParseAbsoluteCellRef(nullptr, row, column), 0);
}

TEST(CellReference, FirstCellOfARange) {
  // Only a colon range is accepted, and a sheet prefix before `!` is skipped. A lone cell,
  // relative references, empty text or a four-letter column all return 0.
  const CellRefCase cases[] = {
      {L"$C$5:$D$9", 1, 5, 3},
      {L"$AA$10:$AB$11", 1, 10, 27},
      {L"$ABC$7:$ABD$8", 1, 7, 731},
      {L"Sheet1!$C$5:$D$9", 1, 5, 3},
      {L"$C$5", 0, -9, -9},
      {L"C5:D9", 0, -9, -9},
      {L"", 0, -9, -9},
      {L"$ABCD$5:$E$6", 0, -9, -9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    std::int32_t row = -9;
    std::int32_t column = -9;
    EXPECT_EQ(ParseRangeFirstCell(c.text, row, column), c.result);
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(column, c.column);
  }
}

TEST(SpecialFolder, GivesTheShellPathWithATrailingBackslash) {
  tessarine::test::SimHome();
  std::wstring path = L"unchanged";
  ASSERT_EQ(GetSpecialFolderPath(path, CSIDL_PERSONAL), 1);
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.back(), L'\\');
  EXPECT_EQ(path.find(L"\\\\"), std::wstring::npos);

  std::wstring untouched = L"unchanged";
  // An unknown folder id returns 0 and leaves the string as it was.
  EXPECT_EQ(GetSpecialFolderPath(untouched, 0x7F), 0);
  EXPECT_EQ(untouched, L"unchanged");
}

}  // namespace
