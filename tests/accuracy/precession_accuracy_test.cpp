// Precession against ERFA's IAU 1976 precession. The system counts the
// centuries in calendar years from the decimal year 2000.0 (2000 Jan 1,
// 0h) where IAU 1976 counts Julian centuries from J2000.0 (Jan 1.5): the
// same angles, read at moments that differ by up to about a day over
// 1900-2100 (50"/year x 1 day is 0.14"). The bounds below are the measured
// errors rounded up; a mistyped coefficient shows as arc seconds.
#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "time/circumstances.h"
#include "astro/reductions.h"
#include "support/erfa_reference.h"
#include "time/calendar.h"

namespace tarvo {
namespace {

constexpr double kJ2000Mjd = 36525.0;  // JD 2451545.0

// ra, dec precessed by ERFA from the mean equinox of mjd1 to that of mjd2.
void erfa_precess(double mjd1, double mjd2, double& ra, double& dec) {
  double zeta = 0.0;
  double z = 0.0;
  double theta = 0.0;
  eraPrec76(MJD_JD_OFFSET, mjd1, MJD_JD_OFFSET, mjd2, &zeta, &z, &theta);
  double r[3][3];
  eraIr(r);
  eraRz(-zeta, r);
  eraRy(theta, r);
  eraRz(-z, r);
  double p[3];
  double q[3];
  eraS2c(ra, dec, p);
  eraRxp(r, p, q);
  eraC2s(q, &ra, &dec);
  ra = eraAnp(ra);
}

// The largest error over a grid of places on the sky.
double worst_over_sky(double mjd1, double mjd2, double erfa_mjd1, double erfa_mjd2) {
  double worst = 0.0;
  for (double ra = 0.05; ra < TWO_PI; ra += 0.41) {
    for (double dec = -1.5; dec <= 1.5; dec += 0.25) {
      double ra_sys = ra;
      double dec_sys = dec;
      precess(mjd1, mjd2, ra_sys, dec_sys);
      double ra_ref = ra;
      double dec_ref = dec;
      erfa_precess(erfa_mjd1, erfa_mjd2, ra_ref, dec_ref);
      worst = std::max(worst, separation_arcsec(ra_sys, dec_sys, ra_ref, dec_ref));
    }
  }
  return worst;
}

TEST(PrecessionAccuracy, From1950To2000) {
  // The system's 2000.0 is the frame in which its angles vanish: J2000.0.
  // Measured: 0.0002".
  const double worst = worst_over_sky(year_mjd(1950.0), year_mjd(2000.0), year_mjd(1950.0), kJ2000Mjd);
  EXPECT_LT(worst, 0.001);
}

TEST(PrecessionAccuracy, OfDateTo2000Over1900To2100) {
  // Measured: 0.099".
  double worst = 0.0;
  for (double mjd = cal_mjd(1, 1.0, 1900); mjd < cal_mjd(1, 1.0, 2101); mjd += 97.3) {
    worst = std::max(worst, worst_over_sky(mjd, year_mjd(2000.0), mjd, kJ2000Mjd));
  }
  EXPECT_LT(worst, 0.12);
}

TEST(PrecessionAccuracy, OfDateTo2000Over1600To2400) {
  // The calendar-year centuries part from Julian ones as the Gregorian year
  // (365.2425 days) falls short of the Julian (365.25): 3 days by 1600 or
  // 2400, 0.4" of precession. Measured: 0.45" in the 1600s, 0.49" in the
  // 2300s.
  double worst = 0.0;
  for (double mjd = cal_mjd(1, 1.0, 1600); mjd < cal_mjd(1, 1.0, 2400); mjd += 397.3) {
    worst = std::max(worst, worst_over_sky(mjd, year_mjd(2000.0), mjd, kJ2000Mjd));
  }
  EXPECT_LT(worst, 0.55);
}

TEST(PrecessionAccuracy, BetweenTwoDates) {
  // From 1900 to 2100 and back, through 2000.0 in the system. Measured: 0.155".
  const double a = cal_mjd(3, 21.0, 1900);
  const double b = cal_mjd(9, 23.0, 2100);
  EXPECT_LT(worst_over_sky(a, b, a, b), 0.2);
  EXPECT_LT(worst_over_sky(b, a, b, a), 0.2);
}

}  // namespace
}  // namespace tarvo
