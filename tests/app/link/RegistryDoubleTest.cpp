/*
 * Checks the text form doubles take in the registry. FormatRegistryDouble writes the shortest text
 * that ReadRegistryDouble turns back into the same value. Reading skips leading spaces, stops at
 * the first character that cannot be part of a number, and gives 0 when no number is found.
 * ReadRegistryScale falls back to its default unless the text gives a positive number, and
 * RoundRecoveredDegrees removes only the floating-point noise from an angle.
 */
#include "app/link/RegistryDouble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(RegistryDouble, ShortestTextThatReadsBackExactly) {
  const std::pair<double, const wchar_t*> cases[] = {
      {1.0, L"1"},
      {0.9, L"0.9"},
      {1234567.0, L"1234567"},
      {1234.5678, L"1234.5678"},
      {-30.0, L"-30"},
      {0.1 + 0.2, L"0.30000000000000004"},
      {1e-7, L"1e-07"},
      {1e21, L"1e+21"},
      {0.0, L"0"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(FormatRegistryDouble(value), text);
    // Each expected text must also read back to exactly the value it came from.
    EXPECT_EQ(ReadRegistryDouble(FormatRegistryDouble(value)), value);
  }
}

TEST(RegistryDouble, ReadsAsTheCRuntimeDoes) {
  EXPECT_EQ(ReadRegistryDouble(L"  2.5mm"), 2.5);
  EXPECT_EQ(ReadRegistryDouble(L"abc"), 0.0);
  EXPECT_EQ(ReadRegistryDouble(L""), 0.0);
  EXPECT_EQ(ReadRegistryScale(L"abc", 1.0), 1.0);
  EXPECT_EQ(ReadRegistryScale(L"0", 1.0), 1.0);
  // Zero, negative and NaN scales are all refused and give the default, like text that holds no
  // number.
  EXPECT_EQ(ReadRegistryScale(L"-0.5", 1.0), 1.0);
  EXPECT_EQ(ReadRegistryScale(L"nan", 1.0), 1.0);
  EXPECT_EQ(ReadRegistryScale(L"0.25", 1.0), 0.25);
}

TEST(RegistryDouble, RecoveredAnglesLoseOnlyTheirNoise) {
  // A value a few units in the last place from a whole degree snaps to it, while values with real
  // fractional digits, even tiny ones, pass through unchanged.
  EXPECT_EQ(RoundRecoveredDegrees(89.99999999999999), 90.0);
  EXPECT_EQ(RoundRecoveredDegrees(-179.99999999999997), -180.0);
  EXPECT_EQ(RoundRecoveredDegrees(12.3456789), 12.3456789);
  EXPECT_EQ(RoundRecoveredDegrees(0.000123456789), 0.000123456789);
}

}  // namespace
