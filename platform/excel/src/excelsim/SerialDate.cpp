/*
 * Converts a whole Excel serial day into year, month, day and weekday. Both date systems work
 * through day counts relative to 1970-01-01, and the 1900 system's day 0 and fictional day 60 are
 * special cases.
 */
#include "excelsim/SerialDate.h"

namespace excelsim::detail {

namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian calendar), and back.
long long DaysFromCivil(int y, int m, int d) {
  // Years start in March so the leap day falls last. In this count 1970-01-01 comes to 719468
  // days, which the last line subtracts to make it day 0.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

DateParts CivilFromDays(long long z) {
  z += 719468;
  // Eras are 400 years of 146097 days; the adjustment makes division floor for negative counts.
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  DateParts parts;
  parts.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  parts.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  parts.year = static_cast<int>(yoe + era * 400 + (parts.month <= 2));
  return parts;
}

}  // namespace

DateParts SerialToDate(long long serial, bool date1904) {
  if (date1904) {
    long long days = DaysFromCivil(1904, 1, 1) + serial;
    DateParts parts = CivilFromDays(days);
    parts.weekday = static_cast<int>(((days + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
    return parts;
  }
  DateParts parts;
  if (serial == 0) {
    // Fields are year, month, day and weekday; 6 is Saturday and 3 is Wednesday.
    parts = {1900, 1, 0, 6};
  } else if (serial == 60) {
    parts = {1900, 2, 29, 3};
  } else {
    // Serials above 60 step back one to skip the fictional day: 61 is 1899-12-31 plus 60 days,
    // which is 1900-03-01.
    long long days = DaysFromCivil(1899, 12, 31) + serial - (serial > 60 ? 1 : 0);
    parts = CivilFromDays(days);
  }
  // Excel counts weekdays as if 1900-02-29 existed: day 1 is a Sunday.
  parts.weekday = static_cast<int>(((serial + 6) % 7 + 7) % 7);
  return parts;
}

}  // namespace excelsim::detail
