// Calendar dates (proleptic Gregorian) and the decimal year of a date, the time scale of
// the magnetic model.
#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace rsbn {

// A day of the calendar: year, month 1 to 12, day 1 to the month's length.
struct CalendarDate {
  int Year = 0;
  int Month = 0;
  int Day = 0;

  auto operator<=>(const CalendarDate&) const = default;
};

bool IsLeapYear(int year);
// 365 or 366.
int DaysInYear(int year);
// 28 to 31; 0 for a month outside 1 to 12.
int DaysInMonth(int year, int month);
// Whether the day exists: month 1 to 12, day 1 to the month's length, year 1 to 9999.
bool IsValidDate(CalendarDate date);

// Reads "YYYY-MM-DD" (four, two and two digits) of a day that exists. Throws ParseError
// "'2025-02-30' is not a date of the form YYYY-MM-DD".
CalendarDate ParseDate(std::string_view text);
// "2025-01-01".
std::string DateText(CalendarDate date);

// Today in the local time zone of the machine.
CalendarDate Today();

// The decimal year of the start of the day, as the World Magnetic Model's software counts
// it: year + (day of the year - 1) / days in the year. 2025-01-01 is 2025.0, 2025-07-02 is
// 2025.4986 (day 183 of 365). For a valid date only.
double DecimalYear(CalendarDate date);

}  // namespace rsbn
