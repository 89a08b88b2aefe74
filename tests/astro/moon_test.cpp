// The lunar theory's ranges and bounds; its accuracy is measured against
// ERFA in tests/accuracy/moon_accuracy_test.cpp.
#include "astro/moon.h"

#include <gtest/gtest.h>

#include <cmath>

#include "time/circumstances.h"

namespace tarvo {
namespace {

constexpr double RAD_PER_ARCMIN = RAD_PER_DEG / 60.0;

// Before 1900 the fractional parts of the mean arguments are negative; the
// longitude must still come back in [0, 2pi).
TEST(Moon, LongitudeInRangeForAnyMoment) {
  const double moments[] = {-1e-9, -0.5, -1.0, -365.25, -36525.0, -1e6, -2415020.0,
                            0.0,   1e-9, 36525.0, 1e6};
  for (double mjd : moments) {
    double lambda = -1.0, beta = 0.0, parallax = 0.0;
    moon_position(mjd, lambda, beta, parallax);
    EXPECT_GE(lambda, 0.0) << mjd;
    EXPECT_LT(lambda, TWO_PI) << mjd;
  }
  for (double mjd = -40000.0; mjd < 0.0; mjd += 0.917) {
    double lambda = -1.0, beta = 0.0, parallax = 0.0;
    moon_position(mjd, lambda, beta, parallax);
    ASSERT_GE(lambda, 0.0) << mjd;
    ASSERT_LT(lambda, TWO_PI) << mjd;
  }
}

// The series' own bounds, for E <= 1 (from 1900 on): the parallax within
// 0.950724 +- 0.076124 degrees (the constant and the sum of the other
// coefficients), the latitude within 6.08187 (1 + 0.0004664 + 0.0000754)
// degrees. The Moon's real ranges are narrower and must be reached: the
// distance runs from 356400 to 406700 km (parallax 61.5' to 53.9') and the
// latitude to 5.3 degrees (inclination 5.145 degrees and its monthly swing
// of 0.15).
TEST(Moon, ParallaxAndLatitudeStayInTheirBounds) {
  const double parallax_low = (0.950724 - 0.076124) * RAD_PER_DEG;
  const double parallax_high = (0.950724 + 0.076124) * RAD_PER_DEG;
  const double latitude_limit = 6.08187 * (1.0 + 0.0004664 + 0.0000754) * RAD_PER_DEG;
  double min_par = 1.0, max_par = 0.0, max_lat = 0.0;
  for (double mjd = 0.0; mjd < 73050.0; mjd += 0.377) {
    double lambda = 0.0, beta = 0.0, parallax = 0.0;
    moon_position(mjd, lambda, beta, parallax);
    ASSERT_GE(parallax, parallax_low) << mjd;
    ASSERT_LE(parallax, parallax_high) << mjd;
    ASSERT_LE(std::fabs(beta), latitude_limit) << mjd;
    min_par = std::fmin(min_par, parallax);
    max_par = std::fmax(max_par, parallax);
    max_lat = std::fmax(max_lat, std::fabs(beta));
  }
  EXPECT_GT(min_par, 53.8 * RAD_PER_ARCMIN);
  EXPECT_LT(min_par, 54.0 * RAD_PER_ARCMIN);
  EXPECT_GT(max_par, 61.3 * RAD_PER_ARCMIN);
  EXPECT_LT(max_par, 61.6 * RAD_PER_ARCMIN);
  EXPECT_GT(max_lat, 5.25 * RAD_PER_DEG);
  EXPECT_LT(max_lat, 5.33 * RAD_PER_DEG);
}

// The Moon moves 11.8 to 15.4 degrees a day (apogee to perigee), also
// across mjd 0 where the fractional parts change sign.
TEST(Moon, DailyMotionIsSmoothAcrossTheOrigin) {
  double previous = 0.0;
  bool first = true;
  for (double mjd = -400.0; mjd <= 400.0; mjd += 0.25) {
    double lambda = 0.0, beta = 0.0, parallax = 0.0;
    moon_position(mjd, lambda, beta, parallax);
    if (!first) {
      double step = lambda - previous;
      if (step < 0.0) step += TWO_PI;
      const double per_day = step / 0.25 / RAD_PER_DEG;
      ASSERT_GT(per_day, 11.7) << mjd;
      ASSERT_LT(per_day, 15.5) << mjd;
    }
    previous = lambda;
    first = false;
  }
}

// Places printed by the almanac program aa (astronomical-almanac 5.6, a
// longer lunar theory fitted to DE404), run with TDT set equal to UT: its
// "Geometric lon" and "lat" (mean ecliptic and equinox of date, to 0.001
// degree) and its horizontal parallax. Tolerances: aa's rounding plus this
// series' truncation (14" in longitude, 8" in latitude, 0.5" in parallax;
// see the accuracy test).
struct AlmanacCase {
  double mjd;
  double lon_deg;
  double lat_deg;
  double parallax_arcsec;
  const char* why;
};
constexpr AlmanacCase kAlmanac[] = {
    {0.0, 265.293, 0.462, 59 * 60 + 11.09, "JD 2415020.0, T = 0 and E = 1"},
    {36525.0, 360.0 - 136.681, 5.171, 54 * 60 + 29.09, "JD 2451545.0, near greatest latitude"},
    {-18096.25, 151.904, 1.411, 59 * 60 + 26.52, "1850 Jun 15 6h, negative fractional parts"},
    {63987.25, 360.0 - 87.863, 1.738, 59 * 60 + 15.04, "2075 Mar 10 18h"},
};

TEST(Moon, AgreesWithTheAlmanacProgram) {
  for (const AlmanacCase& c : kAlmanac) {
    double lambda = 0.0, beta = 0.0, parallax = 0.0;
    moon_position(c.mjd, lambda, beta, parallax);
    EXPECT_NEAR(lambda / RAD_PER_DEG, c.lon_deg, 0.0045) << c.why;
    EXPECT_NEAR(beta / RAD_PER_DEG, c.lat_deg, 0.003) << c.why;
    EXPECT_NEAR(parallax / RAD_PER_DEG * 3600.0, c.parallax_arcsec, 1.0) << c.why;
  }
}

}  // namespace
}  // namespace tarvo
