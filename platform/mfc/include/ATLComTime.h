#pragma once
// The date-time value of the class library: a day count since midnight of 30 December 1899
// (the fraction is the time of day; before that date the fraction still counts forward from
// midnight, so -1.25 is 29 December 1899, 06:00) and a status.

#include <windef.h>

#include <cstdint>
#include <string>

typedef double DATE;

class COleDateTime {
 public:
  enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

  COleDateTime() = default;
  COleDateTime(DATE dtSrc) : m_dt(dtSrc) {}  // NOLINT: the library converts implicitly
  // A time_t, taken in the local time zone as the library does.
  explicit COleDateTime(std::int64_t timeSrc);
  // A FILETIME (UTC), taken in the local time zone.
  explicit COleDateTime(const FILETIME& fileTimeSrc);
  COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);

  static COleDateTime GetCurrentTime();

  DateTimeStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeStatus status) { m_status = status; }
  // Returns 0 and sets the value, or 1 with the status invalid when a part is out of range
  // (years 100 to 9999).
  int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
  int SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }

  // Parts of a valid value, rounded to the nearest second; -1 when the value is not valid.
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 Sunday to 7 Saturday
  int GetDayOfYear() const;  // 1 for 1 January

  // With no format: the date as M/D/YYYY and the time as h:mm:ss AM or PM, the date left out
  // when it is 30 December 1899 and otherwise the time when it is midnight, as the automation
  // runtime writes dates. With a format: the
  // strftime-style codes of the C library. An invalid value gives "Invalid DateTime", a null one
  // an empty text.
  std::wstring Format() const;
  std::wstring Format(const wchar_t* pFormat) const;

  // Comparisons go through the day count, as the library's do.
  operator DATE() const { return m_dt; }  // NOLINT: the library converts implicitly

  DATE m_dt = 0.0;
  DateTimeStatus m_status = valid;

 private:
  struct Parts {
    int year, month, day, hour, minute, second, dayOfWeek, dayOfYear;
  };
  bool Split(Parts& parts) const;
  void SetFromLocalTime(std::int64_t seconds);
};
