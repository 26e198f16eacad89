/*
 * Checks a fixed-layout HTTP date field by field at known columns, turns it into seconds with
 * timegm, adds eight hours and splits the result back into `out` with gmtime_r. Every field offset
 * is a constant into the 29-character text, so each helper reads only at positions the length
 * check has already made valid.
 */
#include "game/app/ServerDate.h"

#include <cstring>
#include <ctime>

namespace {

constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr time_t kEightHours = 28800;

// The index of the three-letter name found at `at`, or -1; compare with length 3 is clipped at the
// text's end, so a short tail just fails to match.
int indexOf(const char* const* names, int count, const std::string& text, size_t at) {
  for (int i = 0; i < count; ++i) {
    if (text.compare(at, 3, names[i]) == 0) return i;
  }
  return -1;
}

// The digits at [at, at + n) as a number; -1 when any is no digit.
int number(const std::string& text, size_t at, size_t n) {
  int value = 0;
  // Callers pass only ranges inside the 29-character text, so text[i] stays in bounds.
  for (size_t i = at; i < at + n; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// Gregorian rule: a year divisible by 400 is leap, one divisible by 100 only is not.
bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int month, int year) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // month is zero-based, as in tm_mon, so 1 is February.
  return month == 1 && isLeapYear(year) ? 29 : days[month];
}

}  // namespace

bool shiftedServerClock(const std::string* header, std::tm* out) {
  // "Www, DD Mon YYYY HH:MM:SS GMT": 29 characters with fixed separators.
  if (header == nullptr || header->size() != 29) return false;
  const std::string& t = *header;
  // The weekday must be a real name but is not checked against the date.
  if (indexOf(kWeekdays, 7, t, 0) < 0 || t.compare(3, 2, ", ") != 0 || t[7] != ' ' || t[11] != ' ' ||
      t[16] != ' ' || t[19] != ':' || t[22] != ':' || t.compare(25, 4, " GMT") != 0) {
    return false;
  }
  const int month = indexOf(kMonths, 12, t, 8);
  const int day = number(t, 5, 2), year = number(t, 12, 4);
  const int hour = number(t, 17, 2), minute = number(t, 20, 2), second = number(t, 23, 2);
  // An unknown month or a non-digit field (-1) fails the lower bounds; second may be 60 for a leap
  // second, and the day is checked against the month's length, so "31 Feb" is refused.
  if (month < 0 || day < 1 || year < 1970 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 60 || day > daysInMonth(month, year)) {
    return false;
  }
  std::tm utc{};
  utc.tm_year = year - 1900;
  utc.tm_mon = month;
  utc.tm_mday = day;
  utc.tm_hour = hour;
  utc.tm_min = minute;
  utc.tm_sec = second;
  // Example: 20:00:00 on the last day of a month becomes 04:00:00 on the 1st of the next, so the
  // shifted day of the month changes.
  const time_t shifted = timegm(&utc) + kEightHours;
  return gmtime_r(&shifted, out) != nullptr;
}

