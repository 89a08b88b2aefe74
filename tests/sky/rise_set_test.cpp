// Rise, transit and set of fixed points and of the Sun and Moon, the slots
// that keep them, and the twilight.
#include "sky/rise_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "astro/angles.h"
#include "sky/body_position.h"
#include "astro/reductions.h"
#include "time/report.h"
#include "objects/objects.h"
#include "support/fixtures.h"
#include "time/calendar.h"
#include "time/clock.h"

namespace tarvo {
namespace {

constexpr double kDeg = PI / 180.0;
constexpr double kMinute = 1.0 / 60.0;  // hours

class RiseSet : public ComputingTest {
 protected:
  // A site at lat (degrees), longitude 0, zone UTC, standard weather, at
  // 0h UT of the date given.
  static Circumstances site(double lat_deg, int month, double day, int year) {
    return site_at(cal_mjd(month, day, year), lat_deg);
  }
};

struct FixedCase {
  double dec_deg, lat_deg, depression_deg;
  int status;
  const char* why;
};
constexpr FixedCase kFixedCases[] = {
    {80.0, 45.0, 0.5667, RISET_NEVER_SETS, "80 N from 45 N stays 35 degrees up at lower transit"},
    {-80.0, 45.0, 0.5667, RISET_NEVER_RISES, "80 S from 45 N stays 35 degrees down"},
    {-80.0, -45.0, 0.5667, RISET_NEVER_SETS, "the same two, seen from 45 S"},
    {80.0, -45.0, 0.5667, RISET_NEVER_RISES, "80 N from 45 S"},
    {0.0, 90.0, 0.5667, RISET_NEVER_SETS, "on the equator from the pole, lifted by the depression"},
    {-1.0, 90.0, 0.5667, RISET_NEVER_RISES, "a degree south of it from the pole"},
    {44.5, 45.0, 0.5667, RISET_NEVER_SETS, "grazes the north horizon within the depression"},
    {20.0, 45.0, 0.0, RISET_FOUND, "rises and sets"},
    {-20.0, 45.0, 0.5667, RISET_FOUND, "rises south of east"},
    {20.0, -33.9, 0.8333, RISET_FOUND, "northern body from a southern site"},
    {-50.0, -33.9, 0.8333, RISET_FOUND, "southern body from a southern site"},
    {-60.0, -33.9, 0.8333, RISET_NEVER_SETS, "30 degrees from the south pole seen from 33.9 S"},
    {0.0, 0.0, 0.0, RISET_FOUND, "the equator from the equator"},
    {18.0, 72.0, 18.0, RISET_NEVER_SETS, "the twilight depression at high latitude"},
};

// The hour angle and azimuth of each rising must put the point exactly at
// the depression below the horizon, as the horizon transform sees it.
TEST_F(RiseSet, FixedPointRisesAtTheDepression) {
  for (const FixedCase& k : kFixedCases) {
    const double ra = 2.0;
    double lst_rise = -1, lst_set = -1, rise_az = -1, set_az = -1;
    int status = 99;
    riset_fixed(ra, k.dec_deg * kDeg, k.lat_deg * kDeg, k.depression_deg * kDeg, lst_rise, lst_set,
                rise_az, set_az, status);
    EXPECT_EQ(status, k.status) << k.why;
    if (status != RISET_FOUND) continue;
    EXPECT_GE(lst_rise, 0.0) << k.why;
    EXPECT_LT(lst_rise, 24.0) << k.why;
    EXPECT_GE(lst_set, 0.0) << k.why;
    EXPECT_LT(lst_set, 24.0) << k.why;
    // At a site of either hemisphere the rising is on the east side.
    EXPECT_GT(rise_az, 0.0) << k.why;
    EXPECT_LT(rise_az, PI) << k.why;
    EXPECT_NEAR(set_az, TWO_PI - rise_az, 1e-12) << k.why;
    for (double lst : {lst_rise, lst_set}) {
      double ha = lst * 15.0 * kDeg - ra;
      reduce_range(ha, TWO_PI);
      double alt = 0, az = 0;
      hadec_to_altaz(k.lat_deg * kDeg, ha, k.dec_deg * kDeg, alt, az);
      EXPECT_NEAR(alt, -k.depression_deg * kDeg, 1e-9) << k.why;
      EXPECT_NEAR(az, lst == lst_rise ? rise_az : set_az, 1e-7) << k.why;
    }
  }
}

TEST_F(RiseSet, FixedPointOnTheEquatorFromTheEquator) {
  // Six sidereal hours either side of transit, due east and due west.
  double lst_rise = 0, lst_set = 0, rise_az = 0, set_az = 0;
  int status = 99;
  riset_fixed(0.0, 0.0, 0.0, 0.0, lst_rise, lst_set, rise_az, set_az, status);
  EXPECT_EQ(status, RISET_FOUND);
  EXPECT_NEAR(lst_rise, 18.0, 1e-12);
  EXPECT_NEAR(lst_set, 6.0, 1e-12);
  EXPECT_NEAR(rise_az, PI / 2.0, 1e-12);
  EXPECT_NEAR(set_az, 1.5 * PI, 1e-12);
}

struct TransitCase {
  double dec_deg, lat_deg, alt_deg;
  const char* why;
};
constexpr TransitCase kTransitCases[] = {
    {0.0, 45.0, 45.0, "the equator from 45 N"},
    {80.0, 45.0, 55.0, "north of the zenith: 180 - (80 - 45 + 90)"},
    {-50.0, -45.0, 85.0, "south of the zenith from 45 S"},
    {-80.0, 45.0, -35.0, "below the horizon"},
};

TEST_F(RiseSet, TransitAltitudeWithoutRefraction) {
  for (const TransitCase& k : kTransitCases) {
    Circumstances c = site(k.lat_deg, 3, 20.0, 2024);
    c.pressure = 0.0;
    double lst = 0, alt = 0;
    transit_at(1.5, k.dec_deg * kDeg, c, lst, alt);
    EXPECT_NEAR(lst, 1.5 * 12.0 / PI, 1e-12) << k.why;
    EXPECT_NEAR(alt, k.alt_deg * kDeg, 1e-12) << k.why;
  }
}

TEST_F(RiseSet, CircumpolarBodyStillTransits) {
  Circumstances c = site(45.0, 3, 20.0, 2024);
  fix_object(OBJ_X, 1.0, 80.0 * kDeg, c.mjd);
  RiseSetInfo info;
  EXPECT_EQ(rise_set_info(OBJ_X, c, true, STANDARD_HZN, info), 1);
  EXPECT_EQ(info.flags, RS_CIRCUMPOLAR);
  EXPECT_GT(info.transit_time, 0.0);
  EXPECT_LT(info.transit_time, 24.0);
  double refracted = 0;
  refract(c.pressure, c.temp, 55.0 * kDeg, refracted);
  EXPECT_NEAR(info.transit_alt, refracted, 0.01 * kDeg) << "180 - (80 - 45 + 90) degrees";
  // Upper transit at the sidereal time equal to the right ascension.
  Circumstances at = c;
  at.mjd = mjd_day(c.mjd) + info.transit_time / 24.0;
  EXPECT_NEAR(local_sidereal_time(at), 1.0 * 12.0 / PI, 15.0 / 3600.0);
}

TEST_F(RiseSet, NeverUpBodyGetsNothingElse) {
  Circumstances c = site(45.0, 3, 20.0, 2024);
  fix_object(OBJ_X, 1.0, -80.0 * kDeg, c.mjd);
  RiseSetInfo info;
  info.transit_time = 7.0;
  rise_set_info(OBJ_X, c, true, STANDARD_HZN, info);
  EXPECT_EQ(info.flags, RS_NEVERUP);
  EXPECT_EQ(info.rise_time, 0.0);
  EXPECT_EQ(info.set_time, 0.0);
  EXPECT_EQ(info.transit_time, 0.0);
}

TEST_F(RiseSet, SouthernSiteRisesInTheEast) {
  // Sydney (33.87 S, 151.21 E, ten hours ahead of UTC) on three dates.
  for (int month : {1, 6, 9}) {
    Circumstances c = site(-33.87, month, 15.0, 2023);
    c.lng = 151.21 * kDeg;
    c.tz = -10.0;
    for (BodyId body : {SUN, MOON, MARS}) {
      RiseSetInfo info;
      rise_set_info(body, c, true, STANDARD_HZN, info);
      if (info.flags & (RS_NORISE | RS_NEVERUP | RS_CIRCUMPOLAR)) continue;
      EXPECT_GT(info.rise_az, 0.0) << body << " month " << month;
      EXPECT_LT(info.rise_az, PI) << body << " month " << month;
      if (!(info.flags & RS_NOSET)) {
        EXPECT_GT(info.set_az, PI) << body << " month " << month;
        EXPECT_LT(info.set_az, TWO_PI) << body << " month " << month;
      }
    }
  }
}

TEST_F(RiseSet, SunriseAndSunsetAtTheEquinox) {
  // 2024 Mar 20 at 45 N, 0 E, UTC, from aa (the astronomical-almanac
  // program, DE404-fitted theories): rises 6:02:28, transits 12:07:18, sets
  // 18:12:56 UT.
  Circumstances c = site(45.0, 3, 20.0, 2024);
  RiseSetInfo info;
  rise_set_info(SUN, c, false, STANDARD_HZN, info);
  EXPECT_EQ(info.flags, 0);
  EXPECT_NEAR(info.rise_time, 6.0 + 2.47 * kMinute, 1.0 * kMinute);
  EXPECT_NEAR(info.transit_time, 12.0 + 7.31 * kMinute, 0.5 * kMinute);
  EXPECT_NEAR(info.set_time, 18.0 + 12.94 * kMinute, 1.0 * kMinute);
  // cos A = (sin dec + sin 50' sin 45) / (cos 50' cos 45) with the
  // declination +0.05 degrees at rising and +0.27 at setting.
  EXPECT_NEAR(info.rise_az, 89.10 * kDeg, 0.05 * kDeg);
  EXPECT_NEAR(info.set_az, 271.19 * kDeg, 0.05 * kDeg);
}

TEST_F(RiseSet, EpochDoesNotMoveTheEvents) {
  // Rising uses the place of date whatever equinox the display is referred to.
  Circumstances c = site(45.0, 8, 1.0, 2021);
  RiseSetInfo of_date, of_1950;
  rise_set_search(MOON, c, STANDARD_HZN, of_date);
  c.epoch = cal_mjd(1, 0.923, 1950);
  rise_set_search(MOON, c, STANDARD_HZN, of_1950);
  EXPECT_EQ(of_date.flags, of_1950.flags);
  EXPECT_NEAR(of_date.rise_time, of_1950.rise_time, 1.0 / 3600.0);
  EXPECT_NEAR(of_date.set_time, of_1950.set_time, 1.0 / 3600.0);
  EXPECT_NEAR(of_date.transit_time, of_1950.transit_time, 1.0 / 3600.0);
}

// The edge mark means "may happen twice today"; the Moon's day is longer
// than the solar day, so it is never marked. Each case moves the zone so
// that the rising falls the given minutes after local midnight (negative:
// before the next midnight), on dates when the Sun's rising moves earlier
// (March) and later (August) from day to day.
struct EdgeCase {
  int month;
  double day;
  int year;
  double minutes;
};
constexpr EdgeCase kEdgeCases[] = {
    {3, 20.0, 2024, 3.0},
    {8, 10.0, 2021, 3.0},
    {3, 20.0, 2024, -3.0},
    {8, 10.0, 2021, -3.0},
};

TEST_F(RiseSet, MidnightEdgeExemptsOnlyTheMoon) {
  for (const EdgeCase& k : kEdgeCases) {
    for (BodyId body : {MOON, SUN}) {
      for (HorizonRule horizon : {STANDARD_HZN, ADAPTIVE_HZN}) {
        Circumstances c = site(45.0, k.month, k.day, k.year);
        RiseSetInfo info;
        rise_set_search(body, c, horizon, info);
        ASSERT_EQ(info.flags & (RS_NORISE | RS_NEVERUP | RS_CIRCUMPOLAR), 0);
        const double want = k.minutes > 0 ? k.minutes * kMinute : 24.0 + k.minutes * kMinute;
        c.mjd = mjd_day(c.mjd) + info.rise_time / 24.0;
        c.tz = info.rise_time - want;
        rise_set_search(body, c, horizon, info);
        const std::string what = std::string(body == SUN ? "Sun " : "Moon ") +
                                 std::to_string(k.year) + " " + std::to_string(k.minutes) +
                                 " min, horizon " + std::to_string(static_cast<int>(horizon));
        EXPECT_EQ(info.flags & RS_NORISE, 0) << what;
        EXPECT_NEAR(info.rise_time, want, 0.5 * kMinute) << what;
        EXPECT_EQ((info.flags & RS_RISE_EDGE) != 0, body != MOON) << what;
      }
    }
  }
}

TEST_F(RiseSet, AdaptiveHorizonWithoutAirIsTheSemidiameter) {
  Circumstances c = site(40.0, 5, 5.0, 2022);
  c.pressure = 0.0;
  const double size = 3600.0;  // one degree across
  fix_object(OBJ_X, 0.7, 15.0 * kDeg, c.mjd, size);
  BodyPosition p;
  body_position(OBJ_X, 0.0, c, p);
  double want_rise = 0, want_set = 0, want_rise_az = 0, want_set_az = 0;
  int want_status = 99;
  riset_fixed(p.ra, p.dec, c.lat, 0.5 * kDeg, want_rise, want_set, want_rise_az, want_set_az,
              want_status);
  double rise = 0, set = 0, transit = 0, rise_az = 0, set_az = 0, transit_alt = 0;
  int status = 99;
  rise_set_at(OBJ_X, c.mjd, c, ADAPTIVE_HZN, rise, set, transit, rise_az, set_az, transit_alt,
              status);
  EXPECT_EQ(status, RISET_FOUND);
  EXPECT_NEAR(rise, want_rise, 1e-9);
  EXPECT_NEAR(set, want_set, 1e-9);
  EXPECT_NEAR(rise_az, want_rise_az, 1e-9);

  // With air the horizon drops by the refraction at the horizon as well.
  c.pressure = 1010.0;
  rise_set_at(OBJ_X, c.mjd, c, ADAPTIVE_HZN, rise, set, transit, rise_az, set_az, transit_alt,
              status);
  double horizon = 0;
  unrefract(c.pressure, c.temp, 0.0, horizon);
  riset_fixed(p.ra, p.dec, c.lat, 0.5 * kDeg - horizon, want_rise, want_set, want_rise_az,
              want_set_az, want_status);
  EXPECT_LT(horizon, -0.4 * kDeg);
  EXPECT_NEAR(rise, want_rise, 1e-9);
}

TEST_F(RiseSet, SlotIsReusedUntilTheHorizonDayOrSiteChanges) {
  Circumstances c = site(45.0, 3, 20.0, 2024);
  c.mjd += 9.0 / 24.0;
  RiseSetInfo first, info;
  struct Step {
    const char* what;
    double hours = 0.0;  // added to the moment
    HorizonRule horizon = STANDARD_HZN;
    double temp = 10.0;
    bool force = false;
    int want;
  };
  const Step steps[] = {
      {"first call", 0.0, STANDARD_HZN, 10.0, false, 1},
      {"same everything", 0.0, STANDARD_HZN, 10.0, false, 0},
      {"later the same day", 5.0, STANDARD_HZN, 10.0, false, 0},
      {"other horizon rule", 5.0, ADAPTIVE_HZN, 10.0, false, 1},
      {"that rule again", 6.0, ADAPTIVE_HZN, 10.0, false, 0},
      {"next local day", 16.0, ADAPTIVE_HZN, 10.0, false, 1},
      {"weather changed", 16.0, ADAPTIVE_HZN, 11.0, false, 1},
      {"forced", 16.0, ADAPTIVE_HZN, 11.0, true, 1},
  };
  for (const Step& s : steps) {
    Circumstances at = c;
    at.mjd += s.hours / 24.0;
    at.temp = s.temp;
    EXPECT_EQ(rise_set_info(SUN, at, s.force, s.horizon, info), s.want) << s.what;
    if (s.hours == 0.0) {
      if (s.want == 1) first = info;
      EXPECT_EQ(info.rise_time, first.rise_time) << s.what;
    }
  }
}

TEST_F(RiseSet, LocalDayFollowsTheZone) {
  // 23h UT on the 20th is the 21st at a site ten hours ahead of UTC.
  Circumstances c = site(45.0, 3, 20.0, 2024);
  c.mjd += 23.0 / 24.0;
  RiseSetInfo info;
  EXPECT_EQ(rise_set_info(SUN, c, false, STANDARD_HZN, info), 1);
  c.mjd += 2.0 / 24.0;  // the 21st in UT as well
  EXPECT_EQ(rise_set_info(SUN, c, false, STANDARD_HZN, info), 1);
  Circumstances east = site(45.0, 3, 20.0, 2024);
  east.tz = -10.0;
  east.mjd += 23.0 / 24.0;
  EXPECT_EQ(rise_set_info(SUN, east, false, STANDARD_HZN, info), 1) << "another zone";
  east.mjd += 2.0 / 24.0;
  EXPECT_EQ(rise_set_info(SUN, east, false, STANDARD_HZN, info), 0) << "same local day";
}

TEST_F(RiseSet, TwilightAtMidLatitude) {
  // 2024 Mar 20 at 45 N, 0 E, UTC: transit 12:07.3 (aa) and, at
  // declination +0.15 degrees, cos H = sin(-18) / cos 45 - tan 45 tan 0.15
  // gives a semi-diurnal arc of 7h 44.0m: dawn 4:23.3, dusk 19:51.3.
  Circumstances c = site(45.0, 3, 20.0, 2024);
  double dawn = 0, dusk = 0;
  int flags = -1;
  EXPECT_EQ(twilight(c, dawn, dusk, flags), 1);
  EXPECT_EQ(flags, 0);
  EXPECT_NEAR(dawn, 4.0 + 23.3 * kMinute, 1.5 * kMinute);
  EXPECT_NEAR(dusk, 19.0 + 51.3 * kMinute, 1.5 * kMinute);
  const double first_dawn = dawn;
  c.mjd += 0.3;
  EXPECT_EQ(twilight(c, dawn, dusk, flags), 0);
  EXPECT_EQ(dawn, first_dawn);
}

TEST_F(RiseSet, TwilightKeepsItsOwnSlot) {
  // The menu's Sun and the twilight share the Sun's slot under different
  // rules; after one day's first pass neither recomputes.
  Circumstances c = site(45.0, 3, 20.0, 2024);
  double dawn = 0, dusk = 0;
  int flags = 0;
  RiseSetInfo info;
  EXPECT_EQ(twilight(c, dawn, dusk, flags), 1);
  EXPECT_EQ(rise_set_info(SUN, c, false, ADAPTIVE_HZN, info), 1);
  for (int minute = 1; minute <= 3; ++minute) {
    c.mjd += 1.0 / 1440.0;
    EXPECT_EQ(twilight(c, dawn, dusk, flags), 0);
    EXPECT_EQ(rise_set_info(SUN, c, false, ADAPTIVE_HZN, info), 0);
  }
}

TEST_F(RiseSet, TwilightAllNightAtHighLatitudeInSummer) {
  // At 60 N at the June solstice the Sun is at most 90 - 60 - 23.4 = 6.6
  // degrees down: twilight all night.
  Circumstances c = site(60.0, 6, 21.0, 2024);
  double dawn = 0, dusk = 0;
  int flags = 0;
  twilight(c, dawn, dusk, flags);
  EXPECT_EQ(flags, RS_CIRCUMPOLAR);
}

void report_to_stderr(const std::string& text, bool) { std::fprintf(stderr, "%s\n", text.c_str()); }

TEST_F(RiseSet, TwilightHorizonForAnotherBodyEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const Circumstances c = site(45.0, 3, 20.0, 2024);
  EXPECT_EXIT(
      {
        set_report_sink(report_to_stderr);
        RiseSetInfo info;
        rise_set_info(MOON, c, true, TWILIGHT_HZN, info);
      },
      ::testing::ExitedWithCode(0), "Non-sun twilight bug!");
}

}  // namespace
}  // namespace tarvo
