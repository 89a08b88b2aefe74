// body_position and the rise/set search far from the present and at the
// edges of the globe, against ERFA: 1600 to 2400, at the equator, near and
// at the poles, on a 5000 m plateau and on the date line. The other
// accuracy tests keep to 1900-2100 and to middle latitudes.
//
// The reference places are formed as in body_accuracy_test (eraEpv00,
// eraPlan94 and eraMoon98 with light time and annual aberration, eraPnm80
// to the true equator of date, the site from eraGd2gc turned by eraGst94,
// refraction off). The theories take UT and ERFA TT; both are handed the
// same number, so Delta T (some minutes by 1600) stays out and the figures
// measure the theories and the reductions.
//
// Rising and setting: the reference events are the crossings of the
// topocentric geometric altitude through -50 arc minutes (the standard
// horizon of the Sun and the Moon), found by bisection between samples 10
// minutes apart. Far north and south the search decides at local noon
// whether the body rises at all (a Moon circumpolar at noon may still set
// in the evening), so only the events it reports as found are compared.

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "astro/angles.h"
#include "sky/body_position.h"
#include "sky/rise_set.h"
#include "support/erfa_reference.h"
#include "support/fixtures.h"
#include "time/calendar.h"
#include "time/clock.h"

namespace tarvo {
namespace {

constexpr double kDeg = PI / 180.0;

struct Site {
  const char* name;
  double lat_deg, lng_deg, height_m, tz;
};
constexpr std::array<Site, 6> kSites = {{
    {"equator", 0.0, 0.0, 0.0, 0.0},
    {"date line", 20.0, 180.0, 0.0, -12.0},
    {"plateau", -23.0, -67.8, 5000.0, 4.0},
    {"arctic", 70.0, 25.0, 0.0, -2.0},
    {"antarctic", -77.8, 166.7, 0.0, -12.0},
    {"north pole", 90.0, 0.0, 0.0, 0.0},
}};

// Apparent geocentric vector (AU) on the true equator and equinox of date.
void apparent_of_date(BodyId body, double mjd, double tod[3]) {
  double g[3];
  double edist = 0.0;
  apparent_geocentric(body, mjd, g, edist);
  double npb[3][3];
  eraPnm80(MJD_JD_OFFSET, mjd, npb);
  eraRxp(npb, g, tod);
}

// Topocentric azimuth and geometric altitude, radians.
void reference_altaz(BodyId body, double mjd, const Site& s, double& az, double& alt) {
  double tod[3];
  apparent_of_date(body, mjd, tod);
  double ha = 0.0, dec = 0.0;
  topocentric_hadec(tod, s.lng_deg * kDeg, s.lat_deg * kDeg, s.height_m,
                    eraGst94(MJD_JD_OFFSET, mjd), ha, dec);
  eraHd2ae(ha, dec, s.lat_deg * kDeg, &az, &alt);
}

Circumstances circumstances_at(double mjd, const Site& s) {
  Circumstances c = site_at(mjd, s.lat_deg, s.lng_deg, s.tz);
  c.pressure = 0.0;
  c.elev = s.height_m / 0.3048 / FEET_PER_EARTH_RADIUS;
  return c;
}

bool all_finite(const BodyPosition& p) {
  for (double v : {p.ra, p.dec, p.az, p.alt, p.sdist, p.edist, p.elong, p.hlong, p.hlat, p.size,
                   p.phase, p.mag})
    if (!std::isfinite(v)) return false;
  return true;
}

struct Bounds {
  const char* name;
  double radec;  // arc seconds
  double altaz;  // arc seconds
};
// Largest differences measured over 1600-2400 at these sites (every 47
// days, all eleven of the sites tried), with the bounds a little above:
//   Sun      16"  37"   Mars     58"  87"   Uranus  115" 130"
//   Moon     35"  48"   Jupiter  90" 104"   Neptune  49"  69"
//   Mercury  21"  48"   Saturn  288" 289"
//   Venus    47"  80"
// Far from 1900-2100 the Moon's series and the outer planets' mean elements
// lose most (the Moon 9" in 2000 to 35" in 1600); the alt/az figures add the
// mean sidereal time and the 18.02" parallax at 1 AU, as in the 1900-2100
// test.
constexpr std::array<Bounds, 10> BOUNDS = {{
    {"Mercury", 25.0, 52.0},
    {"Venus", 52.0, 88.0},
    {"Mars", 64.0, 95.0},
    {"Jupiter", 98.0, 112.0},
    {"Saturn", 310.0, 310.0},
    {"Uranus", 125.0, 140.0},
    {"Neptune", 55.0, 75.0},
    {"Pluto", 0.0, 0.0},  // no ERFA counterpart
    {"Sun", 18.0, 40.0},
    {"Moon", 38.0, 52.0},
}};

class WideRangeAccuracy : public ComputingTest {};

TEST_F(WideRangeAccuracy, PlacesFrom1600To2400AtTheEdgesOfTheGlobe) {
  constexpr std::array<BodyId, 9> bodies = {SUN,     MOON,   MERCURY, VENUS,  MARS,
                                            JUPITER, SATURN, URANUS,  NEPTUNE};
  std::array<double, 10> radec{}, altaz{};
  const double first = cal_mjd(1, 1.0, 1600), last = cal_mjd(1, 1.0, 2400);
  for (double mjd = first; mjd < last; mjd += 617.3) {  // no period's multiple
    for (BodyId body : bodies) {
      double tod[3];
      apparent_of_date(body, mjd, tod);
      double ra = 0.0, dec = 0.0;
      eraC2s(tod, &ra, &dec);
      for (const Site& s : kSites) {
        BodyPosition p;
        body_position(body, 0.0, circumstances_at(mjd, s), p);
        ASSERT_TRUE(all_finite(p)) << BOUNDS[body].name << " " << s.name << " " << mjd;
        radec[body] = std::max(radec[body], separation_arcsec(p.ra, p.dec, eraAnp(ra), dec));
        double az = 0.0, alt = 0.0;
        reference_altaz(body, mjd, s, az, alt);
        altaz[body] = std::max(altaz[body], separation_arcsec(p.az, p.alt, az, alt));
      }
    }
  }
  for (BodyId body : bodies) {
    const Bounds& b = BOUNDS[body];
    std::printf("%-8s ra/dec %6.1f\"  alt/az %6.1f\"\n", b.name, radec[body], altaz[body]);
    EXPECT_LE(radec[body], b.radec) << b.name;
    EXPECT_LE(altaz[body], b.altaz) << b.name;
  }
}

// Seconds from ours (hours after local midnight) to the nearest reference event.
double error_seconds(double ours_hours, double midnight, const std::vector<double>& events) {
  double best = 1e9;
  for (double e : events) best = std::min(best, std::fabs((e - midnight) * 24.0 - ours_hours) * 3600.0);
  return best;
}

// Measured worst over 1650 and 2350 at these sites: Sun 11.0 s (antarctic),
// Moon 6.1 s; near the poles the altitude changes slowly and a few seconds
// of arc in the place become seconds of time. The bound is the search's
// own settling test, 15 seconds.
constexpr double kBoundSeconds = 15.0;

TEST_F(WideRangeAccuracy, SunAndMoonRiseAndSetFarFromThePresent) {
  constexpr double horizon = -50.0 / 60.0 * kDeg;
  constexpr std::array<int, 2> years = {1650, 2350};
  constexpr std::array<int, 4> days_of_year = {20, 110, 200, 290};
  for (BodyId body : {SUN, MOON}) {
    double worst = 0.0;
    int compared = 0;
    for (const Site& s : kSites) {
      if (std::fabs(s.lat_deg) > 80.0) continue;  // the pole has no local day to speak of
      for (int year : years) {
        for (int doy : days_of_year) {
          const double midnight = cal_mjd(1, 1.0 + doy, year) + s.tz / 24.0;
          Circumstances c = circumstances_at(midnight + 9.0 / 24.0, s);
          c.elev = 0.0;  // the reference events are for sea level
          Site at_sea = s;
          at_sea.height_m = 0.0;
          RiseSetInfo info;
          rise_set_info(body, c, true, STANDARD_HZN, info);
          if (info.flags & (RS_NEVERUP | RS_CIRCUMPOLAR | RS_ERROR)) continue;
          const auto above = [&](double t) {
            double az = 0.0, alt = 0.0;
            reference_altaz(body, t, at_sea, az, alt);
            return alt - horizon;
          };
          const double from = midnight - 1.0 / 24.0, to = midnight + 25.0 / 24.0;
          const auto check = [&](double ours, int unsettled, bool upwards) {
            if (info.flags & unsettled) return;
            const double e = error_seconds(ours, midnight, crossings(above, from, to, upwards));
            EXPECT_LT(e, kBoundSeconds) << (body == SUN ? "Sun" : "Moon") << " "
                                        << (upwards ? "rises" : "sets") << " at " << s.name
                                        << " " << year << " day " << doy;
            worst = std::max(worst, e);
            ++compared;
          };
          check(info.rise_time, RS_NORISE, true);
          check(info.set_time, RS_NOSET, false);
        }
      }
    }
    std::printf("%s: %d events, worst %.1f seconds\n", body == SUN ? "Sun" : "Moon", compared,
                worst);
    EXPECT_GE(compared, 50);
  }
}

}  // namespace
}  // namespace tarvo
