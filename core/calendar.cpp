/*
 * Converts dates to and from their text form, checks that a date exists, reads today's local date
 * and turns a date into its decimal year. Month lengths all come from DaysInMonth and its
 * leap-year rule, so ParseDate, IsValidDate and DecimalYear agree on which days exist.
 */
#include "core/calendar.h"

#include "core/diagnostic.h"
#include "core/text.h"

#include <cstdio>
#include <ctime>

namespace rsbn {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInYear(int year) { return IsLeapYear(year) ? 366 : 365; }

int DaysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(CalendarDate date) {
  // The month is not checked on its own: a month outside 1 to 12 gives DaysInMonth 0, so any day
  // fails.
  return date.Year >= 1 && date.Year <= 9999 && date.Day >= 1 &&
         date.Day <= DaysInMonth(date.Year, date.Month);
}

CalendarDate ParseDate(std::string_view text) {
  // The lambda is typed to return a CalendarDate only so the checks can write return fail(); it
  // always throws.
  auto fail = [&]() -> CalendarDate {
    throw ParseError(
        Arg(Translate("core", "%1 is not a date of the form YYYY-MM-DD"), {QuoteInput(text)}));
  };
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return fail();
  auto number = [&](std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      // A non-digit throws here through fail, so a partly read number is never returned.
      if (text[i] < '0' || text[i] > '9') fail();
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  const CalendarDate date{number(0, 4), number(5, 2), number(8, 2)};
  if (!IsValidDate(date)) return fail();
  return date;
}

std::string DateText(CalendarDate date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.Year, date.Month, date.Day);
  return text;
}

CalendarDate Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

double DecimalYear(CalendarDate date) {
  int dayOfYear = date.Day;
  for (int m = 1; m < date.Month; ++m) dayOfYear += DaysInMonth(date.Year, m);
  return date.Year + static_cast<double>(dayOfYear - 1) / DaysInYear(date.Year);
}

}  // namespace rsbn
