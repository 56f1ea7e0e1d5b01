/*
 * Holds a date as a count of days from 1899-12-30, with the time of day as the fraction, plus a
 * status of valid, invalid or null. Every constructor, whether it takes local Unix seconds, a
 * FILETIME or separate parts, ends in SetDateTime. SetDateTime validates the parts and builds the
 * number. Each getter and Format call Split again to turn the number back into calendar parts, so
 * an invalid or out-of-range value reads as -1 or as "Invalid DateTime".
 */
#include <ATLComTime.h>
#include <standin/Clock.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <cwchar>

namespace {

using namespace std::chrono;

constexpr double kSecondsPerDay = 86400.0;
constexpr std::int64_t kFileTimeTicksPerSecond = 10000000;
constexpr std::int64_t kFileTimeToUnixSeconds = 11644473600;  // 1601-01-01 to 1970-01-01
constexpr double kMinDate = -657434.0;                        // 100-01-01
constexpr double kMaxDate = 2958465.99999;                    // 9999-12-31 23:59:59

// Day zero of m_dt: 1.0 is 1899-12-31 and -1.0 is 1899-12-29.
const sys_days kEpoch = sys_days{year{1899} / December / 30};

}  // namespace

COleDateTime::COleDateTime(std::int64_t timeSrc) {
  SetFromLocalTime(timeSrc);
}

COleDateTime::COleDateTime(const FILETIME& fileTimeSrc) {
  const std::uint64_t ticks =
      (static_cast<std::uint64_t>(fileTimeSrc.dwHighDateTime) << 32) | fileTimeSrc.dwLowDateTime;
  // FILETIME counts 100 ns ticks since 1601. Dividing by 10^7 gives seconds, which drops any
  // fraction of a second, and subtracting the offset gives Unix seconds, which are then read as
  // local time.
  SetFromLocalTime(static_cast<std::int64_t>(ticks / kFileTimeTicksPerSecond) - kFileTimeToUnixSeconds);
}

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
  SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
}

COleDateTime COleDateTime::GetCurrentTime() {
  return COleDateTime(standin::PresentTime());
}

void COleDateTime::SetFromLocalTime(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm local{};
  // A time that localtime_r cannot represent leaves the object invalid with value 0.
  if (localtime_r(&time, &local) == nullptr) {
    m_dt = 0.0;
    m_status = invalid;
    return;
  }
  SetDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
              local.tm_sec);
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
  const year_month_day date{year{nYear}, month{static_cast<unsigned>(nMonth)},
                            day{static_cast<unsigned>(nDay)}};
  // date.ok() rejects days past the end of the month, for example 2023-02-30, and leap days in
  // non-leap years.
  const bool inRange = nYear >= 100 && nYear <= 9999 && nMonth >= 1 && nMonth <= 12 && nDay >= 1 &&
                       date.ok() && nHour >= 0 && nHour <= 23 && nMin >= 0 && nMin <= 59 && nSec >= 0 &&
                       nSec <= 59;
  if (!inRange) {
    m_dt = 0.0;
    m_status = invalid;
    return 1;
  }
  const double days = static_cast<double>((sys_days{date} - kEpoch).count());
  const double fraction = (nHour * 3600 + nMin * 60 + nSec) / kSecondsPerDay;
  // Before the epoch the fraction is subtracted, so the magnitude grows. For example, 1899-12-29
  // 06:00 gives days -1 and fraction 0.25, stored as -1.25.
  m_dt = days >= 0 ? days + fraction : days - fraction;
  m_status = valid;
  return 0;
}

bool COleDateTime::Split(Parts& parts) const {
  // The negated form also rejects NaN, which fails both comparisons.
  if (m_status != valid || !(m_dt >= kMinDate && m_dt <= kMaxDate)) return false;
  double days = std::trunc(m_dt);
  // The time is measured as the distance from the truncated day. Rounding to whole seconds can
  // reach 86400, for example 0.999999 days gives 86399.91 seconds, which rounds to 86400. That
  // case carries one day away from zero and resets the time to midnight.
  auto seconds = static_cast<long>(std::lround(std::fabs(m_dt - days) * kSecondsPerDay));
  if (seconds >= 86400) {
    seconds -= 86400;
    days += m_dt >= 0 ? 1 : -1;
  }
  const sys_days date = kEpoch + std::chrono::days{static_cast<long>(days)};
  const year_month_day ymd{date};
  parts.year = static_cast<int>(ymd.year());
  parts.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  parts.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  parts.hour = static_cast<int>(seconds / 3600);
  parts.minute = static_cast<int>(seconds / 60 % 60);
  parts.second = static_cast<int>(seconds % 60);
  // c_encoding numbers Sunday as 0, so dayOfWeek runs from 1 for Sunday to 7 for Saturday.
  parts.dayOfWeek = static_cast<int>(weekday{date}.c_encoding()) + 1;
  // 1-based: January 1 gives 1.
  parts.dayOfYear = static_cast<int>((date - sys_days{ymd.year() / January / 1}).count()) + 1;
  return true;
}

int COleDateTime::GetYear() const {
  Parts p{};
  // -1 for a null, invalid or out-of-range value; the other getters below follow the same pattern.
  return Split(p) ? p.year : -1;
}
int COleDateTime::GetMonth() const {
  Parts p{};
  return Split(p) ? p.month : -1;
}
int COleDateTime::GetDay() const {
  Parts p{};
  return Split(p) ? p.day : -1;
}
int COleDateTime::GetHour() const {
  Parts p{};
  return Split(p) ? p.hour : -1;
}
int COleDateTime::GetMinute() const {
  Parts p{};
  return Split(p) ? p.minute : -1;
}
int COleDateTime::GetSecond() const {
  Parts p{};
  return Split(p) ? p.second : -1;
}
int COleDateTime::GetDayOfWeek() const {
  Parts p{};
  return Split(p) ? p.dayOfWeek : -1;
}
int COleDateTime::GetDayOfYear() const {
  Parts p{};
  return Split(p) ? p.dayOfYear : -1;
}

std::wstring COleDateTime::Format() const {
  // A null value formats as empty text, while an invalid value formats as "Invalid DateTime".
  if (m_status == null) return L"";
  Parts p{};
  if (!Split(p)) return L"Invalid DateTime";
  // The epoch day counts as "no date", so a value of 0.0 prints only "12:00:00 AM", and midnight
  // on any other day prints the date alone.
  const bool hasDate = !(p.year == 1899 && p.month == 12 && p.day == 30);
  const bool hasTime = p.hour != 0 || p.minute != 0 || p.second != 0;
  wchar_t text[64];
  std::wstring result;
  if (hasDate) {
    std::swprintf(text, 64, L"%d/%d/%d", p.month, p.day, p.year);
    result = text;
  }
  if (hasTime || !hasDate) {
    // 12-hour clock: hour 0 shows as 12 AM and hour 12 as 12 PM.
    const int hour12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
    std::swprintf(text, 64, L"%d:%02d:%02d %ls", hour12, p.minute, p.second, p.hour < 12 ? L"AM" : L"PM");
    if (!result.empty()) result += L' ';
    result += text;
  }
  return result;
}

std::wstring COleDateTime::Format(const wchar_t* pFormat) const {
  if (m_status == null) return L"";
  Parts p{};
  if (!Split(p)) return L"Invalid DateTime";
  if (pFormat == nullptr || *pFormat == L'\0') return L"";
  std::tm parts{};
  parts.tm_year = p.year - 1900;
  parts.tm_mon = p.month - 1;
  parts.tm_mday = p.day;
  parts.tm_hour = p.hour;
  parts.tm_min = p.minute;
  parts.tm_sec = p.second;
  // tm numbers Sunday as 0 and January 1 as day 0, one below the Parts numbering.
  parts.tm_wday = p.dayOfWeek - 1;
  parts.tm_yday = p.dayOfYear - 1;
  std::wstring buffer(256, L'\0');
  for (;;) {
    const size_t written = std::wcsftime(buffer.data(), buffer.size(), pFormat, &parts);
    // wcsftime returns 0 both when the buffer is too small and when the output is legitimately
    // empty. The buffer therefore doubles from 256 up to a last try at 8192 characters, and if
    // that still gives 0 the result is empty.
    if (written > 0 || buffer.size() > 4096) {
      buffer.resize(written);
      return buffer;
    }
    buffer.resize(buffer.size() * 2);
  }
}
