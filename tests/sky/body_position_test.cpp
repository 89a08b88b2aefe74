#include "sky/body_position.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <string>

#include "astro/angles.h"
#include "astro/moon.h"
#include "astro/planets.h"
#include "astro/reductions.h"
#include "time/report.h"
#include "astro/sun.h"
#include "objects/objects.h"
#include "support/fixtures.h"
#include "time/clock.h"

namespace tarvo {
namespace {

constexpr double kDeg = PI / 180.0;
constexpr double kArcsec = kDeg / 3600.0;
constexpr double kMinute = 1.0 / 1440.0;

class BodyPositionTest : public ComputingTest {};

// Philadelphia-like site on 2003 Aug 27, 22h UTC (Mars at opposition).
Circumstances site() {
  Circumstances c;
  c.mjd = 37859.416666666664;
  c.lat = 40.0 * kDeg;
  c.lng = -75.15 * kDeg;
  c.tz = 4.0;
  c.temp = 20.0;
  c.pressure = 1013.0;
  c.elev = 30.0 / 20930000.0;
  c.epoch = EOD;
  c.tzname = {'E', 'D', 'T', '\0'};
  return c;
}

// Angle between two directions given as (longitude-like, latitude-like),
// from the chord so that small angles keep their precision.
double separation(double a1, double d1, double a2, double d2) {
  const double dx = std::cos(d1) * std::cos(a1) - std::cos(d2) * std::cos(a2);
  const double dy = std::cos(d1) * std::sin(a1) - std::cos(d2) * std::sin(a2);
  const double dz = std::sin(d1) - std::sin(d2);
  return 2.0 * std::asin(std::sqrt(dx * dx + dy * dy + dz * dz) / 2.0);
}

TEST_F(BodyPositionTest, JupiterCacheFollowsHalfTheToleranceWindow) {
  // Half of 0.0012 days per arc second times 60 arc seconds is 51.84 minutes.
  const Circumstances c = site();
  BodyPosition p;
  EXPECT_EQ(body_position(JUPITER, 60.0, c, p), 1);
  const BodyPosition first = p;
  EXPECT_EQ(body_position(JUPITER, 60.0, c, p), 0);
  EXPECT_EQ(p.ra, first.ra);
  EXPECT_EQ(p.alt, first.alt);

  Circumstances later = c;
  later.mjd = c.mjd + 50.0 * kMinute;
  EXPECT_EQ(body_position(JUPITER, 60.0, later, p), 0);
  // The slow quantities came from the slot, the horizon is of the new moment.
  EXPECT_EQ(p.ra, first.ra);
  EXPECT_EQ(p.edist, first.edist);
  EXPECT_NE(p.az, first.az);
  const BodyPosition cached_later = p;

  later.mjd = c.mjd + 55.0 * kMinute;
  EXPECT_EQ(body_position(JUPITER, 60.0, later, p), 1);
  EXPECT_NE(p.ra, first.ra);

  // The cached horizon at +50 minutes is the fresh one to well within the
  // tolerance: only Jupiter's own motion in 50 minutes is missing.
  body_position_reset_for_tests();
  later.mjd = c.mjd + 50.0 * kMinute;
  EXPECT_EQ(body_position(JUPITER, 60.0, later, p), 1);
  EXPECT_LT(separation(p.az, p.alt, cached_later.az, cached_later.alt), 30 * kArcsec);
}

TEST_F(BodyPositionTest, ChangeOfSiteOrWeatherRecomputes) {
  struct Case {
    void (*change)(Circumstances&);
    int want;
    const char* why;
  };
  const Case cases[] = {
      {[](Circumstances& c) { c.temp += 1.0; }, 1, "temperature"},
      {[](Circumstances& c) { c.pressure = 0.0; }, 1, "pressure"},
      {[](Circumstances& c) { c.lat += 1e-9; }, 1, "latitude"},
      {[](Circumstances& c) { c.lng -= 1e-9; }, 1, "longitude"},
      {[](Circumstances& c) { c.tz = 5.0; }, 1, "time zone"},
      {[](Circumstances& c) { c.elev = 0.0; }, 1, "elevation"},
      {[](Circumstances& c) { c.epoch = 36525.0; }, 1, "epoch"},
      {[](Circumstances& c) { c.tzname = {'X', 'Y', 'Z', '\0'}; }, 0, "zone name only"},
      {[](Circumstances&) {}, 0, "nothing"},
  };
  for (const Case& k : cases) {
    body_position_reset_for_tests();
    const Circumstances c = site();
    BodyPosition p;
    ASSERT_EQ(body_position(SATURN, 60.0, c, p), 1);
    Circumstances changed = c;
    k.change(changed);
    EXPECT_EQ(body_position(SATURN, 60.0, changed, p), k.want) << k.why;
  }
}

TEST_F(BodyPositionTest, ToleranceZeroReusesOnlyTheSameMoment) {
  const Circumstances c = site();
  for (BodyId body : {MERCURY, PLUTO, SUN, MOON}) {
    BodyPosition p;
    EXPECT_EQ(body_position(body, 0.0, c, p), 1) << body;
    EXPECT_EQ(body_position(body, 0.0, c, p), 0) << body;
    Circumstances next = c;
    next.mjd = c.mjd + 1e-9;
    EXPECT_EQ(body_position(body, 0.0, next, p), 1) << body;
    EXPECT_EQ(body_position(body, 0.0, c, p), 1) << body;
  }
}

TEST_F(BodyPositionTest, EachBodyHasItsOwnSlot) {
  const Circumstances c = site();
  BodyPosition p;
  for (int b = MERCURY; b <= MOON; ++b) {
    EXPECT_EQ(body_position(static_cast<BodyId>(b), 60.0, c, p), 1) << b;
  }
  for (int b = MERCURY; b <= MOON; ++b) {
    EXPECT_EQ(body_position(static_cast<BodyId>(b), 60.0, c, p), 0) << b;
  }
}

TEST_F(BodyPositionTest, EpochChangesOnlyRaAndDec) {
  Circumstances c = site();
  for (BodyId body : {SUN, MOON, MARS, NEPTUNE}) {
    c.epoch = EOD;
    BodyPosition of_date;
    body_position(body, 0.0, c, of_date);
    c.epoch = 0.0;  // 1900 Jan 0.5
    BodyPosition of_1900;
    body_position(body, 0.0, c, of_1900);
    EXPECT_GT(separation(of_date.ra, of_date.dec, of_1900.ra, of_1900.dec), 0.9 * kDeg) << body;
    EXPECT_EQ(of_date.az, of_1900.az) << body;
    EXPECT_EQ(of_date.alt, of_1900.alt) << body;
    EXPECT_EQ(of_date.edist, of_1900.edist) << body;
    EXPECT_EQ(of_date.mag, of_1900.mag) << body;
    // With EOD ra and dec are the place of date, which precessing back to
    // the moment itself reproduces.
    double ra = of_1900.ra, dec = of_1900.dec;
    precess(0.0, c.mjd, ra, dec);
    EXPECT_LT(separation(ra, dec, of_date.ra, of_date.dec), 1e-9) << body;
  }
}

TEST_F(BodyPositionTest, PressureZeroGivesTheUnrefractedAltitude) {
  Circumstances c = site();
  for (BodyId body : {SUN, MOON, VENUS, URANUS}) {
    c.pressure = 0.0;
    BodyPosition bare;
    body_position(body, 0.0, c, bare);
    c.pressure = 1013.0;
    BodyPosition refracted;
    body_position(body, 0.0, c, refracted);
    double want = 0.0;
    refract(1013.0, c.temp, bare.alt, want);
    EXPECT_EQ(refracted.alt, want) << body;
    EXPECT_EQ(refracted.az, bare.az) << body;
  }
}

TEST_F(BodyPositionTest, SunFixedFields) {
  const Circumstances c = site();
  BodyPosition p;
  body_position(SUN, 0.0, c, p);
  EXPECT_EQ(p.elong, 0.0);
  EXPECT_EQ(p.hlat, 0.0);
  EXPECT_EQ(p.sdist, 0.0);
  EXPECT_EQ(p.mag, -26.8);
  // 2 x 0.00465242 AU seen from 1 AU: 1919.3".
  EXPECT_NEAR(p.size * p.edist, 1919.26, 0.01);
  double lambda = 0.0, R = 0.0;
  sun_position(c.mjd, lambda, R);
  EXPECT_EQ(p.edist, R);
  // hlong is the Earth's heliocentric longitude: opposite the Sun's
  // apparent longitude (within nutation and aberration, < 40").
  double earth = lambda + PI;
  reduce_range(earth, TWO_PI);
  EXPECT_NEAR(p.hlong, earth, 40 * kArcsec);
}

TEST_F(BodyPositionTest, ElongationSign) {
  struct Case {
    double lambda, beta, lambda_s, want;
    const char* why;
  };
  const Case cases[] = {
      {PI, 0.0, 0.0, PI, "exactly opposite the Sun: +180"},
      {PI + 1e-6, 0.0, 0.0, -(PI - 1e-6), "just past opposition: near -180"},
      {0.5, 0.0, 0.0, 0.5, "east of the Sun, evening"},
      {TWO_PI - 0.5, 0.0, 0.0, -0.5, "west of the Sun, morning"},
      {0.2, 0.0, TWO_PI - 0.1, 0.3, "east, across the equinox"},
      {TWO_PI - 0.1, 0.0, 0.2, -0.3, "west, across the equinox"},
      {TWO_PI + 0.1, 0.0, 0.05, 0.05, "longitude past 2pi (nutation added)"},
      {-0.01, 0.0, 0.05, -0.06, "longitude below 0"},
      {1.0, 0.3, 1.0, 0.3, "same longitude: the latitude, positive"},
  };
  for (const Case& k : cases) {
    double e = 0.0;
    elongation(k.lambda, k.beta, k.lambda_s, e);
    EXPECT_NEAR(e, k.want, 1e-9) << k.why;
  }
}

TEST_F(BodyPositionTest, MoonFields) {
  Circumstances c = site();
  for (int day = 0; day < 30; day += 3) {
    c.mjd = site().mjd + day;
    BodyPosition p;
    body_position(MOON, 0.0, c, p);
    EXPECT_GT(p.edist, 350000.0);  // kilometres
    EXPECT_LT(p.edist, 410000.0);
    EXPECT_NEAR(p.size, 2.0 * 0.2725 * 6378.14 / p.edist / kArcsec, 2.0);
    EXPECT_NEAR(p.phase, 100.0 * std::fabs(p.elong) / 180.0, 1e-9);
    EXPECT_NEAR(p.sdist, 1.0, 0.02);
    // hlong, hlat are geocentric for the Moon.
    double lambda = 0.0, beta = 0.0, parallax = 0.0;
    moon_position(c.mjd, lambda, beta, parallax);
    EXPECT_EQ(p.hlat, beta);
    EXPECT_NEAR(std::remainder(p.hlong - lambda, TWO_PI), 0.0, 20 * kArcsec);
  }
  // The total lunar eclipse of 2000 Jan 21, greatest at 04:44 UT: the Moon
  // opposite the Sun, magnitude -12.7 and all but fully lit.
  c.mjd = 36544.5 + 4.733 / 24.0;
  BodyPosition full;
  body_position(MOON, 0.0, c, full);
  EXPECT_GT(std::fabs(full.elong), 179.0);
  EXPECT_NEAR(full.mag, -12.7, 0.01);
  EXPECT_GT(full.phase, 99.4);
}

TEST_F(BodyPositionTest, PlanetFields) {
  const Circumstances c = site();
  for (int b = MERCURY; b <= PLUTO; ++b) {
    const BodyId body = static_cast<BodyId>(b);
    BodyPosition p;
    body_position(body, 0.0, c, p);
    double l, hb, r, delta, glong, glat, size1, mag1;
    planet_position(c.mjd, b, l, hb, r, delta, glong, glat, size1, mag1);
    EXPECT_EQ(p.hlong, l) << b;
    EXPECT_EQ(p.hlat, hb) << b;
    EXPECT_EQ(p.sdist, r) << b;
    EXPECT_EQ(p.edist, delta) << b;
    EXPECT_NEAR(p.size, size1 / delta, 1e-12) << b;
    EXPECT_GE(p.phase, 0.0) << b;
    EXPECT_LE(p.phase, 100.0) << b;
    EXPECT_GE(p.ra, 0.0) << b;
    EXPECT_LT(p.ra, TWO_PI) << b;
  }
  // Mars at its 2003 opposition: fully lit, about -2.9, 25" across, 0.373 AU
  // (Astronomical Almanac 2003).
  BodyPosition mars;
  body_position(MARS, 0.0, c, mars);
  EXPECT_GT(mars.phase, 99.5);
  EXPECT_NEAR(mars.mag, -2.9, 0.3);
  EXPECT_NEAR(mars.size, 25.1, 0.5);
  EXPECT_NEAR(mars.edist, 0.373, 0.002);
  EXPECT_GT(std::fabs(mars.elong), 165.0);
}

TEST_F(BodyPositionTest, UndefinedObjectIsAllZeroAndReported) {
  const Circumstances c = site();
  BodyPosition p;
  p.ra = 1.0;
  p.alt = 1.0;
  p.mag = 1.0;
  EXPECT_EQ(body_position(OBJ_X, 60.0, c, p), 1);
  EXPECT_TRUE(undefined_object(OBJ_X));
  EXPECT_EQ(last_report(), "") << "the caller shows it";
  EXPECT_EQ(p.ra, 0.0);
  EXPECT_EQ(p.dec, 0.0);
  EXPECT_EQ(p.az, 0.0);
  EXPECT_EQ(p.alt, 0.0);
  EXPECT_EQ(p.mag, 0.0);
  EXPECT_EQ(p.hlong, 0.0);
  EXPECT_EQ(body_position(OBJ_Y, 60.0, c, p), 1);
  EXPECT_TRUE(undefined_object(OBJ_Y));
}

TEST_F(BodyPositionTest, ObjectsAreNeverCached) {
  const Circumstances c = site();
  UserObject& x = user_object(OBJ_X);
  x.kind = OBJ_FIXED;
  x.fixed = {1.0, 0.3, 4.5, 12.0, c.mjd, {}};
  BodyPosition p;
  EXPECT_EQ(body_position(OBJ_X, 3600.0, c, p), 1);
  EXPECT_EQ(body_position(OBJ_X, 3600.0, c, p), 1);
  // A fixed object: no heliocentric place, no distance, so no phase and no
  // parallax; its place of date at its own epoch is its ra and dec.
  EXPECT_EQ(p.hlong, NO_HELIO);
  EXPECT_EQ(p.edist, 0.0);
  EXPECT_EQ(p.phase, 0.0);
  EXPECT_EQ(p.mag, 4.5);
  EXPECT_EQ(p.size, 12.0);
  EXPECT_NEAR(p.ra, 1.0, 1e-12);
  EXPECT_NEAR(p.dec, 0.3, 1e-12);
  double ha = local_sidereal_time(c) * 15.0 * kDeg - 1.0, alt = 0.0, az = 0.0;
  hadec_to_altaz(c.lat, ha, 0.3, alt, az);
  double apparent = 0.0;
  refract(c.pressure, c.temp, alt, apparent);
  EXPECT_NEAR(p.alt, apparent, 1e-12);
  EXPECT_NEAR(p.az, az, 1e-12);
}

TEST_F(BodyPositionTest, OrbitObjectTakesItsEclipticPlaceOfDate) {
  // Jupiter-like elements of the moment; no nutation or aberration is added
  // to an object's place.
  const Circumstances c = site();
  UserObject& y = user_object(OBJ_Y);
  y.kind = OBJ_ELLIPTICAL;
  y.elliptical = {1.3, 100.5, 274.0, 5.2, 0.0831, 0.048, 0.0, c.mjd, c.mjd,
                  {-9.4, 0.0, 1}, 196.74, {}};
  BodyPosition p;
  EXPECT_EQ(body_position(OBJ_Y, 60.0, c, p), 1);
  EXPECT_NEAR(p.sdist, 5.2 * (1.0 - 0.048), 1e-12);  // M = 0 at the epoch
  EXPECT_NEAR(p.size, 196.74 / p.edist, 0.01);
  EXPECT_GT(p.phase, 95.0);
  // Its geocentric ecliptic place converts to the ra, dec of date (the
  // pipeline turns it as a vector: the same to rounding).
  double lpd, psi, rp, rho, lam, bet, size, mag;
  object_position(c.mjd, OBJ_Y, lpd, psi, rp, rho, lam, bet, size, mag);
  double ra = 0.0, dec = 0.0;
  ecliptic_to_equatorial(c.mjd, bet, lam, ra, dec);
  EXPECT_NEAR(p.ra, ra, 1e-15);
  EXPECT_NEAR(p.dec, dec, 1e-15);
  EXPECT_EQ(p.hlong, lpd);
  EXPECT_EQ(p.mag, mag);
}

TEST_F(BodyPositionTest, SameSiteSameLocalDayWithinHalf) {
  const Circumstances a = site();
  Circumstances b = a;
  b.mjd += 3.0;
  b.tzname = {'U', 'T', 'C', '\0'};
  EXPECT_TRUE(same_site(a, b));  // the moment and the zone name are not compared
  b.elev = a.elev * 2.0;
  EXPECT_FALSE(same_site(a, b));

  struct DayCase {
    double mjd1, tz1, mjd2, tz2;
    bool want;
    const char* why;
  };
  const DayCase days[] = {
      {36524.5, 0.0, 36525.49, 0.0, true, "UT midnight to 23:45 UT"},
      {36524.5, 0.0, 36525.5, 0.0, false, "the next UT midnight"},
      // 5 hours behind UTC: 03:00 UTC is 22:00 local of the day before.
      {36524.625, 5.0, 36524.0, 5.0, true, "both on the local day before"},
      {36524.625, 5.0, 36524.75, 5.0, false, "22:00 and 01:00 local"},
      {36524.75, -3.0, 36525.4, -3.0, false, "3 hours ahead: crosses local midnight"},
  };
  for (const DayCase& d : days) {
    Circumstances x = a, y = a;
    x.mjd = d.mjd1;
    x.tz = d.tz1;
    y.mjd = d.mjd2;
    y.tz = d.tz2;
    EXPECT_EQ(same_local_day(x, y), d.want) << d.why;
  }

  Circumstances x = a, y = a;
  x.mjd = 100.0;
  y.mjd = 100.25;
  EXPECT_TRUE(within_half(x, y, 0.5));  // exactly half: still within
  EXPECT_TRUE(within_half(y, x, 0.5));
  EXPECT_FALSE(within_half(x, y, 0.4999));
}

// Every quantity of two places, exactly.
void expect_same(const BodyPosition& a, const BodyPosition& b, const std::string& why) {
  const double BodyPosition::*fields[] = {&BodyPosition::ra,    &BodyPosition::dec,   &BodyPosition::az,
                                          &BodyPosition::alt,   &BodyPosition::sdist, &BodyPosition::edist,
                                          &BodyPosition::elong, &BodyPosition::hlong, &BodyPosition::hlat,
                                          &BodyPosition::size,  &BodyPosition::phase, &BodyPosition::mag};
  for (std::size_t i = 0; i < std::size(fields); ++i)
    EXPECT_EQ(a.*fields[i], b.*fields[i]) << why << ", quantity " << i;
}

Wanted wanted_of(std::initializer_list<Wanted::Quantity> quantities) {
  Wanted w = WANT_NOTHING;
  for (Wanted::Quantity q : quantities) w |= want(q);
  return w;
}

TEST_F(BodyPositionTest, OnlyTheWantedQuantitiesComeBackTheRestZero) {
  struct Case {
    Wanted wanted;
    const char* what;
  };
  const Case cases[] = {
      {wanted_of({Wanted::PLACE}), "place"},
      {wanted_of({Wanted::HORIZON}), "horizon"},
      {wanted_of({Wanted::DETAILS}), "details"},
      {wanted_of({Wanted::PLACE, Wanted::HORIZON}), "place and horizon"},
      {wanted_of({Wanted::PLACE, Wanted::DETAILS}), "place and details"},
      {WANT_NOTHING, "nothing"},
      {WANT_EVERYTHING, "everything"},
  };
  Circumstances c = site();
  c.epoch = 36525.0;  // ra and dec precessed: the place of date is not the answer
  for (BodyId body : {SUN, MOON, MERCURY, MARS, JUPITER, PLUTO}) {
    body_position_reset_for_tests();
    BodyPosition full;
    ASSERT_EQ(body_position(body, 0.0, c, full), 1);
    for (const Case& k : cases) {
      const std::string why = std::string(k.what) + ", body " + std::to_string(body);
      body_position_reset_for_tests();
      BodyPosition p;
      p.ra = p.az = p.mag = 99.0;
      EXPECT_EQ(body_position(body, 0.0, c, p, k.wanted), 1) << why;
      BodyPosition expected{};
      if (k.wanted.wants(Wanted::DETAILS)) expected = full;
      expected.ra = k.wanted.wants(Wanted::PLACE) ? full.ra : 0.0;
      expected.dec = k.wanted.wants(Wanted::PLACE) ? full.dec : 0.0;
      expected.az = k.wanted.wants(Wanted::HORIZON) ? full.az : 0.0;
      expected.alt = k.wanted.wants(Wanted::HORIZON) ? full.alt : 0.0;
      expect_same(p, expected, why);
    }
  }
}

// A listing that wants only R.A. fills the slots; the screen's next pass at
// the same moment, or at a later one that reuses the slot, wants everything
// and must see exactly what it would have seen had it computed every slot.
TEST_F(BodyPositionTest, APassThatWantsMoreThanTheSlotHoldsGetsTheFullValues) {
  const Circumstances c = site();
  Circumstances later = c;
  later.mjd = c.mjd + 0.5 * kMinute;  // inside every body's 60-arc-second window but the Moon's
  for (BodyId body : {SUN, MOON, MERCURY, VENUS, JUPITER, NEPTUNE}) {
    for (double tolerance : {0.0, 60.0}) {
      for (Wanted first : {wanted_of({Wanted::PLACE}), wanted_of({Wanted::HORIZON}), WANT_NOTHING}) {
        const std::string why = "body " + std::to_string(body) + ", tolerance " +
                                std::to_string(tolerance) + ", first wanted " +
                                std::to_string(first.bits);
        body_position_reset_for_tests();
        BodyPosition same, next;
        body_position(body, tolerance, c, same);
        const int next_fresh = body_position(body, tolerance, later, next);

        body_position_reset_for_tests();
        BodyPosition p;
        body_position(body, tolerance, c, p, first);
        EXPECT_EQ(body_position(body, tolerance, c, p), 0) << why;
        expect_same(p, same, why + ", same moment");
        EXPECT_EQ(body_position(body, tolerance, later, p), next_fresh) << why;
        expect_same(p, next, why + ", later moment");
      }
    }
  }
}

// The floating-point error of a pass is raised by what the pass computes: a
// horizon nobody wants at an impossible latitude raises nothing, a wanted one
// raises it.
TEST_F(BodyPositionTest, OnlyAWantedQuantityRaisesItsFloatingPointError) {
  Circumstances c = site();
  c.lat = std::numeric_limits<double>::infinity();
  for (BodyId body : {SUN, MOON, MARS}) {
    for (bool horizon : {false, true}) {
      body_position_reset_for_tests();
      std::feclearexcept(FE_ALL_EXCEPT);
      BodyPosition p;
      body_position(body, 0.0, c, p, want(horizon ? Wanted::HORIZON : Wanted::PLACE));
      EXPECT_EQ(std::fetestexcept(FE_INVALID) != 0, horizon) << body << " horizon " << horizon;
    }
  }
}

// Far from the present some theories fail (Jupiter's beyond the year
// 79000): the rise/set search then evaluates at a NaN moment, which stays
// in the slot. The pass that reported the failure is over, but the next
// one, at an ordinary moment, must not raise the floating-point error
// again by an ordered comparison with that NaN.
TEST_F(BodyPositionTest, ASlotLeftAtANanMomentRaisesNothingAfterwards) {
  Circumstances failed = site();
  failed.mjd = std::numeric_limits<double>::quiet_NaN();
  const Circumstances c = site();
  for (BodyId body : {JUPITER, SUN, MOON}) {
    BodyPosition p;
    body_position(body, 0.0, failed, p);
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(body_position(body, 60.0, c, p), 1) << body;
    EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0) << body;
  }
  Circumstances x = c;
  x.mjd = std::numeric_limits<double>::quiet_NaN();
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_FALSE(within_half(x, c, 0.5));
  EXPECT_EQ(std::fetestexcept(FE_INVALID), 0);
}

}  // namespace
}  // namespace tarvo
