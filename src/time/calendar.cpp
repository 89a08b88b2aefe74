// Calendar arithmetic on the modified Julian date. The truncations and
// floors below are deliberate: they reproduce the classic day-count
// algorithm on both sides of zero and of the Gregorian reform.
#include "time/calendar.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace tarvo {
namespace {

constexpr std::array<int, 12> DAYS_PER_MONTH = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The reform: 1582 Oct 4 (Julian) was followed by Oct 15 (Gregorian).
constexpr int REFORM_YEAR = 1582;
constexpr int REFORM_MONTH = 10;
constexpr double REFORM_DAY = 15.0;
// The same date as a day count in mjd_cal (floor of mjd + 0.5).
constexpr double REFORM_DAY_COUNT = -115860.0;
// 1752 Sep 14, 0h UT: weekdays before it are not given.
constexpr double FIRST_WEEKDAY_MJD = -53798.5;
// JD 2415020.0 expressed in the day count that the year terms produce.
constexpr std::int64_t DAY_COUNT_ORIGIN = 694025;

// Truncation toward zero into an int. Moments far outside any calendar
// saturate at +-2^30 (a NaN gives 0) instead of overflowing, which leaves
// room for the year + 1 below.
int trunc_to_int(double x) {
  constexpr int limit = 1 << 30;
  if (std::isnan(x)) return 0;
  if (x <= -limit) return -limit;
  if (x >= limit) return limit;
  return static_cast<int>(x);
}

// Jan 1.0 of historical year y and of the year after it. The year after
// 1 BC is AD 1: cal_mjd reads both -1 and 0 as 1 BC, so y + 1 would give
// a zero-length year there.
void year_bounds(int y, double& e0, double& e1) {
  e0 = cal_mjd(1, 1.0, y);
  e1 = cal_mjd(1, 1.0, y == -1 ? 1 : y + 1);
}

}  // namespace

double cal_mjd(int month, double day, int year) {
  // Astronomical year: 1 BC is year 0. 64-bit so that no int year overflows.
  std::int64_t y = year < 0 ? std::int64_t{year} + 1 : year;
  std::int64_t m = month;
  if (month < 3) {
    m += 12;
    y -= 1;
  }
  std::int64_t b = 0;
  const bool julian = year < REFORM_YEAR ||
                      (year == REFORM_YEAR &&
                       (month < REFORM_MONTH || (month == REFORM_MONTH && day < REFORM_DAY)));
  if (!julian) {
    const std::int64_t a = y / 100;
    b = 2 - a + a / 4;
  }
  const double yd = static_cast<double>(y);
  std::int64_t n = static_cast<std::int64_t>(y < 0 ? 365.25 * yd - 0.75 : 365.25 * yd);
  n -= DAY_COUNT_ORIGIN;
  const std::int64_t e = static_cast<std::int64_t>(30.6001 * static_cast<double>(m + 1));
  return static_cast<double>(b + e + n) + day - 0.5;
}

void mjd_cal(double mjd, int& month, double& day, int& year) {
  const double t = mjd + 0.5;
  double i = std::floor(t);
  const double f = t - i;
  if (i > REFORM_DAY_COUNT) {
    const double a = std::floor(i / 36524.25 + 0.9983573) + 14;
    i += 1 + a - std::floor(a / 4);
  }
  const double b = std::floor(i / 365.25 + 0.802601);
  const double n = i - std::floor(365.25 * b + 0.750001) + 416;
  const double g = std::floor(n / 30.6001);
  month = trunc_to_int(g - 1);
  day = n - std::floor(30.6001 * g) + f;
  year = trunc_to_int(b + 1899);
  if (g > 13.5) month = trunc_to_int(g - 13);
  if (month < 2.5) year = trunc_to_int(b + 1900);
  if (year < 1) year -= 1;
}

int mjd_dow(double mjd) {
  if (mjd < FIRST_WEEKDAY_MJD) return -1;
  // A whole number in a double: fmod is exact and cannot overflow.
  double dow = std::fmod(std::floor(mjd - 0.5) + 1, 7.0);
  if (dow < 0) dow += 7;
  return static_cast<int>(dow);
}

int mjd_dpm(double mjd) {
  int month = 0;
  int year = 0;
  double day = 0.0;
  mjd_cal(mjd, month, day, year);
  if (month < 1 || month > 12) return 0;  // a NaN or infinite moment has no month
  // The Gregorian rule for every year, Julian ones too.
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
  return DAYS_PER_MONTH[static_cast<std::size_t>(month - 1)];
}

double mjd_year(double mjd) {
  int month = 0;
  int y = 0;
  double day = 0.0;
  mjd_cal(mjd, month, day, y);
  double e0 = 0.0;
  double e1 = 0.0;
  year_bounds(y, e0, e1);
  return y + (mjd - e0) / (e1 - e0);
}

double year_mjd(double year) {
  const int y = trunc_to_int(std::floor(year));
  double e0 = 0.0;
  double e1 = 0.0;
  year_bounds(y, e0, e1);
  return e0 + (year - y) * (e1 - e0);
}

}  // namespace tarvo
