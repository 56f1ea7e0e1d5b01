#include "common/DoubleCompare.h"

#include <gtest/gtest.h>

namespace {

struct CompareCase {
  double a;
  double b;
  int equal, greater, greaterOrEqual, less, lessOrEqual;
};

// Values straddle the tolerance on both sides; the bounds themselves are strict.
const CompareCase kCases[] = {
    {1.0, 1.0, 1, 0, 1, 0, 1},
    {1.0, 1.0000005, 1, 0, 1, 0, 1},
    {1.0, 1.000002, 0, 0, 0, 1, 1},
    {1.0000005, 1.0, 1, 0, 1, 0, 1},
    {1.000002, 1.0, 0, 1, 1, 0, 0},
    {0.9999995, 1.0, 1, 0, 1, 0, 1},
    {-3.0, 2.0, 0, 0, 0, 1, 1},
    {0.0, -0.0, 1, 0, 1, 0, 1},
    // A difference of exactly the tolerance is neither within it nor beyond it.
    {1e-6, 0.0, 0, 0, 1, 0, 0},
    {0.0, 1e-6, 0, 0, 0, 0, 1},
};

TEST(DoubleCompare, AgreesWithTheToleranceTable) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
    EXPECT_EQ(DoubleEqual(c.a, c.b), c.equal);
    EXPECT_EQ(DoubleGreater(c.a, c.b), c.greater);
    EXPECT_EQ(DoubleGreaterOrEqual(c.a, c.b), c.greaterOrEqual);
    EXPECT_EQ(DoubleLess(c.a, c.b), c.less);
    EXPECT_EQ(DoubleLessOrEqual(c.a, c.b), c.lessOrEqual);
  }
}

}  // namespace
