#include "sky/saturn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/fixtures.h"
#include "support/moon_systems.h"

namespace tarvo {
namespace {

constexpr double kRadPerDeg = PI / 180.0;

// Smallest difference of two angles in degrees, in [0, 180].
double angle_diff(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

// ---- supporting operations ------------------------------------------------

struct Norm360Case {
  double x;
  double want;
  const char* why;
};
constexpr Norm360Case kNorm360Cases[] = {
    {-10.0, 350.0, "a negative angle wraps forward"},
    {360.0, 0.0, "a full turn is 0, never 360"},
    {0.0, 0.0, "0 stays"},
    {359.5, 359.5, "just below a turn stays"},
    {725.0, 5.0, "two turns and 5"},
    {-725.0, 355.0, "minus two turns and 5"},
    // 1e10 turns overflow a 32-bit turn count; the reduction must not.
    {3.6e12 + 45.0, 45.0, "ten thousand million turns and 45"},
    {-3.6e12 - 45.0, 315.0, "the same, negative"},
};

TEST(SaturnNorm360, Cases) {
  for (const Norm360Case& c : kNorm360Cases)
    EXPECT_DOUBLE_EQ(norm360(c.x), c.want) << c.why << " (x = " << c.x << ")";
}

TEST(SaturnNorm360, TinyNegativeStaysBelow360) {
  // x / 360 rounds to -0 plus a hair: x + 360 then rounds to 360 exactly.
  for (double x : {-1e-20, -1e-15, -5e-14, -1e-300}) {
    const double r = norm360(x);
    EXPECT_GE(r, 0.0) << x;
    EXPECT_LT(r, 360.0) << x;
  }
}

TEST(SaturnNorm360, AlwaysInRange) {
  for (double x = -1e6; x <= 1e6; x += 7919.123456789) {
    const double r = norm360(x);
    EXPECT_GE(r, 0.0) << x;
    EXPECT_LT(r, 360.0) << x;
    EXPECT_NEAR(std::remainder(r - x, 360.0), 0.0, 1e-9) << x;
  }
}

TEST(SaturnElement, IsTheCubicInCenturiesFrom1900) {
  const std::array<double, 4> c = {1.0, 2.0, 3.0, 4.0};
  struct Case {
    double jd;
    double want;
    const char* why;
  } cases[] = {
      {2415020.0, 1.0, "T = 0 gives c0"},
      {2415020.0 + 36525.0, 10.0, "T = 1: 1 + 2 + 3 + 4"},
      {2415020.0 - 36525.0, -2.0, "T = -1: 1 - 2 + 3 - 4"},
      {2415020.0 + 2 * 36525.0, 49.0, "T = 2: 1 + 4 + 12 + 32"},
  };
  for (const Case& k : cases) EXPECT_NEAR(saturn_element(k.jd, c), k.want, 1e-12) << k.why;
}

TEST(SaturnObliquity, J2000Value) {
  // IAU 1976 mean obliquity at J2000.0: 23 deg 26' 21.448" = 23.4392911 deg.
  EXPECT_NEAR(mean_obliquity_j2000(2451545.0), 23.4392911, 1e-7);
  // 46.8150" per century less at 2100.
  EXPECT_NEAR(mean_obliquity_j2000(2451545.0 + 36525.0), 23.4392911 - 46.815 / 3600.0, 1e-5);
}

TEST(SaturnKepler, ZeroEccentricityGivesTheMeanAnomaly) {
  // With e = 0 the first step is 0: E = M; v comes from an arctangent, so
  // past 180 it is M - 360.
  struct Case {
    double m;
    double v;
  } cases[] = {{0.0, 0.0}, {10.0, 10.0}, {179.0, 179.0}, {181.0, -179.0}, {350.0, -10.0}};
  for (const Case& c : cases) {
    double ecc = -1.0, v = -1.0;
    kepler_degrees(c.m, 0.0, ecc, v);
    EXPECT_DOUBLE_EQ(ecc, c.m);
    EXPECT_NEAR(v, c.v, 1e-12) << "M = " << c.m;
  }
}

TEST(SaturnKepler, SolvesTheEquationAndGivesTheTrueAnomaly) {
  for (double e : {0.01675, 0.0559, 0.2}) {
    for (double m = 0.0; m < 360.0; m += 17.5) {
      double ecc = 0.0, v = 0.0;
      kepler_degrees(m, e, ecc, v);
      // Kepler's equation in degrees, to the iteration's 1e-5 degree stop.
      EXPECT_NEAR(ecc - e * 57.29577951308232 * std::sin(ecc * kRadPerDeg), m, 1e-5)
          << "e " << e << " M " << m;
      // The ellipse: cos v = (cos E - e) / (1 - e cos E), and v on E's side.
      const double cos_e = std::cos(ecc * kRadPerDeg);
      EXPECT_NEAR(std::cos(v * kRadPerDeg), (cos_e - e) / (1 - e * cos_e), 1e-9);
      EXPECT_GE(std::sin(v * kRadPerDeg) * std::sin(ecc * kRadPerDeg), -1e-12);
    }
  }
}

TEST(SaturnKepler, NonFiniteArgumentReturns) {
  // A NaN moment must not hang the display.
  double ecc = 0.0, v = 0.0;
  kepler_degrees(std::nan(""), 0.05, ecc, v);
  EXPECT_TRUE(std::isnan(v));
}

// ---- the Sun and Saturn against the almanac program aa ----------------------

// Values from aa (astronomical-almanac, Debian), planet 0 and 6, TDT as
// input (the difference from UT moves Saturn by well under 1"):
//   sun_long, sun_r     "ecliptic long" and "rad" of the Sun (geometric, of date)
//   ra_deg, dec_deg     "Apparent: R.A., Dec." of Saturn, degrees
//   r, delta            Saturn's "rad" and "true geocentric distance", AU
//   illum, diam         Saturn's "phase" (illuminated fraction), "equatorial diameter"
//   east                elongation east of the Sun (from the two right ascensions)
//   sep_deg, ddelta_au  the angle between this theory's place and aa's and the
//                       difference of the Earth distances, as measured when
//                       these cases were written
struct AaCase {
  double jd;
  double sun_long, sun_r;
  double ra_deg, dec_deg, r, delta, illum, diam;
  bool east;
  double sep_deg, ddelta_au;
  const char* when;
};
constexpr double hms(double h, double m, double s) { return (h + m / 60 + s / 3600) * 15; }
constexpr double dms(double d, double m, double s) { return d + m / 60 + s / 3600; }
constexpr AaCase kAaCases[] = {
    {2444239.5, dms(279, 43, 20.42), 0.9832772, hms(11, 52, 22.793), dms(3, 10, 51.98),
     9.419169, 9.1536462, 0.997, 18.08, false, 0.0375, 0.0072, "1980 Jan 1"},
    {2449869.5, dms(70, 3, 52.20), 1.014007, hms(23, 40, 6.596), -dms(4, 18, 27.51), 9.639197,
     9.8281058, 0.997, 16.84, false, 0.0918, 0.0061, "1995 Jun 1"},
    {2453444.5, dms(354, 30, 40.25), 0.9944833, hms(7, 28, 30.442), dms(21, 59, 43.19),
     9.065844, 8.5867446, 0.998, 19.27, true, 0.1872, 0.0107, "2005 Mar 15"},
    {2454096.75, dms(275, 20, 17.06), 0.9834401, hms(9, 49, 27.172), dms(14, 25, 22.59),
     9.176866, 8.5055985, 0.998, 19.45, false, 0.2335, 0.0031, "2006 Dec 27 6h"},
    {2459031.5, dms(99, 38, 20.13), 1.016673, hms(20, 9, 10.798), -dms(20, 19, 52.39), 10.01343,
     9.0544112, 1.000, 18.27, false, 0.0264, 0.0036, "2020 Jul 1"},
    {2437724.5, dms(339, 55, 54.78), 0.9908537, hms(20, 35, 59.895), -dms(19, 2, 15.03),
     9.983630, 10.7957434, 0.999, 15.33, false, 0.0041, 0.0043, "1962 Mar 1"},
    {2441270.5, dms(231, 57, 36.63), 0.9892053, hms(4, 9, 22.773), dms(18, 48, 51.09), 9.075896,
     8.1064336, 1.000, 20.41, false, 0.0485, 0.0027, "1971 Nov 15"},
    {2466398.5, dms(159, 11, 0.95), 1.009244, hms(12, 42, 51.546), -dms(2, 9, 56.17), 9.617744,
     10.4628271, 0.999, 15.81, true, 0.0167, 0.0079, "2040 Sep 1"},
};

TEST(SaturnSun, AgreesWithAa) {
  // Largest differences seen: 0.0068 deg (2040) and 4.3e-5 AU.
  for (const AaCase& c : kAaCases) {
    SunPlaceDeg sun;
    saturn_sun_place(c.jd, sun);
    EXPECT_LT(angle_diff(sun.lsun, c.sun_long), 0.01) << c.when;
    EXPECT_NEAR(sun.r, c.sun_r, 1e-4) << c.when;
    EXPECT_GE(sun.lsun, 0.0);
    EXPECT_LT(sun.lsun, 360.0);
  }
}

TEST(SaturnPlaceTest, AgreesWithAaAtTheTheorysLevel) {
  // The perturbation series are short (the great-inequality term in sin zeta
  // and others are left out), so the place is good to a few tenths of a
  // degree: over 1950-2065 at 1.5-year steps the largest angle from aa's
  // apparent place was 0.25 deg, distances within 0.0098 AU. Each case may
  // stray only 0.02 deg and 0.001 AU beyond what it showed, so that a
  // mistyped coefficient shows up although the theory's own error is larger.
  for (const AaCase& c : kAaCases) {
    const SaturnPlace p = saturn_system_at(c.jd).place;
    const double dra = std::remainder(p.ra - c.ra_deg, 360.0) * std::cos(c.dec_deg * kRadPerDeg);
    const double ddec = p.dec - c.dec_deg;
    EXPECT_LT(std::hypot(dra, ddec), c.sep_deg + 0.02) << c.when;
    EXPECT_NEAR(p.r, c.r, 0.012) << c.when;
    EXPECT_NEAR(p.delta, c.delta, c.ddelta_au + 0.001) << c.when;
    EXPECT_NEAR(p.illum, c.illum, 0.0015) << c.when;  // aa gives 3 decimals
    EXPECT_NEAR(p.diam, c.diam, 0.05) << c.when;  // largest seen 0.027
    EXPECT_EQ(p.elong > 0, c.east) << c.when;
    EXPECT_EQ(p.phase > 0, c.east) << c.when << ": the phase takes the elongation's sign";
    EXPECT_GE(p.ra, 0.0);
    EXPECT_LT(p.ra, 360.0);
    EXPECT_GE(p.hlong, 0.0);
    EXPECT_LT(p.hlong, 360.0);
  }
}

TEST(SaturnPlaceTest, GeometryHoldsTogether) {
  for (double jd = 2415020.0; jd < 2488070.0; jd += 1234.567) {
    const SaturnSystem s = saturn_system_at(jd);
    const SunPlaceDeg& sun = s.sun;
    const SaturnPlace& p = s.place;
    // The Sun-Earth-Saturn triangle: the elongation from glat and glong, and
    // the law of cosines once more through the phase angle.
    const double cos_elong =
        std::cos(p.glat * kRadPerDeg) * std::cos((p.glong - sun.lsun) * kRadPerDeg);
    EXPECT_NEAR(std::cos(p.elong * kRadPerDeg), cos_elong, 1e-12);
    EXPECT_NEAR(sun.r * sun.r,
                p.r * p.r + p.delta * p.delta -
                    2 * p.r * p.delta * std::cos(p.phase * kRadPerDeg),
                1e-9);
    EXPECT_NEAR(p.illum, (1 + std::cos(p.phase * kRadPerDeg)) / 2, 1e-12);
    EXPECT_NEAR(p.diam * p.delta, 165.6, 1e-9);
    EXPECT_NEAR(p.mag, 5 * std::log10(p.r * p.delta) - 2.5 * std::log10(p.illum) - 8.88,
                1e-12);
    EXPECT_LE(std::fabs(p.tilt), 28.0) << "the rings open at most about 27 degrees";
  }
}

TEST(SaturnPlaceTest, RingTiltChangesSignAtTheEarthsRingPlaneCrossings) {
  // Published dates of the Earth's passages through Saturn's ring plane:
  // 1995 May 22, 1995 Aug 10, 1996 Feb 11, 2009 Sep 4 (0h JD below). The
  // pole here is a rounded one, so allow six days.
  constexpr double kCrossings[] = {2449859.5, 2449939.5, 2450124.5, 2455078.5};
  for (double jd : kCrossings) {
    const SaturnPlace before = saturn_system_at(jd - 6).place;
    const SaturnPlace after = saturn_system_at(jd + 6).place;
    EXPECT_LT(before.tilt * after.tilt, 0.0) << "JD " << jd;
  }
}

// ---- the moons ----------------------------------------------------------------

constexpr double kRadii[SATURN_MOON_COUNT] = {3.092, 3.967, 4.911, 6.29,
                                              8.784, 20.364, 24.685, 59.355};
constexpr double kEpochLongitude[SATURN_MOON_COUNT] = {49.0,  98.7,  263.0, 101.3,
                                                       11.2,  183.7, 95.0,  338.4};
constexpr double kDailyMotion[SATURN_MOON_COUNT] = {
    381.9610966057647,  262.6984862052788,  190.6644917351598, 131.50151330574104,
    79.65662913833886,  22.543557633424147, 16.88653236882374, 4.504538109757642};
constexpr const char* kNames[SATURN_MOON_COUNT] = {"Mimas", "Enceladus", "Tethys",   "Dione",
                                                   "Rhea",  "Titan",     "Hyperion", "Iapetus"};

SaturnPlace made_up_place(double tilt, double phase, double center) {
  SaturnPlace p;
  p.r = 1.0;
  p.delta = 10.0;
  p.illum = 1.0;  // base magnitude 5 log10(10) = 5
  p.tilt = tilt;
  p.phase = phase;
  p.center = center;
  return p;
}

TEST(SaturnMoonsTest, AtTheEpochEachMoonStandsAtItsLongitudeLessTheLightTime) {
  // At JD 2415020.0 u = norm360(epoch longitude - tl * daily motion + phase - center).
  const SaturnPlace p = made_up_place(30.0, 4.0, -360.5);
  SaturnMoons moons;
  saturn_moons(2415020.0, p, moons);
  const double tl = 10.0 * 0.00577167643528;
  for (int k = 0; k < SATURN_MOON_COUNT; ++k) {
    const double u = (kEpochLongitude[k] - tl * kDailyMotion[k] + 4.0 + 360.5) * kRadPerDeg;
    EXPECT_NEAR(moons[k].x, kRadii[k] * std::sin(u), 1e-9) << kNames[k];
    EXPECT_NEAR(moons[k].z, kRadii[k] * std::cos(u), 1e-9) << kNames[k];
    EXPECT_NEAR(moons[k].y, -kRadii[k] * std::cos(u) * 0.5, 1e-9) << kNames[k];
    EXPECT_EQ(moons[k].name, kNames[k]);
  }
  constexpr double kMagnitudeOffset[SATURN_MOON_COUNT] = {3.3, 2.1, 0.6, 0.8,
                                                          0.1, -1.28, 4.63, 1.5};
  for (int k = 0; k < SATURN_MOON_COUNT; ++k)
    EXPECT_NEAR(moons[k].mag, 5.0 + kMagnitudeOffset[k], 1e-12) << kNames[k];
}

TEST(SaturnMoonsTest, ZeroTiltPutsEveryMoonInTheRingPlaneLine) {
  SaturnMoons moons;
  for (double jd : {2415020.0, 2451545.0, 2460000.25}) {
    saturn_moons(jd, made_up_place(0.0, -3.0, 2.0), moons);
    for (const SaturnMoon& m : moons) EXPECT_EQ(m.y, 0.0) << m.name << " at JD " << jd;
  }
}

TEST(SaturnMoonsTest, WestOfTheSunThePhaseMovesEveryMoonBack) {
  // A negative phase angle (Saturn west of the Sun) turns u back by |phase|:
  // the same as the moment earlier by |phase| / daily motion days.
  const double jd = 2451545.0;
  SaturnMoons west, none;
  saturn_moons(jd, made_up_place(20.0, -5.0, 0.0), west);
  saturn_moons(jd, made_up_place(20.0, 0.0, 0.0), none);
  for (int k = 0; k < SATURN_MOON_COUNT; ++k) {
    const double u_west = std::atan2(west[k].x, west[k].z) / kRadPerDeg;
    const double u_none = std::atan2(none[k].x, none[k].z) / kRadPerDeg;
    EXPECT_NEAR(std::remainder(u_none - u_west, 360.0), 5.0, 1e-9) << kNames[k];
  }
}

TEST(SaturnMoonsTest, OrbitsAreCirclesSeenAtTheTilt) {
  for (double jd = 2440000.0; jd < 2470000.0; jd += 2345.678) {
    const SaturnSystem s = saturn_system_at(jd);
    const SaturnPlace& p = s.place;
    const SaturnMoons& moons = s.moons;
    for (int k = 0; k < SATURN_MOON_COUNT; ++k) {
      const SaturnMoon& m = moons[k];
      EXPECT_NEAR(m.x * m.x + m.z * m.z, kRadii[k] * kRadii[k], 1e-9) << m.name;
      EXPECT_NEAR(m.y, -m.z * std::sin(p.tilt * kRadPerDeg), 1e-12) << m.name;
    }
  }
}

TEST(SaturnSystemTest, IsTheStagesInTurn) {
  for (double jd : {2415020.0, 2451545.0, 2460800.5}) {
    const SaturnSystem want = saturn_system_at(jd);
    SaturnPlace place;
    SaturnMoons moons;
    saturn_system(jd, place, moons);
    EXPECT_EQ(place.ra, want.place.ra) << jd;
    EXPECT_EQ(place.dec, want.place.dec) << jd;
    EXPECT_EQ(place.tilt, want.place.tilt) << jd;
    for (int k = 0; k < SATURN_MOON_COUNT; ++k) {
      EXPECT_EQ(moons[k].x, want.moons[k].x) << jd << " " << moons[k].name;
      EXPECT_EQ(moons[k].y, want.moons[k].y) << jd << " " << moons[k].name;
      EXPECT_EQ(moons[k].z, want.moons[k].z) << jd << " " << moons[k].name;
      EXPECT_EQ(moons[k].mag, want.moons[k].mag) << jd << " " << moons[k].name;
    }
  }
}

}  // namespace
}  // namespace tarvo
