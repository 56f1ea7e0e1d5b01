/*
 * Turns the core properties' modified date into seconds since 1970 UTC. ReadLastSaved follows the
 * first root relationship of type "core-properties" it meets, trims the spaces around the modified
 * element's text and passes it to ParseW3cDateTime. The parser checks the fixed layout character
 * by character and each field's range before converting.
 */
#include "excelsim/xlsx/CoreProperties.h"

#include <cctype>
#include <ctime>

#include "excelsim/xlsx/Xml.h"

namespace excelsim::xlsx {
namespace {

// Reads `count` digits at `at`; nothing when any is not a digit.
std::optional<int> Digits(const std::string& text, std::size_t at, std::size_t count) {
  // A text too short for the field gives nothing instead of reading past its end.
  if (at + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

bool Separator(const std::string& text, std::size_t at, char expected) {
  return at < text.size() && text[at] == expected;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // These are Gregorian leap years: 2000 has a 29 February and 1900 does not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<std::int64_t> ParseW3cDateTime(const std::string& text) {
  // Fields sit at fixed positions, as in 2015-04-07T18:27:48, so a one-digit month or a
  // three-digit year fails.
  const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  const auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second || !Separator(text, 4, '-') ||
      !Separator(text, 7, '-') || !Separator(text, 10, 'T') || !Separator(text, 13, ':') ||
      !Separator(text, 16, ':'))
    return std::nullopt;
  if (*month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month) || *hour > 23 ||
      *minute > 59 || *second > 59)
    return std::nullopt;
  std::size_t at = 19;
  // Fractions of a second are checked for digits and then dropped, and a dot with no digit after
  // it fails.
  if (Separator(text, at, '.')) {
    ++at;
    const std::size_t first = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    if (at == first) return std::nullopt;
  }
  int offsetMinutes = 0;
  if (Separator(text, at, 'Z')) {
    ++at;
  } else if (Separator(text, at, '+') || Separator(text, at, '-')) {
    const auto offsetHour = Digits(text, at + 1, 2), offsetMinute = Digits(text, at + 4, 2);
    if (!offsetHour || !offsetMinute || !Separator(text, at + 3, ':') || *offsetHour > 23 ||
        *offsetMinute > 59)
      return std::nullopt;
    // The offset's hours and minutes carry its sign, so -05:30 gives -330.
    offsetMinutes = (*offsetHour * 60 + *offsetMinute) * (text[at] == '-' ? -1 : 1);
    at += 6;
  } else {
    return std::nullopt;
  }
  // Anything after the zone makes the whole text fail.
  if (at != text.size()) return std::nullopt;
  std::tm parts{};
  parts.tm_year = *year - 1900;
  parts.tm_mon = *month - 1;
  parts.tm_mday = *day;
  parts.tm_hour = *hour;
  parts.tm_min = *minute;
  parts.tm_sec = *second;
  // timegm reads the fields as UTC, so the offset is taken off: 12:00:00+02:00 is 7200 seconds
  // earlier than 12:00:00Z.
  return static_cast<std::int64_t>(timegm(&parts)) - offsetMinutes * 60;
}

std::optional<std::int64_t> ReadLastSaved(const Package& package) {
  for (const auto& [id, rel] : package.Relationships("")) {
    if (rel.type != "core-properties") continue;
    XmlPart doc;
    // Only the first core-properties part is tried; if it can't be read or lacks a modified date,
    // no other part is looked at.
    if (!package.ReadXml(rel.target, doc)) return std::nullopt;
    const pugi::xml_node modified = Child(doc.first_child(), "modified");
    if (!modified) return std::nullopt;
    std::string text = modified.child_value();
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    return ParseW3cDateTime(text.substr(start));
  }
  return std::nullopt;
}

}  // namespace excelsim::xlsx
