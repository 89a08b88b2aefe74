// The instants of new and full moon from the short lunation series against
// syzygies found on ERFA's theories, 1999-2000.
//
// A syzygy is the moment when the apparent geocentric longitudes of the
// Moon and the Sun are equal (new moon) or differ by 180 degrees (full
// moon). Both places are rotated to the mean ecliptic and equinox of date
// with eraEcm06; nutation moves both longitudes alike and is left out.
//   Moon: eraMoon98 (geocentric, GCRS) one light time (1.3 s) earlier.
//   Sun:  minus the heliocentric Earth of eraEpv00, with the annual
//         aberration of the Earth's barycentric velocity (about 20.5").
// The root is found in TT by Newton steps on the longitude difference and
// converted to UTC (eraTttai, eraTaiutc; UT1 - UTC stays under 0.9 s).
// lunation_mjd is meant to give UT.

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

#include "time/circumstances.h"
#include "support/erfa_reference.h"
#include "time/calendar.h"
#include "sky/lunation.h"

namespace tarvo {
namespace {

constexpr double AU_PER_DAY_LIGHT = 173.1446326742403;  // c in au/day
constexpr double MINUTES_PER_DAY = 1440.0;

// Differences measured over the 50 phases of 1999-2000, series minus
// syzygy: -0.4 to +1.5 minutes against TT (mean +0.5), +0.6 to +2.6
// minutes against UTC. The series' instants are really dynamical time:
// read as UT they are late by Delta T (64 s in 1999-2000) besides the
// truncation of the series. Bounds sit just above.
constexpr double BOUND_MINUTES_UTC = 3.0;
constexpr double BOUND_MINUTES_TT = 2.0;

double moon_longitude(double tt) {
  double pv[2][3];
  eraMoon98(MJD_JD_OFFSET, tt, pv);
  const double tau = eraPm(pv[0]) / AU_PER_DAY_LIGHT;
  eraMoon98(MJD_JD_OFFSET, tt - tau, pv);
  return ecliptic_of_date(tt, pv[0]).lon;
}

double sun_longitude(double tt) {
  double pvh[2][3], pvb[2][3];
  eraEpv00(MJD_JD_OFFSET, tt, pvh, pvb);
  // The Sun's direction from the Earth; over the light time the Sun itself
  // moves by a few km about the barycentre, which is ignored (under 0.01").
  double sun[3] = {-pvh[0][0], -pvh[0][1], -pvh[0][2]};
  double unit[3];
  double r = 0.0;
  eraPn(sun, &r, unit);
  // Annual aberration to first order: the direction leans by v / c.
  double apparent[3];
  for (int i = 0; i < 3; ++i) apparent[i] = unit[i] + pvb[1][i] / AU_PER_DAY_LIGHT;
  return ecliptic_of_date(tt, apparent).lon;
}

// Moon minus Sun minus the phase's elongation, into [-pi, pi).
double elongation_error(double tt, double target) {
  return eraAnpm(moon_longitude(tt) - sun_longitude(tt) - target);
}

double syzygy_tt(double guess, double target) {
  double t = guess;
  for (int i = 0; i < 20; ++i) {
    const double h = 1e-3;
    const double rate =
        (elongation_error(t + h, target) - elongation_error(t - h, target)) / (2 * h);
    const double step = elongation_error(t, target) / rate;
    t -= step;
    if (std::fabs(step) < 1e-9) break;
  }
  return t;
}

double tt_to_utc(double tt) {
  double tai1 = 0.0, tai2 = 0.0, utc1 = 0.0, utc2 = 0.0;
  eraTttai(MJD_JD_OFFSET, tt, &tai1, &tai2);
  eraTaiutc(tai1, tai2, &utc1, &utc2);
  return (utc1 - MJD_JD_OFFSET) + utc2;
}

TEST(LunationAccuracy, NewAndFullMoonsOf1999And2000) {
  const double start = cal_mjd(1, 1.0, 1999);
  const double end = cal_mjd(1, 1.0, 2001);
  double worst_utc = 0.0, worst_tt = 0.0;
  int phases = 0;
  for (double k = 1220.0; k < 1255.0; k += 0.5) {
    const double series = lunation_mjd(k / 1236.85, k);
    if (series < start || series >= end) continue;
    const bool full = k != std::floor(k);
    const double tt = syzygy_tt(series, full ? PI : 0.0);
    ASSERT_LT(std::fabs(elongation_error(tt, full ? PI : 0.0)), 1e-9) << k;
    const double utc = tt_to_utc(tt);
    worst_utc = std::fmax(worst_utc, std::fabs(series - utc) * MINUTES_PER_DAY);
    worst_tt = std::fmax(worst_tt, std::fabs(series - tt) * MINUTES_PER_DAY);
    EXPECT_LT(std::fabs(series - utc) * MINUTES_PER_DAY, BOUND_MINUTES_UTC)
        << (full ? "full" : "new") << " moon k = " << k;
    EXPECT_LT(std::fabs(series - tt) * MINUTES_PER_DAY, BOUND_MINUTES_TT)
        << (full ? "full" : "new") << " moon k = " << k;
    ++phases;
  }
  EXPECT_EQ(phases, 50);  // 1999: 12 new and 13 full moons; 2000: 13 new and 12 full
  RecordProperty("worst_minutes_utc", std::to_string(worst_utc));
  RecordProperty("worst_minutes_tt", std::to_string(worst_tt));
}

// The quarters from their own series (the --events form lists them), against
// the moments when the Moon stands 90 degrees east or west of the Sun, found
// as the syzygies are. Over the 49 quarters of 1999-2000, series minus that
// moment: -1.4 to +2.1 minutes against TT, -0.4 to +3.2 against UTC.
constexpr double QUARTER_BOUND_MINUTES_UTC = 3.5;
constexpr double QUARTER_BOUND_MINUTES_TT = 2.5;

TEST(LunationAccuracy, QuartersOf1999And2000) {
  const double start = cal_mjd(1, 1.0, 1999);
  const double end = cal_mjd(1, 1.0, 2001);
  int phases = 0;
  for (double k = 1220.25; k < 1255.0; k += 0.5) {
    const double series = quarter_mjd(k / 1236.85, k);
    if (series < start || series >= end) continue;
    const bool first = k - std::floor(k) < 0.5;
    const double target = first ? PI / 2 : -PI / 2;
    const double tt = syzygy_tt(series, target);
    ASSERT_LT(std::fabs(elongation_error(tt, target)), 1e-9) << k;
    EXPECT_LT(std::fabs(series - tt_to_utc(tt)) * MINUTES_PER_DAY, QUARTER_BOUND_MINUTES_UTC)
        << (first ? "first" : "last") << " quarter k = " << k;
    EXPECT_LT(std::fabs(series - tt) * MINUTES_PER_DAY, QUARTER_BOUND_MINUTES_TT)
        << (first ? "first" : "last") << " quarter k = " << k;
    ++phases;
  }
  EXPECT_EQ(phases, 49);  // every first and last quarter of the two years
}

// Far from 1900 the series' polynomial terms and its truncation grow: over
// 1600-2400, every seventh new or full moon (alternately), the series
// stayed within 3.0 minutes of the syzygy in TT (2.1 to 2.4 in 1700-2200;
// another sample of the same years reached 3.23 in the 1600s). Compared in TT, since the
// series' instants are dynamical time and Delta T that far out is unknown.
constexpr double BOUND_MINUTES_TT_1600_2400 = 3.5;

TEST(LunationAccuracy, NewAndFullMoonsFrom1600To2400) {
  const double start = cal_mjd(1, 1.0, 1600);
  const double end = cal_mjd(1, 1.0, 2400);
  constexpr double LUNATION_DAYS = 29.530588;
  double worst_tt = 0.0;
  int phases = 0;
  for (double k = std::floor(start / LUNATION_DAYS); k < end / LUNATION_DAYS; k += 7.5) {
    const double series = lunation_mjd(k / 1236.85, k);
    if (series < start || series >= end) continue;
    const bool full = k != std::floor(k);
    const double tt = syzygy_tt(series, full ? PI : 0.0);
    const double minutes = std::fabs(series - tt) * MINUTES_PER_DAY;
    worst_tt = std::fmax(worst_tt, minutes);
    EXPECT_LT(minutes, BOUND_MINUTES_TT_1600_2400) << (full ? "full" : "new") << " moon k = " << k;
    ++phases;
  }
  EXPECT_GT(phases, 1300);
  RecordProperty("worst_minutes_tt", std::to_string(worst_tt));
}

}  // namespace
}  // namespace tarvo
