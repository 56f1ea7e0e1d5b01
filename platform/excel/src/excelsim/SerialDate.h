#pragma once
// Excel's serial dates: days since the epoch of the workbook's date system, the time of day as
// the fraction.

namespace excelsim::detail {

struct DateParts {
  int year = 1900;
  int month = 1;
  int day = 0;
  int weekday = 0;  // 0 Sunday
};

// The calendar date of a whole serial day number. In the 1900 system day 60 is the 29 February
// 1900 that Excel keeps for compatibility with its predecessors, and day 0 is "1900-01-00".
DateParts SerialToDate(long long serial, bool date1904);

}  // namespace excelsim::detail
