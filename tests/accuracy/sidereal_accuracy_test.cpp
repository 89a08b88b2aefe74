// Local sidereal time at Greenwich against ERFA's Greenwich mean sidereal
// time (IAU 1982), with UT1 = UTC since the system ignores the difference.
//
// The system's expression is Newcomb's (6h 38m 45.836s + 8640184.542s T +
// 0.0929s T^2, FK4 equinox) with a daily rate of 0.0657098 h counted from
// January 0 of each year. Against GMST 1982 (FK5 equinox) it differs by
//   -(0.0775 s + 0.085 s per Julian century from J2000)    the equinox change
//   -(days since January 0) x 0.0000000244 h                the 7-digit rate
// which reaches -0.194 s at the end of 2100 (measured: -0.1942 s). Once
// those two known terms are removed, what is left is 0.0027 s (measured): a
// wrong coefficient would show far above that.
#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

#include "astro/angles.h"
#include "time/circumstances.h"
#include "support/fixtures.h"
#include "time/calendar.h"
#include "time/clock.h"

namespace tarvo {
namespace {

constexpr double kSecondsPerHour = 3600.0;
// Extra sidereal hours per UT day in GMST 1982: 8640184.812866 s a century.
constexpr double kGmst82DailyRate = 8640184.812866 / 36525.0 / kSecondsPerHour;

// Days from January 0 of its year to the UT midnight that begins mjd's day:
// what the system's daily rate counts.
double days_from_january0(double mjd) {
  const double day = mjd_day(mjd);
  int month = 0;
  int year = 0;
  double dom = 0.0;
  mjd_cal(day, month, dom, year);
  return day - cal_mjd(1, 0.0, year);
}

// The known difference of the system's sidereal time from GMST 1982, s.
double known_difference(double mjd) {
  const double centuries_from_j2000 = (mjd - 36525.0) / 36525.0;
  return -(0.0775 + 0.085 * centuries_from_j2000) -
         days_from_january0(mjd) * (kGmst82DailyRate - 0.0657098) * kSecondsPerHour;
}

// Far from 1900 two more terms count: GMST 1982 has 0.093104 s T^2 -
// 6.2e-6 s T^3 (T from J2000) where the system has 0.0929 s T'^2 (T' from
// 1900, so T' = T + 1: the T^2 terms differ by 0.000204 s and the change of
// the linear term is in the 0.085 s above), and its daily rate grows by
// 2 x 0.093104 s per century squared, which the fixed 0.0657098 h per day
// from January 0 does not follow.
double known_difference_far(double mjd) {
  const double t = (mjd - 36525.0) / 36525.0;
  return known_difference(mjd) - 0.000204 * t * t + 6.2e-6 * t * t * t -
         days_from_january0(mjd) * 2.0 * 0.093104 * t / 36525.0;
}

class SiderealAccuracy : public ComputingTest {};

TEST_F(SiderealAccuracy, GreenwichAgainstErfa1900To2100) {
  Circumstances c;
  c.lng = 0.0;
  double worst = 0.0;
  double worst_unexplained = 0.0;
  // Every 0.37 days: all times of day and all days of the year.
  for (double mjd = cal_mjd(1, 1.0, 1900); mjd < cal_mjd(1, 1.0, 2101); mjd += 0.37) {
    c.mjd = mjd;
    const double lst = local_sidereal_time(c);
    const double gmst = eraGmst82(MJD_JD_OFFSET, mjd) * 12.0 / PI;
    const double err = std::remainder(lst - gmst, 24.0) * kSecondsPerHour;
    worst = std::max(worst, std::fabs(err));
    worst_unexplained = std::max(worst_unexplained, std::fabs(err - known_difference(mjd)));
  }
  EXPECT_LT(worst, 0.2) << "seconds of time";
  EXPECT_LT(worst_unexplained, 0.005) << "seconds of time";
}

// 4000 BC to AD 4000: across the year 0, the Julian years and the reform
// the system stays on the same expression. With the terms above removed,
// 0.034 s is left (measured, growing slowly away from 1900); any day or
// year of the calendar taken wrongly in the sidereal time would show as
// minutes.
TEST_F(SiderealAccuracy, GreenwichAgainstErfaOverEightThousandYears) {
  Circumstances c;
  c.lng = 0.0;
  double worst_unexplained = 0.0;
  for (double mjd = cal_mjd(1, 1.0, -4000); mjd < cal_mjd(1, 1.0, 4001); mjd += 3.7) {
    c.mjd = mjd;
    const double lst = local_sidereal_time(c);
    const double gmst = eraGmst82(MJD_JD_OFFSET, mjd) * 12.0 / PI;
    const double err = std::remainder(lst - gmst, 24.0) * kSecondsPerHour;
    worst_unexplained = std::max(worst_unexplained, std::fabs(err - known_difference_far(mjd)));
  }
  EXPECT_LT(worst_unexplained, 0.04) << "seconds of time";
}

}  // namespace
}  // namespace tarvo
