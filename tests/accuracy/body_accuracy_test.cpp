// body_position against ERFA over 1900-2100 at two sites: apparent right
// ascension and declination of date (geocentric) and topocentric altitude
// and azimuth, for the Sun, the Moon and Mercury to Neptune.
//
// The reference:
//   - eraEpv00 (Earth), eraPlan94 (Mercury to Neptune), eraMoon98 (Moon);
//   - light time iterated (the planet at t - tau minus the Earth at t);
//   - annual aberration with eraAb from the Earth's barycentric velocity,
//     for the Sun and planets; for the Moon, which moves with the Earth,
//     only its geocentric motion during the light time (under 1");
//   - precession and nutation with eraPnm80 (IAU 1976/1980), J2000 to the
//     true equator and equinox of date;
//   - topocentric: the site from eraGd2gc (WGS84) turned by eraGst94 (no
//     polar motion), subtracted from the geocentric vector; then the hour
//     angle and eraHd2ae. Refraction is off (pressure 0), so altitude and
//     azimuth measure the place and the parallax, not the refraction table.
//
// The theories take UT, ERFA takes TT; both get the same number (also for
// the Moon, and ERFA's sidereal time gets it as UT1), so Delta T (under two
// minutes over these two centuries) is ignored and the comparison measures
// the theories and the reductions themselves.

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "astro/angles.h"
#include "sky/body_position.h"
#include "time/circumstances.h"
#include "astro/planets.h"
#include "astro/reductions.h"
#include "objects/objects.h"
#include "support/erfa_reference.h"
#include "support/fixtures.h"
#include "time/clock.h"

namespace tarvo {
namespace {

constexpr double FIRST_MJD = 0.0;       // 1900 Jan 0.5
constexpr double LAST_MJD = 73050.0;    // 2100 Jan 0.5
constexpr double STEP_DAYS = 37.1371;   // not commensurate with any period

struct Site {
  const char* name;
  double lat_deg;
  double lng_deg;  // + east
  double height_m;
};
constexpr std::array<Site, 2> SITES = {{
    {"Philadelphia", 39.95, -75.15, 12.0},
    {"Sutherland", -32.38, 20.81, 1798.0},
}};

// One body's apparent place from ERFA.
struct Reference {
  double ra, dec;  // true equator and equinox of date, geocentric
  double az, alt;  // topocentric, unrefracted
  double edist;    // geometric distance, AU
};

Reference reference(BodyId body, double mjd, const Site& site) {
  Reference ref{};
  double g[3];
  apparent_geocentric(body, mjd, g, ref.edist);
  double rnpb[3][3];
  eraPnm80(MJD_JD_OFFSET, mjd, rnpb);
  double t[3];
  eraRxp(rnpb, g, t);
  eraC2s(t, &ref.ra, &ref.dec);
  ref.ra = eraAnp(ref.ra);

  const double lat = site.lat_deg * ERFA_DD2R;
  const double lng = site.lng_deg * ERFA_DD2R;
  const double gast = eraGst94(MJD_JD_OFFSET, mjd);
  double ha = 0.0, dec = 0.0;
  topocentric_hadec(t, lng, lat, site.height_m, gast, ha, dec);
  eraHd2ae(ha, dec, lat, &ref.az, &ref.alt);
  return ref;
}

Circumstances circumstances_at(double mjd, const Site& site) {
  Circumstances c;
  c.mjd = mjd;
  c.lat = site.lat_deg * PI / 180.0;
  c.lng = site.lng_deg * PI / 180.0;
  c.tz = 0.0;
  c.temp = 10.0;
  c.pressure = 0.0;
  c.elev = site.height_m / 0.3048 / FEET_PER_EARTH_RADIUS;
  c.epoch = EOD;
  return c;
}

struct Errors {
  double radec = 0.0;  // arc seconds
  double altaz = 0.0;  // arc seconds
  double edist = 0.0;  // relative
};

struct Bounds {
  const char* name;
  double radec;  // arc seconds
  double altaz;  // arc seconds
  double edist;  // relative
};

// Largest differences measured over 1900-2100 at both sites (apparent
// ra/dec, topocentric alt/az, relative error of the distance), and the
// bounds set a little above them:
//   Sun      13.65"  36.50"  1.93e-05     Jupiter  74.93"  78.72"  1.38e-04
//   Moon     13.92"  25.74"  1.07e-04     Saturn  241.05" 250.11"  5.86e-04
//   Mercury  20.98"  46.51"  5.68e-05     Uranus   67.36"  80.92"  1.75e-04
//   Venus    37.22"  83.02"  1.05e-04     Neptune  24.88"  40.51"  4.00e-05
//   Mars     37.79"  66.98"  2.01e-04
// The ra/dec errors are those of the theories' geocentric longitudes (the
// reductions add almost nothing). Alt/az adds two things of the system's
// own design: the hour angle is formed from mean sidereal time (no equation
// of the equinoxes, up to 1.2 s = 17") with a right ascension of the true
// equinox, and the parallax of the Sun and planets is 18.02" at 1 AU, twice
// the solar parallax of 8.79" (Venus at 0.27 AU: 34" too much). With ERFA
// made to do the same the alt/az errors fall to the ra/dec ones.
constexpr std::array<Bounds, 10> BOUNDS = {{
    {"Mercury", 24.0, 52.0, 7e-5},
    {"Venus", 42.0, 92.0, 1.3e-4},
    {"Mars", 42.0, 75.0, 2.4e-4},
    {"Jupiter", 82.0, 87.0, 1.6e-4},
    {"Saturn", 260.0, 270.0, 7e-4},
    {"Uranus", 75.0, 90.0, 2e-4},
    {"Neptune", 28.0, 45.0, 5e-5},
    {"Pluto", 0.0, 0.0, 0.0},  // no ERFA counterpart
    {"Sun", 15.0, 40.0, 2.3e-5},
    {"Moon", 16.0, 30.0, 1.3e-4},
}};

class BodyAccuracy : public ComputingTest {};

TEST_F(BodyAccuracy, ApparentAndTopocentricPlacesAgainstErfa) {
  constexpr std::array<BodyId, 9> bodies = {SUN,     MOON,   MERCURY, VENUS,  MARS,
                                            JUPITER, SATURN, URANUS,  NEPTUNE};
  std::array<Errors, 10> errors{};
  for (const Site& site : SITES) {
    for (double mjd = FIRST_MJD; mjd <= LAST_MJD; mjd += STEP_DAYS) {
      const Circumstances c = circumstances_at(mjd, site);
      for (BodyId body : bodies) {
        BodyPosition p;
        ASSERT_EQ(body_position(body, 0.0, c, p), 1);
        const Reference ref = reference(body, mjd, site);
        Errors& e = errors[body];
        e.radec = std::max(e.radec, separation_arcsec(p.ra, p.dec, ref.ra, ref.dec));
        e.altaz = std::max(e.altaz, separation_arcsec(p.az, p.alt, ref.az, ref.alt));
        const double edist_au = body == MOON ? p.edist * 1000.0 / ERFA_DAU : p.edist;
        e.edist = std::max(e.edist, std::fabs(edist_au / ref.edist - 1.0));
      }
    }
  }
  for (BodyId body : bodies) {
    const Errors& e = errors[body];
    const Bounds& b = BOUNDS[body];
    std::printf("%-8s ra/dec %7.2f\"  alt/az %7.2f\"  edist %.2e\n", b.name, e.radec, e.altaz,
                e.edist);
    EXPECT_LE(e.radec, b.radec) << b.name;
    EXPECT_LE(e.altaz, b.altaz) << b.name;
    EXPECT_LE(e.edist, b.edist) << b.name;
  }
}

}  // namespace
}  // namespace tarvo
