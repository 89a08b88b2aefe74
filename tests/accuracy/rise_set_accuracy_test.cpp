// Rising, transit and setting of the Sun and the Moon against a root search
// on ERFA places.
//
// Reference: the topocentric geometric altitude of the body's centre, from
// eraEpv00 (the Sun as minus the heliocentric Earth, with annual
// aberration by eraAb) and eraMoon98 (geocentric Moon, corrected for its
// 1.3 s light time), both GCRS, rotated to the true equator and equinox of
// date by eraPnm06a and to the site by eraGst06a; the site's geocentric
// position from eraGd2gc (WGS84) is subtracted before the altitude is taken.
// UT1 is taken equal to UTC; TT from eraUtctai and eraTaitt. The standard
// horizon puts the centre 50 arc minutes below the horizon at rising and
// setting (34' of refraction and a 16' semidiameter for both bodies), so the
// reference events are the crossings of -50' (-18 degrees for dawn and
// dusk) and the upper meridian
// crossing, found by bisection to 0.1 second between samples 10 minutes
// apart.
//
// Five dates, 1990 to 2024, at 51.5 N 0 E, 33.9 S 151.2 E and 39.7 N 105 W.
// An event the search reports as not settled must have no reference event
// inside the local day.

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "astro/angles.h"
#include "sky/body_position.h"
#include "astro/reductions.h"
#include "sky/rise_set.h"
#include "support/erfa_reference.h"
#include "support/fixtures.h"
#include "time/calendar.h"
#include "time/clock.h"

namespace tarvo {
namespace {

constexpr double kDeg = PI / 180.0;
constexpr double kHorizon = -50.0 / 60.0 * kDeg;

// Bounds on |ours - reference|, minutes of time: the search's own settling
// test (15 seconds). Measured worst: Sun 2.2 s,
// Moon 4.7 s, twilight 2.3 s.
constexpr double kSunBoundMinutes = 0.25;
constexpr double kMoonBoundMinutes = 0.25;

struct Site {
  const char* name;
  double lat_deg, lng_deg, tz;
};
constexpr Site kSites[] = {
    {"Greenwich", 51.4769, 0.0, 0.0},
    {"Sydney", -33.8688, 151.2093, -10.0},
    {"Denver", 39.7392, -104.9903, 7.0},
};

struct Date {
  int month;
  double day;
  int year;
};
constexpr Date kDates[] = {
    {1, 15.0, 1990}, {3, 20.0, 2000}, {6, 21.0, 2010}, {9, 23.0, 2020}, {12, 21.0, 2024},
};

// One date at one site: its local midnight (a UTC mjd), the circumstances
// at local 9 a.m., and the span searched for reference events, an hour
// beyond either end of the local day.
struct LocalDay {
  double midnight, from, to;
  Circumstances c;
};

LocalDay local_day(const Site& s, const Date& d) {
  LocalDay day;
  day.midnight = cal_mjd(d.month, d.day, d.year) + s.tz / 24.0;
  day.from = day.midnight - 1.0 / 24.0;
  day.to = day.midnight + 25.0 / 24.0;
  day.c = site_at(day.midnight + 9.0 / 24.0, s.lat_deg, s.lng_deg, s.tz);
  return day;
}

// Topocentric hour angle and declination of the body's centre (true equator
// of date), radians, at the UTC moment mjd.
void reference_hadec(BodyId body, double mjd, const Site& s, double& ha, double& dec) {
  double tai1 = 0, tai2 = 0, tt1 = 0, tt2 = 0;
  eraUtctai(MJD_JD_OFFSET, mjd, &tai1, &tai2);
  eraTaitt(tai1, tai2, &tt1, &tt2);

  double geo[3];
  if (body == SUN) {
    sun_apparent_geocentric(tt1, tt2, geo);
  } else {
    double dist = 0.0;
    moon_seen_geocentric(tt1, tt2, geo, dist);
  }
  double npb[3][3];
  eraPnm06a(tt1, tt2, npb);
  double tod[3];
  eraRxp(npb, geo, tod);

  const double gast = eraGst06a(MJD_JD_OFFSET, mjd, tt1, tt2);
  topocentric_hadec(tod, s.lng_deg * kDeg, s.lat_deg * kDeg, 0.0, gast, ha, dec);
}

double reference_altitude(BodyId body, double mjd, const Site& s) {
  double ha = 0, dec = 0, az = 0, alt = 0;
  reference_hadec(body, mjd, s, ha, dec);
  eraHd2ae(ha, dec, s.lat_deg * kDeg, &az, &alt);
  return alt;
}

// Minutes between ours (hours after local midnight) and the nearest
// reference event; a large number when there is none.
double error_minutes(double ours_hours, double midnight, const std::vector<double>& events) {
  double best = 1e9;
  for (double e : events)
    best = std::min(best, std::fabs((e - midnight) * 24.0 - ours_hours) * 60.0);
  return best;
}

class RiseSetAccuracy : public ComputingTest {};

TEST_F(RiseSetAccuracy, SunAndMoonAgainstErfa) {
  for (BodyId body : {SUN, MOON}) {
    const double bound = body == SUN ? kSunBoundMinutes : kMoonBoundMinutes;
    double worst = 0.0;
    int compared = 0;
    for (const Site& s : kSites) {
      for (const Date& d : kDates) {
        const LocalDay day = local_day(s, d);
        const double midnight = day.midnight, from = day.from, to = day.to;
        RiseSetInfo info;
        rise_set_info(body, day.c, true, STANDARD_HZN, info);

        const auto above = [&](double t) { return reference_altitude(body, t, s) - kHorizon; };
        const auto meridian = [&](double t) {
          double ha = 0, dec = 0;
          reference_hadec(body, t, s, ha, dec);
          return std::fabs(ha) < PI / 2 ? -ha : 1.0;  // falls through 0 at upper transit
        };
        const char* name = body == SUN ? "Sun" : "Moon";
        const double day_end = midnight + 1.0;
        const auto check = [&](const char* event, double ours, int unsettled,
                               const std::vector<double>& reference) {
          if (info.flags & (RS_NEVERUP | RS_ERROR)) return;
          if (info.flags & unsettled) {
            for (double e : reference)
              EXPECT_FALSE(e > midnight && e < day_end)
                  << name << " " << event << " at " << s.name << " " << d.year;
            return;
          }
          const double e = error_minutes(ours, midnight, reference);
          EXPECT_LT(e, bound) << name << " " << event << " at " << s.name << " " << d.year;
          worst = std::max(worst, e);
          ++compared;
        };
        if (!(info.flags & RS_CIRCUMPOLAR)) {
          check("rises", info.rise_time, RS_NORISE, crossings(above, from, to, true));
          check("sets", info.set_time, RS_NOSET, crossings(above, from, to, false));
        }
        check("transits", info.transit_time, RS_NOTRANS, crossings(meridian, from, to, false));
      }
    }
    std::printf("%s: %d events, worst %.1f seconds\n", body == SUN ? "Sun" : "Moon", compared,
                worst * 60.0);
    EXPECT_GE(compared, 35);
  }
}

TEST_F(RiseSetAccuracy, TwilightAgainstErfa) {
  constexpr double kTwilight = -18.0 * kDeg;
  double worst = 0.0;
  int compared = 0;
  for (const Site& s : kSites) {
    for (const Date& d : kDates) {
      const LocalDay day = local_day(s, d);
      const double midnight = day.midnight, from = day.from, to = day.to;
      double dawn = 0, dusk = 0;
      int flags = 0;
      twilight(day.c, dawn, dusk, flags);
      const auto above = [&](double t) { return reference_altitude(SUN, t, s) - kTwilight; };
      const std::vector<double> dawns = crossings(above, from, to, true);
      const std::vector<double> dusks = crossings(above, from, to, false);
      if (flags & RS_CIRCUMPOLAR) {
        EXPECT_TRUE(dawns.empty() && dusks.empty()) << s.name << " " << d.year;
        continue;
      }
      ASSERT_EQ(flags & ~(RS_RISE_EDGE | RS_SET_EDGE | RS_TRANS_EDGE), 0)
          << s.name << " " << d.year;
      for (double e :
           {error_minutes(dawn, midnight, dawns), error_minutes(dusk, midnight, dusks)}) {
        EXPECT_LT(e, kSunBoundMinutes) << s.name << " " << d.year;
        worst = std::max(worst, e);
        ++compared;
      }
    }
  }
  std::printf("Twilight: %d events, worst %.1f seconds\n", compared, worst * 60.0);
  EXPECT_GE(compared, 24);
}

}  // namespace
}  // namespace tarvo
