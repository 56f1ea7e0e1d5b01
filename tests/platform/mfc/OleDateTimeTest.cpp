/*
 * Checks that COleDateTime turns calendar parts into its day count and back. Day 0.0 is midnight
 * at the start of 1899-12-30, and the fraction of a day is the time. It also checks that
 * out-of-range parts give an invalid value, that seconds are rounded, and that weekday, day of
 * year and Format give the expected results. Last, it checks that time_t and FILETIME values are
 * read as local time.
 */
#include <ATLComTime.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// One calendar moment and the day count it must equal, checked in both directions by the test
// below.
struct DateCase {
  int year, month, day, hour, minute, second;
  double dt;
};

// Day 1.5 is noon on 1899-12-31 and 2.0 is 1900-01-01. For -1.25 the whole part picks 1899-12-29,
// and the quarter day still counts forward from that day's midnight, which gives 06:00.
TEST(OleDateTimeTest, PartsAndDayCountAgree) {
  const DateCase cases[] = {
      {1899, 12, 30, 0, 0, 0, 0.0},       {1899, 12, 31, 12, 0, 0, 1.5},     {1899, 12, 29, 6, 0, 0, -1.25},
      {1900, 1, 1, 0, 0, 0, 2.0},         {2024, 2, 29, 18, 0, 0, 45351.75}, {100, 1, 1, 0, 0, 0, -657434.0},
      {9999, 12, 31, 0, 0, 0, 2958465.0},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(c.dt);
    COleDateTime built(c.year, c.month, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(built.GetStatus(), COleDateTime::valid);
    EXPECT_DOUBLE_EQ(built.m_dt, c.dt);
    COleDateTime read(c.dt);
    EXPECT_EQ(read.GetYear(), c.year);
    EXPECT_EQ(read.GetMonth(), c.month);
    EXPECT_EQ(read.GetDay(), c.day);
    EXPECT_EQ(read.GetHour(), c.hour);
    EXPECT_EQ(read.GetMinute(), c.minute);
    EXPECT_EQ(read.GetSecond(), c.second);
  }
}

// Each row breaks one rule: a year below 100 or above 9999, 29 February in the non-leap year 2023,
// month 13, hour 24 or minute 60.
TEST(OleDateTimeTest, OutOfRangePartsMakeAnInvalidValue) {
  const int cases[][6] = {{99, 1, 1, 0, 0, 0},    {10000, 1, 1, 0, 0, 0}, {2023, 2, 29, 0, 0, 0},
                          {2024, 13, 1, 0, 0, 0}, {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0}};
  for (const auto& c : cases) {
    COleDateTime value;
    // SetDateTime returns 1 when it refuses the parts, and an invalid value then reads back -1 for
    // its year.
    EXPECT_EQ(value.SetDateTime(c[0], c[1], c[2], c[3], c[4], c[5]), 1);
    EXPECT_EQ(value.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(value.GetYear(), -1);
  }
}

TEST(OleDateTimeTest, TimeSecondsRoundToTheNearestSecondAcrossMidnight) {
  // Day 1.0 is 1899-12-31, so this is 0.4 s before it. Rounding to the nearest second carries the
  // time over midnight to 00:00:00 on the 31st.
  COleDateTime almostNextDay(1.0 - 0.4 / 86400.0);
  EXPECT_EQ(almostNextDay.GetDay(), 31);
  EXPECT_EQ(almostNextDay.GetHour(), 0);
  EXPECT_EQ(almostNextDay.GetSecond(), 0);
}

TEST(OleDateTimeTest, WeekdayAndDayOfYear) {
  COleDateTime leapDay(2024, 2, 29, 0, 0, 0);
  // Days of the week count from 1 for Sunday, and the 31 days of January plus 29 make the leap day
  // day 60 of the year.
  EXPECT_EQ(leapDay.GetDayOfWeek(), 5);  // a Thursday
  EXPECT_EQ(leapDay.GetDayOfYear(), 60);
}

TEST(OleDateTimeTest, FormatGivesTheUsualTextsAndTheStatusTexts) {
  EXPECT_EQ(COleDateTime(2024, 2, 29, 18, 5, 9).Format(), L"2/29/2024 6:05:09 PM");
  // A value with no time of day prints only the date, and a value on day 0 prints only the time.
  EXPECT_EQ(COleDateTime(2024, 2, 29, 0, 0, 0).Format(), L"2/29/2024");
  EXPECT_EQ(COleDateTime(0.5).Format(), L"12:00:00 PM");
  EXPECT_EQ(COleDateTime(0.0).Format(), L"12:00:00 AM");
  EXPECT_EQ(COleDateTime(2024, 7, 1, 0, 30, 0).Format(L"%Y-%m-%d %H:%M"), L"2024-07-01 00:30");
  COleDateTime broken;
  broken.SetStatus(COleDateTime::invalid);
  EXPECT_EQ(broken.Format(), L"Invalid DateTime");
  COleDateTime empty;
  empty.SetStatus(COleDateTime::null);
  EXPECT_EQ(empty.Format(), L"");
}

TEST(OleDateTimeTest, TimeTAndFileTimeAreTakenInLocalTime) {
  // With TZ set to UTC, local time is UTC. So 86400 + 3600 seconds after 1970 is day 25569
  // (1970-01-01) plus one day and one hour.
  setenv("TZ", "UTC", 1);
  tzset();
  COleDateTime fromTime(static_cast<std::int64_t>(86400 + 3600));
  EXPECT_DOUBLE_EQ(fromTime.m_dt, 25569.0 + 1.0 + 1.0 / 24.0);
  // 1970-01-02 01:00 UTC as ticks of 100 ns since 1601.
  const std::uint64_t ticks = (11644473600ull + 86400 + 3600) * 10000000ull;
  // 11644473600 is the number of seconds from 1601 to 1970. The tick count is split into the low
  // and high 32-bit halves of a FILETIME.
  const FILETIME fileTime{static_cast<DWORD>(ticks & 0xFFFFFFFF), static_cast<DWORD>(ticks >> 32)};
  EXPECT_DOUBLE_EQ(COleDateTime(fileTime).m_dt, fromTime.m_dt);
}

}  // namespace
