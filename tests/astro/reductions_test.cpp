#include "astro/reductions.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

#include "time/circumstances.h"
#include "support/fixtures.h"
#include "time/calendar.h"

namespace tarvo {
namespace {

constexpr double kDeg = PI / 180.0;
constexpr double kArcsec = kDeg / 3600.0;

class Reductions : public ComputingTest {};

double refraction_of(double pressure, double temp, double alt) {
  double apparent = 0.0;
  refract(pressure, temp, alt, apparent);
  return apparent - alt;
}

TEST_F(Reductions, NoPressureNoRefraction) {
  for (double alt : {-10 * kDeg, -4 * kDeg, 0.0, 10 * kDeg, 15 * kDeg, 60 * kDeg}) {
    double apparent = 1.0;
    refract(0.0, 10.0, alt, apparent);
    EXPECT_EQ(apparent, alt);
    double back = 1.0;
    unrefract(0.0, 10.0, alt, back);
    EXPECT_EQ(back, alt);
  }
}

TEST_F(Reductions, RefractionLawsAndTheirLimits) {
  const double p = 1010.0;
  const double t = 10.0;
  // At the horizon: 0.1594 P / (273 + T) degrees, about 34 arc minutes.
  EXPECT_NEAR(refraction_of(p, t, 0.0), 0.1594 * 1010.0 / 283.0 * kDeg, 1e-15);
  EXPECT_NEAR(refraction_of(p, t, 0.0) / kDeg * 60.0, 34.1, 0.1);
  // Exactly 15 degrees takes the tangent law.
  const double fifteen = 0.2617993877991494;
  EXPECT_NEAR(refraction_of(p, t, fifteen), 7.888888e-05 * p / (283.0 * std::tan(fifteen)), 1e-16);
  // Just below, the horizon fit: the two laws do not quite meet.
  const double a = 15.0 - 1e-9;
  const double fit = p * (0.1594 + 0.0196 * a + 0.00002 * a * a) / (283.0 * (1 + 0.505 * a + 0.0845 * a * a));
  EXPECT_NEAR(refraction_of(p, t, fifteen - 1e-9 * kDeg), fit * kDeg, 1e-12);
  // Exactly -5 degrees and below: none; just above: some.
  const double minus_five = -0.08726646259971647;
  EXPECT_EQ(refraction_of(p, t, minus_five), 0.0);
  EXPECT_EQ(refraction_of(p, t, -30 * kDeg), 0.0);
  EXPECT_GT(refraction_of(p, t, minus_five + 1e-9), 0.0);
  // 45 degrees: about one arc minute in standard air.
  EXPECT_NEAR(refraction_of(p, t, 45 * kDeg) / kArcsec, 58.0, 1.0);
}

TEST_F(Reductions, UnrefractInvertsRefract) {
  // From -4 degrees: lower, the first step overshoots to -5 degrees, where
  // the iteration stops by design.
  for (double alt = -4 * kDeg; alt < 89 * kDeg; alt += 0.173 * kDeg) {
    double apparent = 0.0;
    double back = 0.0;
    refract(1010.0, 10.0, alt, apparent);
    unrefract(1010.0, 10.0, apparent, back);
    EXPECT_NEAR(back, alt, 2e-6) << alt / kDeg;
  }
  // At -5 degrees and below the apparent altitude is the true one.
  double back = 0.0;
  unrefract(1010.0, 10.0, -6 * kDeg, back);
  EXPECT_EQ(back, -6 * kDeg);
}

// No true altitude refracts to just above 15 degrees + 0.0592 degrees (the
// horizon fit ends below where the tangent law starts), and in extreme
// weather the plain iteration hardly moves: unrefract still ends, on the
// edge of the gap or on the true altitude.
TEST_F(Reductions, UnrefractAlwaysEnds) {
  double back = 0.0;
  unrefract(1010.0, 10.0, 15.06 * kDeg, back);
  EXPECT_NEAR(back, 15 * kDeg, 0.001 * kDeg);

  unrefract(1010.0, -100.0, -2.5 * kDeg, back);
  double again = 0.0;
  refract(1010.0, -100.0, back, again);
  EXPECT_NEAR(again, -2.5 * kDeg, 1e-9);

  unrefract(1010.0, 10.0, std::nan(""), back);
  EXPECT_TRUE(std::isnan(back));
}

// The temperature field takes any number of degrees Fahrenheit; -459.4 F
// is -273 C, where the laws' absolute temperature 273 + T is 0. Air that
// cold (or colder) bends no light: the place stays as it is, without a
// division by zero that would abandon the whole display pass.
TEST_F(Reductions, NoRefractionAtOrBelowTheLawsAbsoluteZero) {
  for (double temp : {-273.0, -273.15, -300.0, -1e6}) {
    for (double alt : {-4 * kDeg, 0.0, 10 * kDeg, 15 * kDeg, 60 * kDeg}) {
      std::feclearexcept(FE_ALL_EXCEPT);
      double apparent = 1.0;
      refract(1010.0, temp, alt, apparent);
      double back = 1.0;
      unrefract(1010.0, temp, alt, back);
      EXPECT_EQ(std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW), 0) << temp;
      EXPECT_EQ(apparent, alt) << temp << " " << alt;
      EXPECT_EQ(back, alt) << temp << " " << alt;
    }
  }
  // Just above it the laws still apply.
  EXPECT_GT(refraction_of(1010.0, -272.0, 10 * kDeg), refraction_of(1010.0, 10.0, 10 * kDeg));
}

TEST_F(Reductions, PrecessionThrough2000) {
  const double y2000 = year_mjd(2000.0);
  double ra = 1.234;
  double dec = -0.567;
  precess(y2000, y2000, ra, dec);
  EXPECT_EQ(ra, 1.234);
  EXPECT_EQ(dec, -0.567);

  // Equal moments of another year: to 2000.0 and back.
  for (double year : {1900.0, 1950.0, 2050.5, 2100.0}) {
    const double m = year_mjd(year);
    for (double r = 0.1; r < TWO_PI; r += 0.9) {
      for (double d : {-1.5, -0.6, 0.0, 0.4, 1.55}) {
        double ra2 = r;
        double dec2 = d;
        precess(m, m, ra2, dec2);
        EXPECT_GE(ra2, 0.0);
        EXPECT_LT(ra2, TWO_PI);
        EXPECT_NEAR(std::remainder(ra2 - r, TWO_PI) * std::cos(d), 0.0, 1e-12);
        EXPECT_NEAR(dec2, d, 1e-12);
      }
    }
  }
}

TEST_F(Reductions, PrecessionOfThetaPersei) {
  // Meeus, Astronomical Algorithms, example 21.b: the J2000.0 place (with
  // proper motion applied) 41.054063, 49.227750 degrees precessed to
  // 2028 Nov 13.19 gives 41.547214, 49.348483 degrees. The calendar-year
  // centuries differ from Julian ones by 0.00003 here: well within 1".
  double ra = 41.054063 * kDeg;
  double dec = 49.227750 * kDeg;
  precess(year_mjd(2000.0), cal_mjd(11, 13.19, 2028), ra, dec);
  EXPECT_NEAR(ra, 41.547214 * kDeg, 1.0 * kArcsec / std::cos(dec));
  EXPECT_NEAR(dec, 49.348483 * kDeg, 1.0 * kArcsec);
}

TEST_F(Reductions, Nutation) {
  // Meeus example 22.a, 1987 Apr 10: dpsi -3.788", deps +9.443" (full
  // IAU 1980 series); this short series agrees to a few hundredths.
  const double mjd = cal_mjd(4, 10.0, 1987);
  double deps = 0.0;
  double dpsi = 0.0;
  nutation(mjd, deps, dpsi);
  EXPECT_NEAR(dpsi / kArcsec, -3.788, 0.05);
  EXPECT_NEAR(deps / kArcsec, 9.443, 0.05);

  double deps2 = 0.0;
  double dpsi2 = 0.0;
  nutation(mjd, deps2, dpsi2);  // from the cache
  EXPECT_EQ(deps2, deps);
  EXPECT_EQ(dpsi2, dpsi);
  nutation(mjd + 100.0, deps2, dpsi2);
  nutation(mjd, deps2, dpsi2);  // recomputed
  EXPECT_EQ(deps2, deps);
  EXPECT_EQ(dpsi2, dpsi);
}

TEST_F(Reductions, AberrationConstant) {
  EXPECT_NEAR(ABERRATION / kArcsec, 20.4, 1e-9);
}

}  // namespace
}  // namespace tarvo
