#include "astro/planets.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/angles.h"
#include "astro/body.h"
#include "time/circumstances.h"
#include "astro/outer_perturbations.h"
#include "astro/sun.h"
#include "support/fixtures.h"

namespace tarvo {
namespace {

constexpr double kDeg = PI / 180.0;
constexpr double kArcsec = kDeg / 3600.0;

class Planets : public ComputingTest {};

struct Place {
  double hlong, hlat, sdist, edist, glong, glat, size1, mag1;
};

Place place(double mjd, PlanetIndex planet) {
  Place p{};
  planet_position(mjd, planet, p.hlong, p.hlat, p.sdist, p.edist, p.glong, p.glat, p.size1,
                  p.mag1);
  return p;
}

TEST(OuterArguments, AtTheOriginOfTheCenturies) {
  double nu, p, q, s, v, w;
  outer_arguments(0.0, nu, p, q, s, v, w);
  // The constant terms themselves, and V = 5Q - 2P, W = 2P - 6Q + 3S from
  // them (not reduced).
  EXPECT_DOUBLE_EQ(nu, 0.1);
  EXPECT_DOUBLE_EQ(p, 4.14473);
  EXPECT_DOUBLE_EQ(q, 4.641118);
  EXPECT_DOUBLE_EQ(s, 4.250177);
  EXPECT_NEAR(v, 14.91613, 1e-12);
  EXPECT_NEAR(w, -6.806717, 1e-12);
}

TEST(OuterArguments, WholeTurnsRemovedTowardZero) {
  // P, Q and S keep the sign of their linear argument a0 + rate T: in
  // [0, 2pi) after it, in (-2pi, 0] before it (most of the years before
  // 1900). Only whole turns are dropped.
  struct Linear {
    double a0, rate;
  };
  constexpr Linear kLinear[] = {{4.14473, 52.9691}, {4.641118, 21.32991}, {4.250177, 7.478172}};
  for (double t : {2.0, 1.0, 0.3, -0.37, -1.0, -2.5}) {
    double nu, p, q, s, v, w;
    outer_arguments(t, nu, p, q, s, v, w);
    const double reduced[] = {p, q, s};
    for (int k = 0; k < 3; ++k) {
      const double linear = kLinear[k].a0 + kLinear[k].rate * t;
      if (linear >= 0.0) {
        EXPECT_GE(reduced[k], 0.0) << t;
        EXPECT_LT(reduced[k], TWO_PI) << t;
      } else {
        EXPECT_GT(reduced[k], -TWO_PI) << t;
        EXPECT_LE(reduced[k], 0.0) << t;
      }
      EXPECT_NEAR(std::remainder(reduced[k] - linear, TWO_PI), 0.0, 1e-9) << t;
    }
    EXPECT_NEAR(v, 5.0 * q - 2.0 * p, 1e-12);
    EXPECT_NEAR(w, 2.0 * p - 6.0 * q + 3.0 * s, 1e-12);
  }
}

TEST(OuterArguments, SeriesContinuousAcrossTheOrigin) {
  // P, Q and S jump by a turn where their linear arguments change sign
  // (for P and Q at about T = -0.08 and -0.22); the series only see their
  // sines and cosines. The series move by a few radians a century at most.
  constexpr double kE = 0.05;
  for (double t0 : {0.0, -4.14473 / 52.9691, -4.641118 / 21.32991}) {
    double dml1, ds1, dm1, da1, dhl1, dml2, ds2, dm2, da2, dhl2;
    perturb_saturn(t0 - 1e-12, kE, dml1, ds1, dm1, da1, dhl1);
    perturb_saturn(t0 + 1e-12, kE, dml2, ds2, dm2, da2, dhl2);
    EXPECT_NEAR(dml1, dml2, 1e-10) << t0;
    EXPECT_NEAR(dm1, dm2, 1e-10) << t0;
    EXPECT_NEAR(ds1, ds2, 1e-10) << t0;
    EXPECT_NEAR(da1, da2, 1e-10) << t0;
    EXPECT_NEAR(dhl1, dhl2, 1e-10) << t0;
  }
}

TEST(OuterPerturbations, UranusSemiMajorAxisTermIsInAu) {
  // Da of Uranus is -0.003825 cos H AU, not scaled like the others. At
  // T = 0: G = 1.46205, S = 4.250177, H = 2G - S.
  double dl, dr, dml, ds, dm, da, dhl;
  perturb_uranus(0.0, 0.0463444, dl, dr, dml, ds, dm, da, dhl);
  EXPECT_NEAR(da, -0.003825 * std::cos(2.0 * 1.46205 - 4.250177), 1e-15);
}

struct CacheCase {
  double first_mjd;
  const char* why;
};
constexpr CacheCase kCacheCases[] = {
    {0.0, "the moment the cache's moment starts at"},
    {-10000.0, "a moment some other caches use as their empty marker"},
    {36525.0, "J2000"},
};

TEST_F(Planets, ElementCacheFilledOncePerMoment) {
  for (const CacheCase& c : kCacheCases) {
    planets_reset_for_tests();
    EXPECT_EQ(planet_elements_fill_count(), 0) << c.why;
    for (PlanetIndex planet = MERCURY; planet <= PLUTO; ++planet) place(c.first_mjd, planet);
    EXPECT_EQ(planet_elements_fill_count(), 1) << c.why;
    EXPECT_EQ(planet_elements_mjd(), c.first_mjd) << c.why;
    // Filled for all eight, not only the planet asked for first.
    EXPECT_GT(planet_elements(PLUTO).a, 39.0) << c.why;

    place(c.first_mjd + 1.0, MARS);
    EXPECT_EQ(planet_elements_fill_count(), 2) << c.why;
    EXPECT_EQ(planet_elements_mjd(), c.first_mjd + 1.0) << c.why;
    place(c.first_mjd, MARS);
    EXPECT_EQ(planet_elements_fill_count(), 3) << c.why;
  }
}

TEST_F(Planets, MeanLongitudesAtJ2000) {
  // Mean longitudes of date at J2000.0 (JD 2451545.0) from Simon et al.
  // (1994) as tabulated by Meeus, Astronomical Algorithms, table 31.A,
  // degrees. An independent fit: it agrees to within 0.01 degree.
  struct Case {
    PlanetIndex planet;
    double l;
  };
  constexpr Case kCases[] = {
      {MERCURY, 252.250906}, {VENUS, 181.979801},  {MARS, 355.433275},   {JUPITER, 34.351484},
      {SATURN, 50.077471},   {URANUS, 314.055005}, {NEPTUNE, 304.348665},
  };
  planet_mean_elements(36525.0);
  for (const Case& c : kCases) {
    EXPECT_NEAR(planet_elements(c.planet).l, c.l, 0.01) << c.planet;
  }
}

TEST_F(Planets, PlutoIsAFixedEllipseWithNoPerturbations) {
  for (double mjd : {-20000.0, 0.0, 36525.0, 73050.0}) {
    const Place p = place(mjd, PLUTO);
    const PlanetElements& el = planet_elements(PLUTO);
    EXPECT_EQ(el.perihelion, 224.017);
    EXPECT_EQ(el.e, 0.25515);
    EXPECT_EQ(el.i, 17.1329);
    EXPECT_EQ(el.node, 110.191);
    EXPECT_EQ(el.a, 39.8151);

    // The bare ellipse: Kepler's equation and nothing added.
    double nu = 0.0;
    double ecc = 0.0;
    solve_kepler((el.l - el.perihelion) * kDeg, el.e, nu, ecc);
    const double r = el.a * (1.0 - el.e * el.e) / (1.0 + el.e * std::cos(nu));
    const double u = nu + (el.perihelion - el.node) * kDeg;
    double l = std::atan2(std::cos(el.i * kDeg) * std::sin(u), std::cos(u)) + el.node * kDeg;
    reduce_range(l, TWO_PI);
    EXPECT_NEAR(p.sdist, r, 1e-12) << mjd;
    EXPECT_NEAR(p.hlat, std::asin(std::sin(el.i * kDeg) * std::sin(u)), 1e-12) << mjd;
    EXPECT_NEAR(std::remainder(p.hlong - l, TWO_PI), 0.0, 1e-12) << mjd;
  }
}

TEST_F(Planets, SizeAndMagnitudeAtOneAuFromTheTable) {
  constexpr double kSize[] = {6.74, 16.92, 9.36, 196.74, 165.6, 65.8, 62.2, 8.2};
  constexpr double kMag[] = {-0.42, -4.4, -1.52, -9.4, -8.88, -7.19, -6.87, -1.0};
  for (PlanetIndex planet = MERCURY; planet <= PLUTO; ++planet) {
    const Place p = place(30000.0, planet);
    EXPECT_EQ(p.size1, kSize[planet]);
    EXPECT_EQ(p.mag1, kMag[planet]);
  }
}

TEST_F(Planets, GeocentricPlaceIsTheRetardedHeliocentricPlace) {
  // glong and glat are the planet one light time (edist, geometric) earlier
  // seen from the Earth now. Re-deriving them from the geometric place at
  // t - tau differs only through the arguments that the light time does not
  // shift (T of the outer series, the Sun's mean anomaly in the inner
  // ones): 0.05" at most. Leaving the light time out would be off by the
  // planet's motion in it, from 3" (Pluto) to over a minute (Mercury).
  for (double mjd : {5000.5, 29000.25, 45678.0, 70001.75}) {
    double lsun = 0.0;
    double rsun = 0.0;
    sun_position(mjd, lsun, rsun);
    for (PlanetIndex planet = MERCURY; planet <= PLUTO; ++planet) {
      const Place now = place(mjd, planet);
      const Place then = place(mjd - now.edist * light_days_per_au, planet);
      double glong = 0.0;
      double glat = 0.0;
      geocentric_place(then.hlong, then.hlat, then.sdist * std::cos(then.hlat),
                       lsun + PI, rsun, glong, glat);
      EXPECT_NEAR(std::remainder(now.glong - glong, TWO_PI), 0.0, 0.2 * kArcsec)
          << planet << " at " << mjd;
      EXPECT_NEAR(now.glat, glat, 0.2 * kArcsec) << planet << " at " << mjd;
    }
  }
}

TEST_F(Planets, PlaceAsPhasorsIsThePlaceAsAngles) {
  for (double mjd : {-20000.0, 36525.0, 45678.25, 80000.5}) {
    for (PlanetIndex planet = MERCURY; planet <= PLUTO; ++planet) {
      const PlanetPlace q = planet_place(mjd, planet);
      const Place p = place(mjd, planet);
      EXPECT_EQ(heliocentric_longitude(q), p.hlong);
      EXPECT_EQ(heliocentric_latitude(q), p.hlat);
      EXPECT_EQ(q.edist, p.edist);
      for (const Phasor f : {q.glong, q.glat}) EXPECT_NEAR(f.c * f.c + f.s * f.s, 1.0, 1e-15);
      EXPECT_NEAR(q.glong.c, std::cos(p.glong), 1e-15) << planet << " at " << mjd;
      EXPECT_NEAR(q.glong.s, std::sin(p.glong), 1e-15) << planet << " at " << mjd;
      EXPECT_NEAR(q.glat.c, std::cos(p.glat), 1e-15) << planet << " at " << mjd;
      EXPECT_NEAR(q.glat.s, std::sin(p.glat), 1e-15) << planet << " at " << mjd;
    }
  }
}

TEST_F(Planets, GeocentricPlacesInRangeAndLatitudeSignOfOuterPlanets) {
  for (double mjd = -20000.0; mjd <= 80000.0; mjd += 97.3) {
    for (PlanetIndex planet = MERCURY; planet <= PLUTO; ++planet) {
      const Place p = place(mjd, planet);
      ASSERT_GE(p.glong, 0.0);
      ASSERT_LT(p.glong, TWO_PI);
      ASSERT_GE(p.hlong, 0.0);
      ASSERT_LT(p.hlong, TWO_PI);
      ASSERT_TRUE(std::isfinite(p.glat));
      // Seen from inside their orbits the outer planets stay on the side
      // of the ecliptic they are on (hlat is geometric, glat one light time
      // earlier, so a planet just crossing the ecliptic is left out).
      if (planet >= MARS && std::fabs(p.hlat) > 1e-5) {
        ASSERT_EQ(std::signbit(p.glat), std::signbit(p.hlat)) << planet << " at " << mjd;
      }
    }
  }
}

struct ConjunctionCase {
  double rp;      // AU
  double psi;     // radians
  double ll;      // l minus the Earth's longitude, radians
  double glong;   // expected, relative to the Earth's longitude
  double height;  // expected glat = atan(rp tan psi / height)
  const char* why;
};

TEST(GeocentricPlace, LatitudeAtExactConjunctionOrOppositionIsTheGeometricLimit) {
  constexpr double kEarth = 1.2;  // the Earth's heliocentric longitude
  constexpr double kR = 0.99;     // the Earth-Sun distance
  const ConjunctionCase kCases[] = {
      {5.2, 0.02, 0.0, 0.0, 5.2 - kR, "Jupiter at opposition"},
      {1.45, -0.03, PI, PI, 1.45 + kR, "Mars at conjunction, behind the Sun"},
      {0.72, 0.05, 0.0, PI, kR - 0.72, "Venus at inferior conjunction"},
      {0.39, -0.1, PI, PI, kR + 0.39, "Mercury at superior conjunction"},
  };
  for (const ConjunctionCase& c : kCases) {
    double glong = -1.0;
    double glat = 0.0;
    geocentric_place(kEarth + c.ll, c.psi, c.rp, kEarth, kR, glong, glat);
    ASSERT_TRUE(std::isfinite(glat)) << c.why;
    EXPECT_NEAR(glat, std::atan(c.rp * std::tan(c.psi) / c.height), 1e-12) << c.why;
    double want = kEarth + c.glong;
    reduce_range(want, TWO_PI);
    EXPECT_NEAR(std::remainder(glong - want, TWO_PI), 0.0, 1e-12) << c.why;

    // The limit joins the quotient used a little way off.
    double glong_near = 0.0;
    double glat_near = 0.0;
    geocentric_place(kEarth + c.ll + 1e-6, c.psi, c.rp, kEarth, kR, glong_near,
                     glat_near);
    EXPECT_NEAR(glat_near, glat, 1e-9) << c.why;
  }
}

}  // namespace
}  // namespace tarvo
