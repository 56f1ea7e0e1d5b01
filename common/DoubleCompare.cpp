/*
 * Compares doubles within an absolute 1e-6 band. For example, DoubleEqual(1.0, 1.0000005) is 1,
 * and DoubleGreaterOrEqual still holds when a lies less than 1e-6 below b.
 */
#include "common/DoubleCompare.h"

#include <cmath>

namespace {
constexpr double kTolerance = 1e-6;
}

int DoubleEqual(double a, double b) { return std::fabs(a - b) < kTolerance ? 1 : 0; }
int DoubleGreater(double a, double b) { return a - b > kTolerance ? 1 : 0; }
int DoubleGreaterOrEqual(double a, double b) { return a - b > -kTolerance ? 1 : 0; }
int DoubleLess(double a, double b) { return b - a > kTolerance ? 1 : 0; }
int DoubleLessOrEqual(double a, double b) { return b - a > -kTolerance ? 1 : 0; }
