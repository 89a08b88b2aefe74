// The Sun and the planets against ERFA over 1900-2100.
//
// References: eraPlan94 (heliocentric Mercury to Neptune) and eraEpv00
// (heliocentric Earth), both equatorial J2000 (the 0.02" frame bias between
// FK5 J2000 and ICRS is far below what is measured here). They are rotated
// to the mean ecliptic and equinox of date with eraEcm06 (IAU 2006
// precession and obliquity, the frame of the theories' mean elements).
//
// The theories take UT, ERFA takes TT; both are handed the same number and
// Delta T is ignored, so the comparison measures the theories themselves.
// (Delta T runs from -3 s in 1900 to about 70 s now; in a user's UT it adds
// the planet's motion in that time, a few arc seconds for Mercury and the
// Sun's 3" at most, less for the others.) Pluto has no ERFA counterpart.
//
// Geocentric places: the theory's glong and glat are the planet one light
// time earlier seen from the Earth at the moment; ERFA's are formed the
// same way, the planet at t - tau from eraPlan94 minus the Earth at t, with
// tau iterated. The Sun is compared geometrically, as the theory gives it.

#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "time/circumstances.h"
#include "astro/planets.h"
#include "astro/sun.h"
#include "support/erfa_reference.h"
#include "support/fixtures.h"

namespace tarvo {
namespace {

constexpr double FIRST_MJD = 0.0;        // 1900 Jan 0.5
constexpr double LAST_MJD = 73050.0;     // 2100 Jan 0.5
constexpr double STEP_DAYS = 2.718281;   // not commensurate with any period

// What ERFA gives for one moment: the Earth's heliocentric position and the
// rotation from its equatorial J2000 frame to the ecliptic of date. ERFA
// takes its arrays as non-const pointers, hence no const Moments below.
struct Moment {
  double mjd;
  double earth[3];
  double to_ecliptic_of_date[3][3];
};

Moment erfa_moment(double mjd) {
  Moment m{};
  m.mjd = mjd;
  double pvh[2][3];
  double pvb[2][3];
  eraEpv00(MJD_JD_OFFSET, mjd, pvh, pvb);
  eraCp(pvh[0], m.earth);
  eraEcm06(MJD_JD_OFFSET, mjd, m.to_ecliptic_of_date);
  return m;
}

void planet_heliocentric(double mjd, PlanetIndex planet, double p[3]) {
  double pv[2][3];
  eraPlan94(MJD_JD_OFFSET, mjd, PLAN94_NUMBER[planet], pv);
  eraCp(pv[0], p);
}

// Largest differences over the sample dates.
struct Errors {
  double lon = 0.0;  // arc seconds
  double lat = 0.0;  // arc seconds
  double r = 0.0;    // AU
  void take(const Spherical& theory, const Spherical& erfa) {
    lon = std::max(lon, angle_difference(theory.lon, erfa.lon) * ARCSEC_PER_RAD);
    lat = std::max(lat, std::fabs(theory.lat - erfa.lat) * ARCSEC_PER_RAD);
    r = std::max(r, std::fabs(theory.r - erfa.r));
  }
};

struct Bounds {
  const char* name;
  double lon;  // arc seconds
  double lat;  // arc seconds
  double r;    // AU
};

void expect_within(const Errors& e, const Bounds& b, const char* what) {
  std::printf("%-8s %-12s lon %7.2f\"  lat %6.2f\"  r %.7f AU\n", b.name, what, e.lon, e.lat,
              e.r);
  EXPECT_LE(e.lon, b.lon) << b.name << " " << what << " longitude";
  EXPECT_LE(e.lat, b.lat) << b.name << " " << what << " latitude";
  EXPECT_LE(e.r, b.r) << b.name << " " << what << " distance";
}

struct Place {
  Spherical helio;
  Spherical geo;  // light-time corrected direction, geometric distance
};

Place theory_place(double mjd, PlanetIndex planet) {
  Place p{};
  double size1 = 0.0;
  double mag1 = 0.0;
  planet_position(mjd, planet, p.helio.lon, p.helio.lat, p.helio.r, p.geo.r, p.geo.lon, p.geo.lat,
                  size1, mag1);
  return p;
}

Place erfa_place(Moment& m, PlanetIndex planet) {
  Place p{};
  double v[3];
  planet_heliocentric(m.mjd, planet, v);
  p.helio = spherical_in(m.to_ecliptic_of_date, v);
  double g[3];
  eraPmp(v, m.earth, g);
  const double geometric_distance = eraPm(g);
  // The planet at t - tau seen from the Earth at t, tau iterated.
  double tau = geometric_distance * light_days_per_au;
  for (int i = 0; i < 3; ++i) {
    planet_heliocentric(m.mjd - tau, planet, v);
    eraPmp(v, m.earth, g);
    tau = eraPm(g) * light_days_per_au;
  }
  p.geo = spherical_in(m.to_ecliptic_of_date, g);
  p.geo.r = geometric_distance;
  return p;
}

TEST(SunAccuracy, GeometricPlaceAgainstErfa) {
  // Largest measured: longitude 14.4", distance 0.0000219 AU.
  constexpr Bounds bounds = {"Sun", 16.0, 0.0, 0.000025};
  Errors errors;
  for (double mjd = FIRST_MJD; mjd <= LAST_MJD; mjd += STEP_DAYS) {
    Spherical theory{};
    sun_position(mjd, theory.lon, theory.r);
    Moment m = erfa_moment(mjd);
    double sun[3];
    eraSxp(-1.0, m.earth, sun);
    Spherical erfa = spherical_in(m.to_ecliptic_of_date, sun);
    erfa.lat = 0.0;  // the theory keeps the Sun on the ecliptic
    errors.take(theory, erfa);
  }
  expect_within(errors, bounds, "geocentric");
}

// Bounds a little above the largest errors measured over these dates
// (longitude ", latitude ", distance AU):
//            heliocentric                 geocentric
//   Mercury   14.7   3.95 0.0000156        23.1   2.96 0.0000509
//   Venus      7.06  1.42 0.0000144        40.8   5.93 0.0000589
//   Mars      16.4   2.63 0.000103         39.7   8.13 0.000138
//   Jupiter   64.6   2.55 0.000559         75.4   3.29 0.000636
//   Saturn   224    16.8  0.00505         241    18.7  0.00522
//   Uranus    64.8   9.26 0.00329          67.8   9.75 0.00329
//   Neptune   25.0   4.20 0.00114          25.4   4.34 0.00117
// Near inferior conjunction or opposition the Sun's own error (14") is
// seen from a small distance, hence Venus and Mars geocentric. Part of the
// outer planets' figures is eraPlan94's own error: against the DE404-fitted
// series of the almanac program aa (astrometric J2000 places every 29.3
// days) the theory is within 44" for Jupiter, 236" for Saturn, 39" for
// Uranus and 32" for Neptune, and eraPlan94 within 81", 98", 91" and 12".
constexpr std::array<Bounds, 7> HELIO_BOUNDS = {{
    {"Mercury", 16.0, 4.5, 0.000018},
    {"Venus", 8.0, 1.7, 0.000017},
    {"Mars", 18.0, 3.0, 0.000115},
    {"Jupiter", 72.0, 3.0, 0.00062},
    {"Saturn", 245.0, 18.5, 0.0056},
    {"Uranus", 72.0, 10.5, 0.0036},
    {"Neptune", 28.0, 4.7, 0.00126},
}};
constexpr std::array<Bounds, 7> GEO_BOUNDS = {{
    {"Mercury", 26.0, 3.5, 0.000057},
    {"Venus", 45.0, 6.6, 0.000066},
    {"Mars", 44.0, 9.0, 0.000155},
    {"Jupiter", 84.0, 3.7, 0.0007},
    {"Saturn", 265.0, 21.0, 0.0058},
    {"Uranus", 75.0, 11.0, 0.0037},
    {"Neptune", 28.0, 4.8, 0.0013},
}};

class PlanetsAccuracy : public ComputingTest {};

TEST_F(PlanetsAccuracy, HeliocentricAndGeocentricPlacesAgainstErfa) {
  std::array<Errors, 7> helio{};
  std::array<Errors, 7> geo{};
  for (double mjd = FIRST_MJD; mjd <= LAST_MJD; mjd += STEP_DAYS) {
    Moment m = erfa_moment(mjd);
    for (PlanetIndex planet = 0; planet < 7; ++planet) {
      const Place theory = theory_place(mjd, planet);
      const Place erfa = erfa_place(m, planet);
      helio[planet].take(theory.helio, erfa.helio);
      geo[planet].take(theory.geo, erfa.geo);
    }
  }
  for (PlanetIndex planet = 0; planet < 7; ++planet) {
    expect_within(helio[planet], HELIO_BOUNDS[planet], "heliocentric");
    expect_within(geo[planet], GEO_BOUNDS[planet], "geocentric");
  }
}

}  // namespace
}  // namespace tarvo
