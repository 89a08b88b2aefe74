// The scanners of typed answers.
#include <gtest/gtest.h>

#include "time/scan.h"

namespace tarvo {
namespace {

// whole0, min0 and sec0 are the current value before the scan; whole, min and sec are what must be
// left after it.
struct SexaScanCase {
  const char* text;
  int whole0, min0, sec0;
  int whole, min, sec;
  const char* why;
};

// The current sign survives only while the whole part is not typed: ":45" over -0:30 gives -0:45,
// but "5" over it gives 5:30. The result carries its sign on the first non-zero component, so "-0"
// over 5:20:30 becomes 0, -20, 30.
const SexaScanCase kSexaScanCases[] = {
    {"10", 5, 20, 30, 10, 20, 30, "only the whole part typed"},
    {"::", 5, 20, 30, 5, 20, 30, "nothing typed keeps everything"},
    {"-5", 5, 20, 30, -5, 20, 30, "the sign applies to the whole value"},
    {":30", 5, 20, 30, 5, 30, 30, "minutes only"},
    {"-0:30", 0, 0, 0, 0, -30, 0, "minus thirty minutes"},
    {"40:30", 0, 0, 0, 40, 30, 0, "whole and minutes, seconds kept"},
    {"1:2:3:4", 0, 0, 0, 1, 2, 4, "separators past the seconds start the seconds afresh"},
    {" 1 2", 0, 0, 0, 12, 0, 0, "blanks are ignored"},
    {"1h30m", 0, 0, 0, 1, 30, 0, "any separator works"},
    {"-0:0:0", 1, 2, 3, 0, 0, 0, "minus with nothing non-zero"},
    {"99999999999999", 0, 0, 0, 2147483647, 0, 0, "a run of digits saturates"},
    // The sign belongs to the value, wherever sexa_split_signed put it.
    {"-5", 0, -30, 0, -5, 30, 0, "-5 over -0:30 is -5:30, the minutes keeping their size"},
    {"5", 0, -30, 0, 5, 30, 0, "5 over -0:30 is 5:30: a whole part typed without a minus"},
    {"12", -5, 20, 30, 12, 20, 30, "the same where the sign sits on the whole part"},
    {":45", 0, -30, 0, 0, -45, 0, "minutes typed over -0:30 keep the value negative"},
    {"::10", 0, 0, -20, 0, 0, -10, "seconds typed over -0:00:20 likewise"},
    {":0", 0, -30, 0, 0, 0, 0, "nothing left non-zero has no sign"},
    {"-0", 5, 20, 30, 0, -20, 30, "-0 over 5:20:30 is minus twenty minutes and a half"},
};

TEST(ScanSexagesimal, KeepsComponentsNotTyped) {
  for (const SexaScanCase& c : kSexaScanCases) {
    // The scanner reads the current value from these variables and writes the result back into
    // them, so each case works on copies.
    int whole = c.whole0, min = c.min0, sec = c.sec0;
    scan_sexagesimal(c.text, whole, min, sec);
    EXPECT_EQ(whole, c.whole) << c.why;
    EXPECT_EQ(min, c.min) << c.why;
    EXPECT_EQ(sec, c.sec) << c.why;
  }
}

struct DateScanCase {
  const char* text;
  int month;
  double day;
  int year;
  const char* why;
};

// Each over the current date 1/1/1990.
const DateScanCase kDateScanCases[] = {
    {"2/29.75", 2, 29.75, 1990, "a fractional day, the year kept"},
    {"/15", 1, 15, 1990, "only the day"},
    {"3", 3, 1, 1990, "only the month"},
    {"5//", 5, 1, 1990, "empty fields keep their values"},
    {"12/31/90", 12, 31, 90, "the year as written"},
    {"3/15/-44", 3, 15, -44, "a year BC"},
    {"7-4-1776", 7, 4, 1776, "any separator"},
    {"//x", 1, 1, 1990, "a year without digits is not typed"},
};

TEST(ScanDate, KeepsComponentsNotTyped) {
  for (const DateScanCase& c : kDateScanCases) {
    // The current date is set anew for each case, since scan_date overwrites the parts that were
    // typed.
    int month = 1, year = 1990;
    double day = 1;
    scan_date(c.text, month, day, year);
    EXPECT_EQ(month, c.month) << c.why;
    // Exact comparison works because 29.75 has an exact binary form.
    EXPECT_EQ(day, c.day) << c.why;
    EXPECT_EQ(year, c.year) << c.why;
  }
}

struct DecimalYearCase {
  const char* text;
  bool decimal;
};

// What counts is whether the leading number could be a month. 3 could, so "3" is no decimal year;
// 13, -44 and 1.5 could not, so even "13/1/1990" is one. Hexadecimal and "inf" are refused
// although strtod would accept them.
const DecimalYearCase kDecimalYearCases[] = {
    {"1990.5", true}, {"12.25", true},  {"-44", true},  {"3/15/1990", false}, {"3", false},
    {"13/1/1990", true}, {"1.5", true}, {"", false},    {"0x1F", false},      {"inf", false},
    {"1.2.3", false},  {"--1.5", false},
};

TEST(IsDecimalYear, Cases) {
  for (const DecimalYearCase& c : kDecimalYearCases) EXPECT_EQ(is_decimal_year(c.text), c.decimal) << c.text;
}

// The parts not typed keep those of the current value.
TEST(ScanSexagesimalOver, TypedPartsReplaceOnlyThemselves) {
  // Here the current value and the result are single decimal numbers, so the text is applied to
  // the current value's whole, minutes and seconds.
  struct Case {
    const char* text;
    double current, want;
  };
  // 5.25 is 5:15:00, so ":30" makes it 5:30:00, or 5.5. In the third case the current value is
  // 5:20:30; "-0:30" replaces whole and minutes but keeps the 30 seconds, giving -0:30:30.
  const Case cases[] = {
      {":30", 5.25, 5.5},                     // minutes only
      {"7", 5.5, 7.5},                        // the whole part only
      {"-0:30", 5.0 + 20.5 / 60, -(0.5 + 30 / 3600.0)},  // a minus with a zero whole part
      {"", 12.75, 12.75},                     // nothing typed
  };
  // The tolerance allows for rounding in the conversion to components and back.
  for (const Case& c : cases)
    EXPECT_NEAR(scan_sexagesimal_over(c.text, c.current), c.want, 1e-12) << c.text;
}

}  // namespace
}  // namespace tarvo
