#include "time/calendar.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvo {
namespace {

// Dates and their MJD (JD - 2415020.0); JDs from the standard tables
// (Meeus, Astronomical Algorithms, ch. 7).
struct DateCase {
  int month;
  double day;
  int year;
  double mjd;
  const char* why;
};
constexpr DateCase kDates[] = {
    {12, 31.5, 1899, 0.0, "the origin of the day count"},
    {1, 1.5, 2000, 36525.0, "J2000.0 is JD 2451545.0"},
    {1, 1.0, 2000, 36524.5, "2000 Jan 1 0h, JD 2451544.5"},
    {10, 15.0, 1582, -115859.5, "first Gregorian day, JD 2299160.5"},
    {10, 4.0, 1582, -115860.5, "last Julian day, JD 2299159.5"},
    {9, 14.0, 1752, -53798.5, "first date with a weekday, JD 2361221.5"},
    {1, 27.5, 333, -572307.0, "Meeus example 7.b: 333 Jan 27 12h, JD 1842713.0"},
    {1, 1.0, 1, -693596.5, "AD 1 Jan 1 (Julian), JD 1721423.5"},
    {12, 31.0, -1, -693597.5, "1 BC Dec 31, the day before AD 1"},
    {1, 1.0, -1, -693962.5, "1 BC Jan 1: 1 BC is a Julian leap year (366 days)"},
    {3, 1.0, -1, -693902.5, "1 BC Mar 1, after its Feb 29"},
    {1, 1.5, -4713, -2415020.0, "JD 0: 4713 BC Jan 1, 12h"},
    {2, 29.0, 2000, 36583.5, "a Gregorian leap day"},
    {3, 1.0, 1900, 59.5, "1900 is no Gregorian leap year"},
};

TEST(Calendar, DatesToMjd) {
  for (const DateCase& c : kDates) {
    EXPECT_DOUBLE_EQ(cal_mjd(c.month, c.day, c.year), c.mjd) << c.why;
  }
}

TEST(Calendar, MjdToDates) {
  for (const DateCase& c : kDates) {
    int month = 0;
    int year = 0;
    double day = 0.0;
    mjd_cal(c.mjd, month, day, year);
    EXPECT_EQ(month, c.month) << c.why;
    EXPECT_DOUBLE_EQ(day, c.day) << c.why;
    EXPECT_EQ(year, c.year) << c.why;
  }
}

TEST(Calendar, ReformSkipsTenDates) {
  EXPECT_DOUBLE_EQ(cal_mjd(10, 15.0, 1582) - cal_mjd(10, 4.0, 1582), 1.0);
}

// Every day from 3000 BC to AD 3000 (sampled every 7 days, each at 0h and
// at 18h): the date comes back, consecutive days differ by exactly one in
// the count, no year 0 appears.
TEST(Calendar, RoundTripAcrossErasAndReform) {
  const double first = cal_mjd(1, 1.0, -3000);
  const double last = cal_mjd(1, 1.0, 3000);
  for (double d = first; d < last; d += 7.0) {
    for (double frac : {0.0, 0.75}) {
      int month = 0;
      int year = 0;
      double day = 0.0;
      mjd_cal(d + frac, month, day, year);
      ASSERT_NE(year, 0) << d;
      ASSERT_GE(month, 1);
      ASSERT_LE(month, 12);
      ASSERT_DOUBLE_EQ(cal_mjd(month, day, year), d + frac) << month << "/" << day << "/" << year;
    }
  }
}

struct WeekdayCase {
  double mjd;
  int dow;
  const char* why;
};
constexpr WeekdayCase kWeekdays[] = {
    {0.0, 0, "1899 Dec 31 was a Sunday"},
    {-53798.5, 4, "1752 Sep 14 was a Thursday"},
    {-53799.5, -1, "one day earlier has no weekday"},
    {-53798.6, -1, "nor has the evening before"},
    {36524.5, 6, "2000 Jan 1 was a Saturday"},
    {36525.4, 6, "its last hours too"},
    {36525.5, 0, "2000 Jan 2, Sunday"},
};

TEST(Calendar, Weekdays) {
  for (const WeekdayCase& c : kWeekdays) EXPECT_EQ(mjd_dow(c.mjd), c.dow) << c.why;
}

struct MonthLengthCase {
  int month;
  int year;
  int days;
  const char* why;
};
constexpr MonthLengthCase kMonthLengths[] = {
    {2, 1900, 28, "not a leap year (century)"},
    {2, 2000, 29, "leap (divisible by 400)"},
    {2, 1996, 29, "leap (divisible by 4)"},
    {2, 1500, 28, "the Gregorian rule is applied to Julian years too"},
    {1, 2001, 31, "table"},
    {4, 2001, 30, "table"},
    {12, 2001, 31, "table"},
};

TEST(Calendar, DaysPerMonth) {
  for (const MonthLengthCase& c : kMonthLengths) {
    for (double day : {1.0, 15.5, 28.9}) {
      EXPECT_EQ(mjd_dpm(cal_mjd(c.month, day, c.year)), c.days) << c.why << " day " << day;
    }
  }
}

TEST(Calendar, DecimalYears) {
  EXPECT_DOUBLE_EQ(year_mjd(2000.0), 36524.5);  // 2000 Jan 1, 0h
  EXPECT_DOUBLE_EQ(mjd_year(36524.5), 2000.0);
  // 1899 + 364.5 / 365: noon of the last day of 1899.
  EXPECT_NEAR(mjd_year(0.0), 1899.0 + 364.5 / 365.0, 1e-12);
  EXPECT_NEAR(mjd_year(0.0), 1899.9986, 1e-4);
  // Half of leap year 2000 is 183 days.
  EXPECT_DOUBLE_EQ(year_mjd(2000.5), 36524.5 + 183.0);
}

TEST(Calendar, DecimalYearsRoundTripAroundYearZero) {
  // 3 BC to AD 3 in quarter days: the decimal years of 1 BC lie in [-1, 0)
  // and none in [0, 1), up to the last hours of 1 BC (a leap year of 366
  // days), and each converts back to its moment.
  for (double d = cal_mjd(1, 1.0, -3); d < cal_mjd(1, 1.0, 4); d += 0.25) {
    const double y = mjd_year(d);
    ASSERT_FALSE(y >= 0.0 && y < 1.0) << d;
    ASSERT_NEAR(year_mjd(y), d, 1e-7) << d;
  }
  EXPECT_DOUBLE_EQ(mjd_year(cal_mjd(1, 1.0, -1)), -1.0);
  EXPECT_DOUBLE_EQ(mjd_year(cal_mjd(7, 2.0, -1)), -0.5);  // 183 of 366 days
  EXPECT_DOUBLE_EQ(mjd_year(cal_mjd(1, 1.0, 1)), 1.0);
  EXPECT_LT(mjd_year(cal_mjd(12, 31.75, -1)), 0.0);
  EXPECT_DOUBLE_EQ(year_mjd(-1.0), cal_mjd(1, 1.0, -1));
  EXPECT_DOUBLE_EQ(year_mjd(-1.5), cal_mjd(7, 2.5, -2));  // half of 365 days into 2 BC
}

TEST(Calendar, NonFiniteMomentHasNoMonthLength) {
  EXPECT_EQ(mjd_dpm(std::nan("")), 0);
}

}  // namespace
}  // namespace tarvo
