// Where the views put things, checked on the geometry alone (no frame
// buffer): the expected pixels follow from the views' projections.
#include "watch/watch_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "time/circumstances.h"

namespace tarvo {
namespace {

constexpr double kJustAbove = 1e-6;  // radians above the horizon

using Projection = std::optional<Pixel> (*)(double alt, double az);

struct SkyCase {
  Projection view;
  double alt, az;
  int x, y;
  int slack;  // pixels: the truncation may fall either side of a whole number
  const char* why;
};

TEST(SkyProjection, ZenithAtTheCentreOrTopAndTheHorizonOnTheCircleOrBottom) {
  // The dome is centred at (320, 255) with a radius of 225, and half a letter, 4 pixels, comes off
  // both coordinates. At 45 degrees up, a body stands 112.5 pixels out: 251 + 112.5 is cut to 363.
  // The chart spreads the full circle of azimuth over 600 pixels from x = 16, so east is at 16 +
  // 150 = 166, and 90 degrees of altitude over 450 rows.
  constexpr SkyCase kCases[] = {
      {dome_pixel, PI / 2, 0.0, 316, 251, 0, "dome: the zenith at the centre less half a letter"},
      {dome_pixel, PI / 2, 2.0, 316, 251, 0, "dome: the zenith whatever the azimuth"},
      {dome_pixel, kJustAbove, PI, 316, 476, 1, "dome: due south at the bottom"},
      {dome_pixel, kJustAbove, PI / 2, 91, 251, 1, "dome: due east at the left, seen from below"},
      {dome_pixel, kJustAbove, 3 * PI / 2, 541, 251, 1, "dome: due west at the right"},
      {dome_pixel, kJustAbove, 0.0, 316, 26, 1, "dome: due north at the top"},
      {dome_pixel, PI / 4, PI, 316, 363, 1, "dome: 45 degrees up in the south, halfway out"},
      {altaz_pixel, PI / 2, 0.0, 16, 26, 0, "chart: the zenith on the top row"},
      {altaz_pixel, kJustAbove, 0.0, 16, 476, 1, "chart: north on the horizon, bottom left"},
      {altaz_pixel, kJustAbove, PI / 2, 166, 476, 1, "chart: east a quarter across"},
      {altaz_pixel, kJustAbove, PI, 316, 476, 1, "chart: south in the middle"},
      {altaz_pixel, PI / 4, 3 * PI / 2, 466, 251, 0, "chart: 45 degrees up in the west"},
  };
  for (const SkyCase& k : kCases) {
    const auto p = k.view(k.alt, k.az);
    // Has to stop the test, because the lines after it dereference the result.
    ASSERT_TRUE(p) << k.why;
    EXPECT_NEAR(p->x, k.x, k.slack) << k.why;
    EXPECT_NEAR(p->y, k.y, k.slack) << k.why;
  }
}

TEST(SkyProjection, NothingOnOrBelowTheHorizon) {
  // An altitude of exactly 0 counts as not risen, which is why the cases above use one slightly
  // greater.
  for (double alt : {0.0, -kJustAbove, -PI / 2}) {
    EXPECT_FALSE(dome_pixel(alt, 1.0)) << alt;
    EXPECT_FALSE(altaz_pixel(alt, 1.0)) << alt;
  }
}

TEST(SolarPlan, ScaleHoldsTheEarthOrTheFarthestPlanetShown) {
  struct Case {
    int mask;
    double scale;
    const char* why;
  };
  // The mask has one bit per body. The scale is the greatest reach among the planets shown, with
  // 1.1 as the least: Jupiter together with Neptune gives Neptune's 31, not a sum.
  constexpr Case kCases[] = {
      {(1 << MERCURY) | (1 << VENUS), 1.1, "Mercury and Venus: the Earth's orbit must fit"},
      {0, 1.1, "nothing shown"},
      {1 << MARS, 1.7, "Mars"},
      {(1 << MARS) | (1 << PLUTO), 50.0, "Pluto"},
      {(1 << SUN) | (1 << MOON) | (1 << OBJ_X), 1.1, "bodies without a reach"},
      {(1 << JUPITER) | (1 << NEPTUNE), 31.0, "Neptune beyond Jupiter"},
  };
  for (const Case& k : kCases) EXPECT_DOUBLE_EQ(solar_scale(k.mask), k.scale) << k.why;
}

TEST(SolarPlan, MarksStandInThePlanAndEdgeOnAtTheSameX) {
  struct Case {
    // The distance s is already divided by the scale, so 1.0 is the edge of the plan; the angles
    // are in radians.
    double s, lon, lat;
    Pixel plan, edge_on;
    const char* why;
  };
  // One unit of s is 180 pixels, so longitude 0 gives 320 + 180 = 500. Edge-on, the height is 180
  // times the sine of the latitude: 0.1 gives 17.97, and 447.97 is cut to 447. Latitude does not
  // shorten the distance in the plan, which stays at 224 + 180 = 404 for a latitude of -0.1.
  const Case kCases[] = {
      {0.0, 0.0, 0.0, {320, 224}, {320, 430}, "the Sun at both centres"},
      {1.0, 0.0, 0.0, {500, 224}, {500, 430}, "longitude 0 to the right"},
      {0.5, PI / 2, 0.0, {320, 314}, {320, 430}, "longitude 90 below the Sun"},
      {1.0, PI, 0.1, {140, 224}, {140, 447}, "latitude shows only edge-on"},
      {1.0, PI / 2, -0.1, {320, 404}, {320, 412}, "negative latitude above the line"},
  };
  for (const Case& k : kCases) {
    const SolarMarks m = solar_marks(k.s, k.lon, k.lat);
    EXPECT_EQ(m.plan, k.plan) << k.why;
    EXPECT_EQ(m.edge_on, k.edge_on) << k.why;
  }
}

TEST(SolarPlan, ObjectsNeedAHeliocentricPlaceWithinTheScale) {
  EXPECT_TRUE(solar_object_shown(1.0, 1.0, 1.1));
  EXPECT_TRUE(solar_object_shown(1.0, 1.1, 1.1)) << "on the edge";
  EXPECT_FALSE(solar_object_shown(1.0, 1.2, 1.1)) << "beyond the scale";
  // The missing longitude decides here, since a distance of 0 would lie within the scale.
  EXPECT_FALSE(solar_object_shown(NO_HELIO, 0.0, 1.1)) << "a fixed object";
}

TEST(JupiterPicture, MoonsBesideTheDiscSouthUpEastRight) {
  struct Case {
    double x, y, z;
    bool inverted;
    bool shown;
    Pixel at;
    const char* why;
  };
  // The centre is (316, 120) and a radius is 11 pixels: x = 2 gives 316 + 22 = 338, or 294 when
  // inverted. Half a radius shifts by 5, the fraction being dropped. A negative z is behind the
  // planet and hides the moon if it is also within one radius of the centre, the limb included.
  constexpr Case kCases[] = {
      {2.0, 0.0, -1.0, false, true, {338, 120}, "two radii east"},
      {2.0, 0.0, -1.0, true, true, {294, 120}, "mirrored: two radii west"},
      {-5.0, 1.0, 3.0, false, true, {261, 109}, "west and south (up)"},
      {0.5, 0.5, -1.0, false, false, {}, "behind the disc"},
      {0.5, 0.5, 1.0, false, true, {321, 115}, "in transit, over the disc"},
      {1.0, 0.0, -1.0, false, false, {}, "on the limb, behind"},
  };
  for (const Case& k : kCases) {
    const auto p = jupiter_moon_pixel(k.x, k.y, k.z, k.inverted);
    ASSERT_EQ(p.has_value(), k.shown) << k.why;
    if (p) {
      EXPECT_EQ(*p, k.at) << k.why;
    }
  }
}

TEST(SaturnPicture, MoonsBesideTheGlobeWithinThePicture) {
  struct Case {
    double x, y, z, scale;
    bool inverted;
    bool shown;
    Pixel at;
    const char* why;
  };
  // A moon stands at 316 - x * scale and 160 + y * scale, with each product cut to a whole number
  // first: -3 at 6.5 gives 19.5, so 335. Positive y goes down here, whereas in Jupiter's picture
  // it goes up. Moons beyond the picture's edges get no pixel: y = 19.6 gives 127.4 and row 287, y
  // = 19.7 gives 128.05 and row 288, which is refused.
  constexpr Case kCases[] = {
      {-3.0, 0.5, 1.0, 6.5, false, true, {335, 163}, "-x is east: to the right"},
      {-3.0, 0.5, 1.0, 6.5, true, true, {297, 163}, "mirrored"},
      {0.3, 0.3, -1.0, 6.5, false, false, {}, "behind the globe"},
      {0.3, 0.3, 1.0, 6.5, false, true, {315, 161}, "in front of the globe"},
      {-40.0, 0.0, 1.0, 6.5, false, true, {576, 160}, "far east"},
      {-40.0, 0.0, 1.0, 24.0, false, false, {}, "off the right edge when zoomed"},
      {0.0, -19.0, 1.0, 6.5, false, false, {}, "above the picture: y = 37"},
      {0.0, -18.0, 1.0, 6.5, false, true, {316, 43}, "just inside the top"},
      {0.0, 19.7, 1.0, 6.5, false, false, {}, "below the picture: y = 288"},
      {0.0, 19.6, 1.0, 6.5, false, true, {316, 287}, "just inside the bottom"},
  };
  for (const Case& k : kCases) {
    const auto p = saturn_moon_pixel(k.x, k.y, k.z, k.scale, k.inverted);
    ASSERT_EQ(p.has_value(), k.shown) << k.why;
    if (p) {
      EXPECT_EQ(*p, k.at) << k.why;
    }
  }
}

TEST(SaturnPicture, RingsFollowTheTiltAndHideBehindTheGlobe) {
  // The scale is the globe's radius in pixels, and the ring edges lie at 1.51 and 2.27 radii.
  // Results are cut, not rounded: 2.27 * 6.5 = 14.755 gives 14.
  const SaturnOutline flat = saturn_outline(6.5, 0.0);
  EXPECT_EQ(flat.globe, 6);
  EXPECT_EQ(flat.inner_a, 9);
  EXPECT_EQ(flat.outer_a, 14);
  EXPECT_EQ(flat.inner_b, 0) << "edge-on rings: a vertical semi-axis of 0";
  EXPECT_EQ(flat.outer_b, 0);
  EXPECT_EQ(flat.hidden_halves, 2);

  const SaturnOutline north = saturn_outline(20.0, 26.0);
  // The tilt is in degrees. Its sine flattens the rings: 45.4 * 0.438 = 19.9 gives an outer_b of
  // 19, and 30.2 * 0.438 = 13.2 an inner_b of 13.
  const double sb = std::sin(26.0 * 0.01745);
  EXPECT_EQ(north.outer_a, 45);
  EXPECT_EQ(north.outer_b, static_cast<int>(2.27 * 20.0 * sb));
  EXPECT_EQ(north.inner_b, static_cast<int>(1.51 * 20.0 * sb));
  EXPECT_EQ(north.hidden_halves, 2) << "lower half hidden for a tilt >= 0";

  const SaturnOutline south = saturn_outline(20.0, -26.0);
  EXPECT_EQ(south.outer_b, north.outer_b) << "the tilt's sign does not open the rings";
  EXPECT_EQ(south.hidden_halves, 1) << "upper half hidden for a negative tilt";
}

TEST(OffScreen, PlacesThatAreNotNumbersOrBeyondAnyScreenLandOffTheScreen) {
  // Converting a NaN, or a number too large for int, to int is undefined in C++, so the geometry
  // has to deal with such values before it makes a pixel.
  const double nan = std::nan("");
  auto off = [](Pixel p) { return p.x < 0 || p.x >= 640 || p.y < 0 || p.y >= 480; };
  EXPECT_TRUE(off(solar_marks(nan, 1.0, 0.0).plan));
  EXPECT_TRUE(off(solar_marks(1.0, nan, 0.0).edge_on));
  EXPECT_TRUE(off(solar_marks(1e300, 0.5, 0.0).plan));
  EXPECT_TRUE(off(solar_marks(-1e300, 0.5, 0.0).plan));
  // The altitude is well above the horizon, so the azimuth alone is at fault. Either no pixel or
  // one off the screen is accepted.
  const auto dome = dome_pixel(0.5, nan);
  EXPECT_TRUE(!dome || off(*dome));
  const auto chart = altaz_pixel(0.5, nan);
  EXPECT_TRUE(!chart || off(*chart));
  EXPECT_FALSE(saturn_moon_pixel(nan, nan, nan, 6.5, false));
  EXPECT_FALSE(jupiter_moon_pixel(nan, nan, nan, false));

  // A ring tilt that is not a number draws the rings edge-on.
  const SaturnOutline o = saturn_outline(6.5, nan);
  EXPECT_EQ(o.globe, 6);
  EXPECT_EQ(o.outer_a, 14);
  EXPECT_EQ(o.inner_b, 0);
  EXPECT_EQ(o.outer_b, 0);
}

TEST(SaturnZoom, BiggerMultipliesBy1point3UpTo80AndSmallerDividesDownTo3) {
  double s = WATCH_SCALE_START;
  for (int n = 1; n <= 5; ++n) s = zoom_bigger(s);
  EXPECT_NEAR(s, 6.5 * std::pow(1.3, 5), 1e-12);
  EXPECT_NEAR(s, 24.13, 0.005);

  // b goes on while the scale is under 80: 6.5 x 1.3^9 = 68.9 still grows.
  s = WATCH_SCALE_START;
  int steps = 0;
  // Runs until a step returns its input unchanged. That last refused step is counted too, hence
  // the steps - 1 below.
  for (double before = 0.0; before != s; ++steps) {
    before = s;
    s = zoom_bigger(s);
  }
  EXPECT_EQ(steps - 1, 10);
  EXPECT_NEAR(s, 6.5 * std::pow(1.3, 10), 1e-9);
  EXPECT_EQ(zoom_bigger(80.0), 80.0) << "80 refuses b";
  // The limit applies to the scale before the step, so 79.9 still grows, to 103.87, and a scale
  // may end above 80.
  EXPECT_NEAR(zoom_bigger(79.9), 79.9 * 1.3, 1e-12);

  s = WATCH_SCALE_START;
  steps = 0;
  for (double before = 0.0; before != s; ++steps) {
    before = s;
    s = zoom_smaller(s);
  }
  // The lower limit works the same way: 3.85 is above 3 and is still divided, which leaves 2.96.
  EXPECT_EQ(steps - 1, 3) << "6.5, 5, 3.85, then 2.96 refuses s";
  EXPECT_NEAR(s, 6.5 / std::pow(1.3, 3), 1e-12);
  EXPECT_EQ(zoom_smaller(3.0), 3.0) << "3 refuses s";
}

TEST(ClockLines, ClockAndDateTexts) {
  struct Case {
    const char* label;
    double hours;
    const char* text;
  };
  // The label fills three columns and the hour is right-aligned with its sign in the next four, so
  // the minutes stay in place whatever the hour. At -0.5 the whole hour is 0, which as an int has
  // no sign, yet the minus must still be printed.
  constexpr Case kCases[] = {
      {"EST", 21.0 + 4.0 / 60 + 5.0 / 3600, "EST  21:04:05"},
      {"UTC", 1.5, "UTC   1:30:00"},
      {"LST", 0.0, "LST   0:00:00"},
      {"", 12.25, "     12:15:00"},
      {"UTC", -0.5, "UTC  -0:30:00"},
      {"UTC", -1.5, "UTC  -1:30:00"},
  };
  for (const Case& k : kCases) EXPECT_EQ(clock_text(k.label, k.hours), k.text) << k.hours;

  EXPECT_EQ(date_text(36524.5), " 1/01/2000");
  // 36524.5 is the midnight that begins 1 January 2000. 345.9 days later it is 21:36 on day 346 of
  // a leap year, 11 December.
  EXPECT_EQ(date_text(36524.5 + 345.9), "12/11/2000") << "the day truncated";
  // A view running freely with a huge step reaches moments past any
  // calendar: the day shows as a day, never as a number no int holds.
  for (double mjd : {double{NAN}, double{INFINITY}, -double{INFINITY}, 1e300, -1e300, 1e20}) {
    const std::string text = date_text(mjd);
    int month = 0, day = -1, year = 0;
    ASSERT_EQ(std::sscanf(text.c_str(), "%d/%d/%d", &month, &day, &year), 3) << mjd << ": " << text;
    // Month and year just have to parse as numbers; the day alone is held to a range, and 0 is
    // accepted.
    EXPECT_GE(day, 0) << mjd << ": " << text;
    EXPECT_LE(day, 31) << mjd << ": " << text;
  }
}

}  // namespace
}  // namespace tarvo
