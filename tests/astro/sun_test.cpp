#include "astro/sun.h"

#include <gtest/gtest.h>

#include <cmath>

#include "time/circumstances.h"

namespace tarvo {
namespace {

constexpr double kArcsec = PI / (180.0 * 3600.0);

TEST(Sun, LongitudePhasorIsThatOfTheLongitude) {
  for (double mjd : {-30000.0, 0.0, 36525.5, 45000.25}) {
    double lambda = 0.0;
    double rsn = 0.0;
    sun_position(mjd, lambda, rsn);
    const Phasor p = sun_longitude_phasor(mjd);
    EXPECT_EQ(p.c, std::cos(lambda));
    EXPECT_EQ(p.s, std::sin(lambda));
  }
}

TEST(Sun, AtTheOriginOfTheDayCount) {
  double lambda = 0.0;
  double rsn = 0.0;
  sun_position(0.0, lambda, rsn);
  // ERFA eraEpv00 at JD 2415020.0, rotated to the ecliptic of date with
  // eraEcm06: 279.644437 degrees, 0.9832690 AU. The theory agrees to 10"
  // there; 15" is its level over 1900-2100.
  EXPECT_NEAR(lambda, 279.644437 * PI / 180.0, 15.0 * kArcsec);
  EXPECT_NEAR(rsn, 0.9832690, 0.00003);
}

TEST(Sun, ContinuousAcrossTheOriginWhereTheFractionsChangeSign) {
  // The mean longitude and anomaly take fractional parts toward zero, so
  // their sign flips at mjd 0; the place must not jump.
  double before = 0.0;
  double after = 0.0;
  double r_before = 0.0;
  double r_after = 0.0;
  sun_position(-0.001, before, r_before);
  sun_position(0.001, after, r_after);
  // 0.002 days at about 1.02 degrees per day (near perihelion).
  EXPECT_NEAR(after - before, 0.002 * 1.0194 * PI / 180.0, 0.2 * kArcsec);
  // The Moon's term moves the distance by about 6.5e-6 AU a day.
  EXPECT_NEAR(r_after, r_before, 1e-7);
}

TEST(Sun, LongitudeInRangeAndDistanceBetweenPerihelionAndAphelion) {
  // 1790 to 2228, well beyond the years the theory is meant for.
  for (double mjd = -40000.0; mjd <= 120000.0; mjd += 7.3) {
    double lambda = -1.0;
    double rsn = 0.0;
    sun_position(mjd, lambda, rsn);
    ASSERT_GE(lambda, 0.0) << mjd;
    ASSERT_LT(lambda, TWO_PI) << mjd;
    // The Earth's perihelion and aphelion distances, 0.9833 and 1.0167 AU.
    ASSERT_GT(rsn, 0.9830) << mjd;
    ASSERT_LT(rsn, 1.0170) << mjd;
  }
}

}  // namespace
}  // namespace tarvo
