/*
 * Checks the simulated clock. Sleep returns at once but moves the tick count by its length and is
 * recorded. AdvanceClock moves the count without counting as a sleep, and the present time in
 * seconds follows the same clock. Tests clear the recorded sleeps first or last, so one test's
 * record does not carry into another.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "standin/Clock.h"

namespace {

TEST(ClockTest, SleepMovesTheTickCountOnAtOnceAndIsRecorded) {
  standin::ClearSleeps();
  const DWORD start = GetTickCount();
  // A day's sleep: one taken for real would never let the test end.
  constexpr DWORD kDay = 24 * 3600 * 1000;
  Sleep(2000);
  Sleep(0);
  Sleep(kDay);
  // Unsigned DWORD subtraction keeps the difference right even if the count wraps.
  EXPECT_EQ(GetTickCount() - start, 2000u + kDay);
  EXPECT_EQ(standin::SleepsTaken(), (std::vector<DWORD>{2000, 0, kDay}));
  standin::ClearSleeps();
  EXPECT_TRUE(standin::SleepsTaken().empty());
}

TEST(ClockTest, TimePassingOutsideASleepMovesTheCountButIsNoSleep) {
  standin::ClearSleeps();
  const DWORD start = GetTickCount();
  EXPECT_EQ(GetTickCount(), start) << "the clock does not run by itself";
  standin::AdvanceClock(250);
  EXPECT_EQ(GetTickCount() - start, 250u);
  EXPECT_TRUE(standin::SleepsTaken().empty());
}

TEST(ClockTest, ThePresentMovesWithTheSimulatedClockOnly) {
  constexpr std::int64_t kNoon = 1700049600;  // 2023-11-15 12:00:00 UTC
  standin::SetPresentTime(kNoon);
  EXPECT_EQ(standin::PresentTime(), kNoon) << "the present does not run by itself";
  Sleep(2500);
  // The present moves in whole seconds only: 2500 ms moves it by 2. Adding 500 more makes 3000 ms,
  // hence 3.
  EXPECT_EQ(standin::PresentTime(), kNoon + 2);
  standin::AdvanceClock(500);
  EXPECT_EQ(standin::PresentTime(), kNoon + 3);
  standin::ClearSleeps();
}

}  // namespace
