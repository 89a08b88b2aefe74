// The Rise/Set Info table: the words for bodies that never rise or set, the
// edge marks, the hours up, and when a row is drawn at all.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "menus/data_menus_fixture.h"

namespace tarvo {
namespace {

using RiseSetMenu = DataMenusTest;

// hh:mm as the menu shows a time of day (rounded to the minute).
std::string hm(double hours) {
  int minutes = static_cast<int>(hours * 60.0 + 0.5);
  minutes %= 24 * 60;
  char buf[8];
  std::snprintf(buf, sizeof buf, "%2d:%02d", minutes / 60, minutes % 60);
  return buf;
}

TEST_F(RiseSetMenu, CircumpolarShowsTransitAndAllDayUp) {
  const Circumstances c = site(3, 20.0, 2024);
  fix_object(OBJ_X, 1.0, 80.0 * kDeg, c.mjd);
  show_rise_set_row(OBJ_X, 1, c);
  const int row = body_row(OBJ_X);
  EXPECT_EQ(text(row, 7, 11), "Circumpolar");
  EXPECT_NE(text(row, 29, 5), blanks(5)) << "transit time";
  EXPECT_EQ(text(row, 40, 6), " 55:01") << "55 degrees up, raised 0.7' by refraction";
  EXPECT_EQ(text(row, 51, 10), blanks(10)) << "no set";
  EXPECT_EQ(text(row, 73, 5), "24:00");
}

TEST_F(RiseSetMenu, NeverUpShowsNoHoursUp) {
  const Circumstances c = site(3, 20.0, 2024);
  fix_object(OBJ_X, 1.0, -80.0 * kDeg, c.mjd);
  show_rise_set_row(OBJ_X, 1, c);
  const int row = body_row(OBJ_X);
  EXPECT_EQ(text(row, 4, 69), "   Never up" + blanks(58));
  EXPECT_EQ(text(row, 73, 8), " 0:00   ");
}

TEST_F(RiseSetMenu, SunRowShowsTheDay) {
  const Circumstances c = site(3, 20.0, 2024);
  set_horizon_option(1);  // standard horizon
  show_rise_set_row(SUN, 1, c);
  RiseSetInfo info;
  ASSERT_EQ(rise_set_info(SUN, c, false, STANDARD_HZN, info), 0)
      << "the row used the standard rule";
  const int row = body_row(SUN);
  // 45 N, 0 E, 2024 Mar 20 (aa: rises 6:02:28, transits 12:07:18, sets
  // 18:12:56 UT); the azimuths as in the rise/set tests.
  EXPECT_EQ(text(row, 4, 9), "   " + hm(info.rise_time) + " ");
  EXPECT_EQ(text(row, 7, 4), " 6:0");
  EXPECT_EQ(text(row, 18, 6), " 89:06");
  EXPECT_EQ(text(row, 29, 6), "12:07 ");
  EXPECT_EQ(text(row, 40, 6), " 45:" + text(row, 44, 2)) << "transit altitude about 45 degrees";
  EXPECT_EQ(text(row, 51, 6), "18:13 ");
  EXPECT_EQ(text(row, 62, 6), "271:11");
  EXPECT_EQ(text(row, 73, 8), hm(info.set_time - info.rise_time) + "   ");
}

TEST_F(RiseSetMenu, HorizonOptionPicksTheRule) {
  const Circumstances c = site(3, 20.0, 2024);
  RiseSetInfo info;
  show_rise_set_row(SUN, 1, c);  // the option starts at 0, adaptive
  EXPECT_EQ(rise_set_info(SUN, c, false, ADAPTIVE_HZN, info), 0);
}

TEST_F(RiseSetMenu, EdgeMarkAfterATimeNearMidnight) {
  // Local midnight three minutes before sunrise: the Sun may rise twice.
  Circumstances c = site(3, 20.0, 2024);
  RiseSetInfo info;
  rise_set_info(SUN, c, false, ADAPTIVE_HZN, info);
  c.mjd += info.rise_time / 24.0;
  c.tz = info.rise_time - 3.0 / 60.0;
  show_rise_set_row(SUN, 1, c);
  const int row = body_row(SUN);
  EXPECT_EQ(text(row, 7, 6), " 0:03+");
}

TEST_F(RiseSetMenu, MoonThatDoesNotSetToday) {
  // Sydney, 2020 Sep 23 (local): the Moon rises at 9:46 and does not set
  // before midnight (the ERFA search of the accuracy tests).
  Circumstances c = site(9, 23.0, 2020);
  c.lat = -33.8688 * kDeg;
  c.lng = 151.2093 * kDeg;
  c.tz = -10.0;
  set_horizon_option(1);
  show_rise_set_row(MOON, 1, c);
  const int row = body_row(MOON);
  RiseSetInfo info;
  rise_set_info(MOON, c, false, STANDARD_HZN, info);
  EXPECT_NEAR(info.rise_time, 9.0 + 46.0 / 60.0, 1.0 / 60.0);
  EXPECT_EQ(text(row, 7, 5), hm(info.rise_time));
  EXPECT_EQ(text(row, 51, 10), "Never sets");
  EXPECT_EQ(text(row, 62, 6), blanks(6)) << "no set azimuth";
  EXPECT_EQ(text(row, 73, 6), hm(24.0 - info.rise_time) + "+") << "24:00 less the rising, marked";
}

TEST_F(RiseSetMenu, CachedRowIsNotRedrawnUnlessForced) {
  Circumstances c = site(3, 20.0, 2024, 8.0);
  show_rise_set_row(SUN, 0, c);
  const int row = body_row(SUN);
  const std::string drawn = memory_row(row);
  print_at(row, 7, "#####");
  c.mjd += 1.0 / 24.0;
  show_rise_set_row(SUN, 0, c);
  EXPECT_EQ(text(row, 7, 5), "#####") << "same day, same site: nothing drawn";
  show_rise_set_row(SUN, 1, c);
  EXPECT_EQ(memory_row(row), drawn) << "forced";
}

TEST_F(RiseSetMenu, ObjectsAreAlwaysRecomputed) {
  Circumstances c = site(3, 20.0, 2024, 8.0);
  fix_object(OBJ_Y, 1.0, 10.0 * kDeg, c.mjd);
  show_rise_set_row(OBJ_Y, 0, c);
  const int row = body_row(OBJ_Y);
  const std::string drawn = memory_row(row);
  // New elements without any change of site or day.
  fix_object(OBJ_Y, 1.0, -80.0 * kDeg, c.mjd);
  show_rise_set_row(OBJ_Y, 0, c);
  EXPECT_NE(memory_row(row), drawn);
  EXPECT_EQ(text(row, 7, 8), "Never up");
}

}  // namespace
}  // namespace tarvo
