// The views drawn into the frame buffer: each picture is taken as the view
// waits for its key (the pass complete), and the letters are looked for in
// the planes of the pages and in what the palette shows.
#include "watch/watch.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "astro/angles.h"
#include "sky/body_position.h"
#include "support/fixtures.h"
#include "support/object_fixtures.h"
#include "support/moon_systems.h"
#include "term/console.h"
#include "term/console_memory.h"
#include "term/video.h"
#include "time/calendar.h"
#include "time/zone_rules.h"
#include "vga/font.h"
#include "vga/vga.h"
#include "watch/watch_common.h"
#include "watch/watch_geometry.h"

namespace tarvo {
namespace {

constexpr double kMjd = 36524.5 + 0.25;  // 2000 Jan 1, 6h UT
constexpr double kLatDeg = 40.0;

// The frame buffer and the moment as a view waited for a key.
struct Picture {
  std::array<std::vector<bool>, VGA_PLANES> planes;
  VgaPalette palette{};
  double mjd = 0.0;
  int page = 0;
  std::string legend;  // passed down for braille

  bool pixel(int plane, int x, int y) const {
    return x >= 0 && x < VGA_WIDTH && y >= 0 && y < VGA_HEIGHT && planes[plane][y * VGA_WIDTH + x];
  }
  // The palette shows a non-black colour there.
  bool shown(int x, int y) const {
    int colour = 0;
    for (int p = 0; p < VGA_PLANES; ++p) colour |= pixel(p, x, y) << p;
    return palette[colour] != 0;
  }
};

std::vector<Picture> pictures;
const Circumstances* watched = nullptr;

void take_picture() {
  Picture pic;
  for (int p = 0; p < VGA_PLANES; ++p) {
    pic.planes[p].resize(VGA_WIDTH * VGA_HEIGHT);
    for (int y = 0; y < VGA_HEIGHT; ++y) {
      for (int x = 0; x < VGA_WIDTH; ++x) pic.planes[p][y * VGA_WIDTH + x] = vga_plane_pixel(p, x, y);
    }
  }
  pic.palette = vga_palette();
  pic.mjd = watched ? watched->mjd : 0.0;
  pic.page = watch_state().page;
  pic.legend = picture_legend();
  pictures.push_back(std::move(pic));
}

// Every pixel of ch's glyph with its top-left at `at` is set in the plane
// (or, with shown, is visible through the palette); rows below the screen
// are dropped by the drawing and not looked at.
bool letter_in_plane(const Picture& pic, int plane, Pixel at, char ch) {
  const auto glyph = font_small_glyph(ch);
  for (int r = 0; r < 8; ++r) {
    for (int b = 0; b < 8; ++b) {
      if (at.y + r >= VGA_HEIGHT) continue;
      if ((glyph[r] & (0x80 >> b)) && !pic.pixel(plane, at.x + b, at.y + r)) return false;
    }
  }
  return true;
}
bool letter_shown(const Picture& pic, Pixel at, char ch) {
  const auto glyph = font_small_glyph(ch);
  for (int r = 0; r < 8; ++r) {
    for (int b = 0; b < 8; ++b) {
      if (at.y + r >= VGA_HEIGHT) continue;
      if ((glyph[r] & (0x80 >> b)) && !pic.shown(at.x + b, at.y + r)) return false;
    }
  }
  return true;
}
// Nothing at all in the plane within the 8 x 8 cell.
bool cell_empty(const Picture& pic, int plane, Pixel at) {
  for (int r = 0; r < 8; ++r) {
    for (int b = 0; b < 8; ++b) {
      if (pic.pixel(plane, at.x + b, at.y + r)) return false;
    }
  }
  return true;
}

class WatchViews : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }

  static void reset() {
    reset_all_for_tests();
    vga_reset_for_tests();
    pictures.clear();
    watched = nullptr;
  }

  // A view run over the keys typed (q ends it once they run out).
  template <typename View>
  void run(const std::string& keys, View view) {
    memory_push_keys(keys);
    set_watch_key_probe_for_tests(take_picture);
    watched = &c;
    view();
    set_watch_key_probe_for_tests(nullptr);
  }

  // Object X fixed at hour angle ha_deg and declination dec_deg for the
  // moment of c, and its place.
  BodyPosition fix_x_at(double ha_deg, double dec_deg) {
    const double ra = local_sidereal_time(c) * 15.0 * RAD_PER_DEG - ha_deg * RAD_PER_DEG;
    fix_object(OBJ_X, std::fmod(ra + 2 * TWO_PI, TWO_PI), dec_deg * RAD_PER_DEG, c.mjd);
    BodyPosition p;
    body_position(OBJ_X, WATCH_TOLERANCE_ARCSEC, c, p);
    return p;
  }

  Circumstances c = site_at(kMjd, kLatDeg);
};

struct SkyPlaceCase {
  double ha_deg, dec_deg;  // object X's place
  int kind;
  Pixel near;  // where the view should put it, within the slack
  int x_slack, y_slack;
  const char* why;
};

TEST_F(WatchViews, SkyViewsDrawTheBodyWhereItStandsOnTheDomeAndTheChart) {
  constexpr double kSouth = kLatDeg - 90.0 + 0.2;  // 0.2 degrees above the south point
  constexpr int kAnyX = VGA_WIDTH;  // the azimuth of the zenith is no fixed value
  constexpr SkyPlaceCase kCases[] = {
      {0.0, kLatDeg, SKY_DOME, {316, 251}, 1, 1, "at the zenith: the dome's centre"},
      {0.0, kSouth, SKY_DOME, {316, 476}, 1, 3, "due south just above the horizon"},
      {-89.0, 0.0, SKY_DOME, {91, 251}, 4, 4, "due east just above the horizon"},
      {0.0, kLatDeg, SKY_ALTAZ, {316, 26}, kAnyX, 0, "at the zenith: the chart's top row"},
      {0.0, kSouth, SKY_ALTAZ, {316, 476}, 1, 4, "due south on the horizon line"},
  };
  for (const SkyPlaceCase& k : kCases) {
    reset();
    const BodyPosition p = fix_x_at(k.ha_deg, k.dec_deg);
    const auto at = k.kind == SKY_DOME ? dome_pixel(p.alt, p.az) : altaz_pixel(p.alt, p.az);
    ASSERT_TRUE(at) << k.why;
    EXPECT_NEAR(at->x, k.near.x, k.x_slack) << k.why;
    EXPECT_NEAR(at->y, k.near.y, k.y_slack) << k.why;

    run("", [&] { watch_sky(k.kind, c, 1.0, 1 << OBJ_X); });
    ASSERT_EQ(pictures.size(), 1u) << k.why;
    const Picture& pic = pictures[0];
    EXPECT_TRUE(letter_in_plane(pic, 0, *at, 'x')) << k.why << ": in page 0";
    EXPECT_TRUE(letter_shown(pic, *at, 'x')) << k.why;
  }
}

TEST_F(WatchViews, DomeHasItsHorizonCircleAndCompassLabelsInEveryPage) {
  run("", [&] { watch_sky(SKY_DOME, c, 1.0, 0); });
  ASSERT_EQ(pictures.size(), 1u);
  const Picture& pic = pictures[0];
  // The circle is drawn into every plane; each pass's erase of the drawing
  // page clears it there, and planes 2 and 3 keep it on show.
  for (Pixel p : {Pixel{95, 255}, Pixel{545, 255}, Pixel{320, 30}}) {
    EXPECT_TRUE(pic.pixel(2, p.x, p.y)) << p.x << "," << p.y;
    EXPECT_TRUE(pic.pixel(3, p.x, p.y)) << p.x << "," << p.y;
    EXPECT_TRUE(pic.shown(p.x, p.y)) << p.x << "," << p.y;
  }
  EXPECT_FALSE(pic.shown(320, 255)) << "the centre is dark";
  EXPECT_TRUE(letter_in_plane(pic, 3, {55, 252}, 'E'));
  EXPECT_TRUE(letter_in_plane(pic, 3, {300, 21}, 'N'));
  EXPECT_TRUE(letter_in_plane(pic, 3, {553, 252}, 'W'));
  EXPECT_TRUE(letter_in_plane(pic, 3, {300, 471}, 'S'));
  EXPECT_TRUE(cell_empty(pic, 0, {55, 252})) << "labels stay out of the pages";
}

TEST_F(WatchViews, BodiesBelowTheHorizonAreNotDrawn) {
  const BodyPosition p = fix_x_at(180.0, 0.0);
  ASSERT_LT(p.alt, 0.0);
  for (int kind : {SKY_DOME, SKY_ALTAZ}) {
    reset();
    fix_x_at(180.0, 0.0);
    run("", [&] { watch_sky(kind, c, 1.0, 1 << OBJ_X); });
    ASSERT_EQ(pictures.size(), 1u);
    // Only the clock, date, LST and prompt lines are in page 0.
    int set = 0;
    for (int y = 40; y < VGA_HEIGHT; ++y) {
      for (int x = 0; x < VGA_WIDTH; ++x) set += pictures[0].pixel(0, x, y);
    }
    EXPECT_EQ(set, 0) << kind;
  }
}

TEST_F(WatchViews, ClockDateAndLstLinesShowLocalTime) {
  c.tz = 5.0;
  c.tzname = {'E', 'S', 'T', '\0'};
  run("", [&] { watch_sky(SKY_DOME, c, 1.0, 0); });
  ASSERT_EQ(pictures.size(), 1u);
  const Picture& pic = pictures[0];
  // 6h UT is 1:00:00 EST on 2000 Jan 1.
  const std::string clock = clock_text("EST", 1.0);
  for (std::size_t i = 0; i < clock.size(); ++i) {
    if (clock[i] == ' ') continue;
    EXPECT_TRUE(letter_in_plane(pic, 0, {3 + 8 * static_cast<int>(i), 18}, clock[i])) << i;
  }
  const std::string date = date_text(mjd_day(kMjd - 5.0 / 24));
  EXPECT_EQ(date, " 1/01/2000");
  EXPECT_TRUE(letter_in_plane(pic, 0, {116 + 8, 18}, '1'));
  EXPECT_TRUE(letter_in_plane(pic, 0, {116 + 8 * 9, 18}, '0'));
  EXPECT_TRUE(letter_in_plane(pic, 0, {3, 30}, 'L')) << "the LST line";
}

// Every character but the blanks of a text drawn with watch_text at `at`.
bool text_in_plane(const Picture& pic, int plane, Pixel at, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != ' ' && !letter_in_plane(pic, plane, {at.x + 8 * static_cast<int>(i), at.y}, text[i])) return false;
  }
  return true;
}

TEST_F(WatchViews, SkyClockLabelFollowsTheZoneAcrossADaylightSavingChange) {
  // 2000 Apr 2, 1:30 EST: an hour later clocks in New York read 3:30 EDT.
  zone_follow_named("America/New_York");
  c.mjd = cal_mjd(4, 2.0, 2000) + 6.5 / 24.0;
  zone_update(c);
  ASSERT_EQ(std::string(c.tzname.data()), "EST");
  run("\r", [&] { watch_sky(SKY_DOME, c, 1.0, 0); });
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_TRUE(text_in_plane(pictures[0], 0, {3, 18}, "EST   1:30:00"));
  EXPECT_TRUE(text_in_plane(pictures[1], 1, {3, 18}, "EDT   3:30:00")) << "the label goes with the offset";
}

// A star rising in the east over three pictures an hour apart.
class Trails : public WatchViews {
 protected:
  std::array<Pixel, 3> three_pictures(bool trails) {
    watch_state().trails = trails;
    fix_x_at(-60.0, 10.0);
    std::array<Pixel, 3> at{};
    for (int k = 0; k < 3; ++k) {
      Circumstances later = c;
      later.mjd += k / 24.0;
      BodyPosition p;
      body_position(OBJ_X, WATCH_TOLERANCE_ARCSEC, later, p);
      at[k] = *dome_pixel(p.alt, p.az);
    }
    run("\r\r", [&] { watch_sky(SKY_DOME, c, 1.0, 1 << OBJ_X); });
    return at;
  }
};

TEST_F(Trails, OffEachPictureShowsOnlyItsOwnPass) {
  const auto at = three_pictures(false);
  ASSERT_EQ(pictures.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    const Picture& pic = pictures[k];
    EXPECT_EQ(pic.page, k % 2);
    EXPECT_EQ(pic.palette, k % 2 ? PAL_PAGE1 : PAL_PAGE0);
    EXPECT_TRUE(letter_shown(pic, at[k], 'x')) << k;
    for (int j = 0; j < 3; ++j) {
      if (j != k) {
        EXPECT_FALSE(letter_shown(pic, at[j], 'x')) << "picture " << k << " pass " << j;
      }
    }
  }
  EXPECT_TRUE(cell_empty(pictures[2], 0, at[0])) << "page 0 erased before the third pass";
  EXPECT_TRUE(letter_in_plane(pictures[2], 1, at[1], 'x')) << "page 1 keeps the second";
}

TEST_F(Trails, OnEarlierLettersStayAndBothPagesAreShown) {
  const auto at = three_pictures(true);
  ASSERT_EQ(pictures.size(), 3u);
  const Picture& last = pictures[2];
  EXPECT_EQ(last.palette, PAL_ALL);
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(letter_shown(last, at[k], 'x')) << k;
  EXPECT_TRUE(letter_in_plane(last, 0, at[0], 'x'));
  EXPECT_TRUE(letter_in_plane(last, 1, at[1], 'x'));
  EXPECT_TRUE(letter_in_plane(last, 0, at[2], 'x'));
}

TEST_F(WatchViews, KeysStepByStpSzHourDayAndWeekAndDThenReturnGoesBackToStpSz) {
  // Main step 2 hours: d, RETURN, h, w, space.
  run("d\rhw ", [&] { watch_sky(SKY_ALTAZ, c, 2.0, 0); });
  ASSERT_EQ(pictures.size(), 6u);
  const double steps_h[] = {24.0, 2.0, 1.0, 168.0, 2.0};
  for (int k = 0; k < 5; ++k) {
    EXPECT_NEAR((pictures[k + 1].mjd - pictures[k].mjd) * 24.0, steps_h[k], 1e-6) << k;
  }
  EXPECT_NEAR((c.mjd - kMjd) * 24.0, 197.0, 1e-6) << "the moment stays advanced";
}

TEST_F(WatchViews, AnyOtherKeyRunsFreelyAndTheNextKeyStopsAndIsConsumed) {
  // x: run freely; the z typed while running stops it and is dropped, so the
  // prompt comes back for the RETURN.
  run("xz\r", [&] { watch_sky(SKY_DOME, c, 1.0, 0); });
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_NEAR((pictures[1].mjd - pictures[0].mjd) * 24.0, 1.0, 1e-6);
  EXPECT_NEAR((pictures[2].mjd - pictures[1].mjd) * 24.0, 1.0, 1e-6);
  EXPECT_EQ(memory_keys_left(), 0);
}

TEST_F(WatchViews, BAndSOutsideSaturnStepLikeReturnWithoutZooming) {
  run("bs", [&] { watch_sky(SKY_DOME, c, 3.0, 0); });
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_NEAR((pictures[2].mjd - pictures[0].mjd) * 24.0, 6.0, 1e-6);
  EXPECT_EQ(watch_state().scale, WATCH_SCALE_START);
}

TEST_F(WatchViews, SolarSystemDrawsTheSunEarthAndPlanetsAtTheirComputedPlaces) {
  const int mask = (1 << MARS) | (1 << JUPITER) | (1 << OBJ_X);
  fix_x_at(0.0, 0.0);  // a fixed object has no heliocentric place
  run("", [&] { watch_solar(c, 1.0, mask); });
  ASSERT_EQ(pictures.size(), 1u);
  const Picture& pic = pictures[0];
  const double scale = solar_scale(mask);
  EXPECT_DOUBLE_EQ(scale, 5.2);

  const SolarMarks sun = solar_marks(0.0, 0.0, 0.0);
  EXPECT_TRUE(letter_in_plane(pic, 0, sun.plan, 'S'));
  EXPECT_TRUE(letter_in_plane(pic, 0, sun.edge_on, 'S'));

  BodyPosition p;
  body_position(SUN, WATCH_TOLERANCE_ARCSEC, c, p);
  const SolarMarks earth = solar_marks(p.edist / scale, p.hlong, 0.0);
  EXPECT_TRUE(letter_in_plane(pic, 0, earth.plan, 'E'));

  for (BodyId b : {MARS, JUPITER}) {
    body_position(b, WATCH_TOLERANCE_ARCSEC, c, p);
    const SolarMarks m = solar_marks(p.sdist / scale, p.hlong, p.hlat);
    EXPECT_TRUE(letter_in_plane(pic, 0, m.plan, BODY_LETTERS[b])) << b;
    EXPECT_TRUE(letter_in_plane(pic, 0, m.edge_on, BODY_LETTERS[b])) << b;
  }
  body_position(OBJ_X, WATCH_TOLERANCE_ARCSEC, c, p);
  EXPECT_EQ(p.hlong, NO_HELIO);
}

TEST(WatchLegend, EntriesNameTheLettersTwoBlanksApart) {
  std::string legend;
  add_to_legend(legend, 'S', "sun");
  EXPECT_EQ(legend, "S Sun");
  add_to_legend(legend, 'x', "x");
  add_to_legend(legend, 'I', "io");
  add_to_legend(legend, '?', "");
  EXPECT_EQ(legend, "S Sun  x X  I Io");
}

// Each view passes down a legend of the letters it drew in the picture,
// and none is left once the view has ended.
TEST_F(WatchViews, EachViewsLegendNamesTheLettersItDrew) {
  const int mask = (1 << MARS) | (1 << JUPITER) | (1 << OBJ_X);
  fix_x_at(0.0, 0.0);  // no heliocentric place: not in the solar system
  run("", [&] { watch_solar(c, 1.0, mask); });
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].legend, "S Sun  E Earth  m Mars  j Jupiter");
  EXPECT_EQ(picture_legend(), "");

  reset();
  run("", [&] { watch_jupiter(c, 1.0, 0, false); });
  ASSERT_EQ(pictures.size(), 1u);
  const JupiterSystem j = jupiter_system_at(kMjd);
  const char* entries[] = {"I Io", "E Europa", "G Ganymede", "C Callisto"};
  std::string expected;
  for (int k = 0; k < 4; ++k)
    if (jupiter_moon_pixel(j.x[k], j.y[k], j.z[k], false)) expected += (expected.empty() ? "" : "  ") + std::string(entries[k]);
  EXPECT_EQ(pictures[0].legend, expected);

  reset();
  run("", [&] { watch_saturn(c, 1.0, 0, false); });
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_NE(pictures[0].legend.find("T Titan"), std::string::npos) << pictures[0].legend;
  EXPECT_EQ(picture_legend(), "");

  // The dome: the bodies above the horizon, in the bodies' order.
  reset();
  fix_x_at(0.0, 45.0);
  run("", [&] { watch_sky(SKY_DOME, c, 1.0, (1 << SUN) | (1 << OBJ_X)); });
  ASSERT_EQ(pictures.size(), 1u);
  BodyPosition sun;
  body_position(SUN, WATCH_TOLERANCE_ARCSEC, c, sun);
  EXPECT_EQ(pictures[0].legend, sun.alt > 0 ? "S Sun  x X" : "x X");
}

TEST_F(WatchViews, JupiterMoonsBesideTheDiscAndMirroredWhenInverted) {
  const JupiterSystem j = jupiter_system_at(kMjd);
  const char letters[] = {'I', 'E', 'G', 'C'};
  for (bool inverted : {false, true}) {
    reset();
    run("", [&] { watch_jupiter(c, 1.0, 0, inverted); });
    ASSERT_EQ(pictures.size(), 1u);
    const Picture& pic = pictures[0];
    for (int k = 0; k < 4; ++k) {
      const auto at = jupiter_moon_pixel(j.x[k], j.y[k], j.z[k], inverted);
      if (at) {
        EXPECT_TRUE(letter_in_plane(pic, 0, *at, letters[k])) << k << " " << inverted;
      }
    }
    EXPECT_TRUE(letter_in_plane(pic, 3, {inverted ? 606 : 1, 170}, 'W')) << inverted;
    EXPECT_TRUE(letter_in_plane(pic, 3, {inverted ? 1 : 606, 170}, 'E')) << inverted;
    // The disc stays in the planes no page erase touches.
    for (Pixel p : {Pixel{319 - 11, 123}, Pixel{319 + 11, 123}, Pixel{319, 112}, Pixel{319, 134}}) {
      EXPECT_TRUE(pic.pixel(2, p.x, p.y) && pic.pixel(3, p.x, p.y)) << p.x << "," << p.y;
    }
  }
}

// Saturn's place and moons at the moment the tests start from.
SaturnSystem saturn_now() { return saturn_system_at(kMjd + MJD_JD_OFFSET); }

TEST_F(WatchViews, SaturnZoomsBy1point3PerKeyAndRedrawsTheSameMoment) {
  run("bbbbb", [&] { watch_saturn(c, 1.0, 0, false); });
  ASSERT_EQ(pictures.size(), 6u);
  EXPECT_NEAR(watch_state().scale, 6.5 * std::pow(1.3, 5), 1e-12);
  EXPECT_NEAR(watch_state().scale, 24.13, 0.005);
  EXPECT_EQ(c.mjd, kMjd) << "b and s do not advance the moment";
  EXPECT_FALSE(watch_state().zoom_enabled) << "only while the Saturn view runs";

  const SaturnSystem now = saturn_now();
  double scale = WATCH_SCALE_START;
  for (int k = 0; k < 6; ++k) {
    const Picture& pic = pictures[k];
    const SaturnOutline o = saturn_outline(scale, now.place.tilt);
    const int plane = k % 2;
    EXPECT_TRUE(pic.pixel(plane, 319 - o.outer_a, 163)) << k << ": the outer ring's left end";
    EXPECT_TRUE(pic.pixel(plane, 319 + o.globe, 163)) << k << ": the globe's right edge";
    for (const SaturnMoon& m : now.moons) {
      const auto at = saturn_moon_pixel(m.x, m.y, m.z, scale, false);
      if (at) {
        EXPECT_TRUE(letter_in_plane(pic, plane, *at, m.name[0])) << k << " " << m.name;
      }
    }
    scale = zoom_bigger(scale);
  }
}

TEST_F(WatchViews, SaturnRingEdgesBehindTheGlobeAreErased) {
  // Zoomed in (b three times) so the ring edges cross well inside the globe.
  run("bbb", [&] { watch_saturn(c, 1.0, 0, false); });
  ASSERT_EQ(pictures.size(), 4u);
  const Picture& pic = pictures[3];
  const double scale = 6.5 * std::pow(1.3, 3);
  const SaturnSystem now = saturn_now();
  const SaturnOutline o = saturn_outline(scale, now.place.tilt);
  ASSERT_GT(o.inner_b, 2) << "rings open enough to cross the globe";
  ASSERT_LT(o.inner_b, o.globe - 1);
  // The far side of the rings is the upper half for a negative tilt (the
  // picture has south up), the lower half otherwise.
  const int far = now.place.tilt < 0 ? -1 : 1;
  const int plane = 1;  // the fourth picture is page 1
  for (int edge : {o.inner_b, o.outer_b}) {
    if (edge >= o.globe - 1) continue;  // passes outside the globe
    EXPECT_FALSE(pic.pixel(plane, 319, 163 + far * edge)) << "behind the globe: " << edge;
    EXPECT_TRUE(pic.pixel(plane, 319, 163 - far * edge)) << "in front of it: " << edge;
  }
  EXPECT_TRUE(pic.pixel(plane, 319, 163 + far * o.globe)) << "the globe's own outline stays";
}

TEST_F(WatchViews, SaturnScaleKeepsToItsLimitsAndIsKeptBetweenVisits) {
  // Ten b's zoom up to 6.5 x 1.3^10 = 89.6; the two refused ones leave the
  // scale as it was, so the moment steps on.
  run(std::string(12, 'b'), [&] { watch_saturn(c, 1.0, 0, false); });
  EXPECT_NEAR(watch_state().scale, 6.5 * std::pow(1.3, 10), 1e-9) << "b refused from 80 up";
  EXPECT_NEAR((c.mjd - kMjd) * 24.0, 2.0, 1e-6) << "the refused b's stepped";

  // The next visit opens at that scale; thirteen s's come down to 2.96.
  pictures.clear();
  run(std::string(16, 's') + "\r", [&] { watch_saturn(c, 1.0, 0, false); });
  const SaturnOutline big = saturn_outline(6.5 * std::pow(1.3, 10), saturn_now().place.tilt);
  EXPECT_TRUE(pictures[0].pixel(0, 319 + big.globe, 163)) << "opens at the last scale";
  EXPECT_NEAR(watch_state().scale, 6.5 / std::pow(1.3, 3), 1e-9) << "s refused from 3 down";
  EXPECT_NEAR((c.mjd - kMjd) * 24.0, 2.0 + 3.0 + 1.0, 1e-6) << "refused s's and RETURN stepped";
}

TEST_F(WatchViews, SaturnInvertedMirrorsTheMoonsAndSwapsEastAndWest) {
  const SaturnSystem now = saturn_now();
  run("", [&] { watch_saturn(c, 1.0, 0, true); });
  ASSERT_EQ(pictures.size(), 1u);
  const Picture& pic = pictures[0];
  int drawn = 0;
  for (const SaturnMoon& m : now.moons) {
    const auto at = saturn_moon_pixel(m.x, m.y, m.z, WATCH_SCALE_START, true);
    if (!at) continue;
    ++drawn;
    EXPECT_TRUE(letter_in_plane(pic, 0, *at, m.name[0])) << m.name;
  }
  EXPECT_GT(drawn, 3);
  EXPECT_TRUE(letter_in_plane(pic, 3, {596, 165}, 'W'));
  EXPECT_TRUE(letter_in_plane(pic, 3, {11, 165}, 'E'));
}

TEST_F(WatchViews, SaturnWithTrailsErasesBothPagesWhenTheScaleChanges) {
  watch_state().trails = true;
  run("\rb", [&] { watch_saturn(c, 1.0, 0, false); });
  ASSERT_EQ(pictures.size(), 3u);
  const SaturnSystem now = saturn_now();
  const SaturnOutline small = saturn_outline(WATCH_SCALE_START, now.place.tilt);
  EXPECT_TRUE(pictures[1].pixel(0, 319 - small.outer_a, 163)) << "trail of the first pass";
  EXPECT_FALSE(pictures[2].pixel(0, 319 - small.outer_a, 163)) << "erased at the new scale";
  EXPECT_FALSE(pictures[2].pixel(1, 319 - small.outer_a, 163));
}

TEST_F(WatchViews, EveryViewDrawsAMomentFarBeyondItsTheories) {
  // Some 270,000 years on, the Saturn theory's tilt is no longer a number.
  c.mjd = 1e8;
  ASSERT_TRUE(std::isnan(saturn_system_at(c.mjd + MJD_JD_OFFSET).place.tilt));
  run("", [&] { watch_saturn(c, 1.0, 0, false); });
  run("", [&] { watch_solar(c, 1.0, 0xfff); });
  run("", [&] { watch_jupiter(c, 1.0, 0, false); });
  run("", [&] { watch_sky(SKY_DOME, c, 1.0, 0xfff); });
  run("", [&] { watch_sky(SKY_ALTAZ, c, 1.0, 0xfff); });
  ASSERT_EQ(pictures.size(), 5u);
  EXPECT_TRUE(pictures[0].pixel(0, 319 + 6, 163)) << "the globe is drawn, the rings edge-on";
}

// The text rows of the graphics screen as a view waited for its first key.
std::vector<std::string> text_layer;
void take_text_layer() {
  text_layer.clear();
  for (int row = 1; row <= GRAPHICS_TEXT_ROWS; ++row) text_layer.push_back(console_graphics_text_at(row, 1, 80));
}

TEST_F(WatchViews, JupiterAndSaturnTablesStandOnTheGraphicsScreensTextRows) {
  video_attach();  // the console's text goes over the picture, 30 rows of it
  memory_push_keys("");
  set_watch_key_probe_for_tests(take_text_layer);
  watch_jupiter(c, 1.0, 0, false);
  const JupiterSystem j = jupiter_system_at(kMjd);
  ASSERT_EQ(text_layer.size(), 30u);
  EXPECT_EQ(text_layer[15].substr(3, 13), "  Jupiter Aux");
  EXPECT_EQ(text_layer[18].substr(42, 7), formatted("%7.3f", j.system_i));
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(text_layer[23 + k].substr(27, 7), formatted("%7.3f", j.x[k])) << k;
    EXPECT_EQ(text_layer[23 + k].substr(57, 7), formatted("%7.3f", j.z[k])) << k;
  }

  watch_saturn(c, 1.0, 0, false);
  const SaturnSystem now = saturn_now();
  EXPECT_EQ(text_layer[18].substr(5, 10), "Saturn Aux");
  EXPECT_EQ(text_layer[20].substr(66, 9), "Magnitude");
  for (int k = 0; k < SATURN_MOON_COUNT; ++k) {
    EXPECT_EQ(text_layer[21 + k].substr(8, now.moons[k].name.size()), now.moons[k].name) << k;
    EXPECT_EQ(text_layer[21 + k].substr(19, 7), formatted("%7.3f", -now.moons[k].x)) << k;
    EXPECT_EQ(text_layer[21 + k].substr(66, 5), formatted("%5.1f", now.moons[k].mag)) << k;
  }
  set_watch_key_probe_for_tests(nullptr);
  video_reset_for_tests();
}

TEST_F(WatchViews, MenuRunsTheChosenViewAndFlipsTrails) {
  // The sixth item, then RETURN: trails on; the menu opens on it again.
  memory_push_keys("lllll\rq");
  watch_menu(c, 1.0, 0, false);
  EXPECT_TRUE(watch_state().trails);
  EXPECT_EQ(watch_state().last_choice, 5);
  EXPECT_NE(memory_screen_at_key(0).rows[0].find("No trails"), std::string::npos);
  EXPECT_NE(memory_screen_at_key(6).rows[0].find("Leave trails"), std::string::npos);
  EXPECT_EQ(memory_screen_at_key(6).cursor_col, memory_screen_at_key(5).cursor_col)
      << "opens on the last choice";

  // Alt/az sky: one picture, q leaves it, q leaves the menu.
  memory_push_keys("hhhh\r");
  set_watch_key_probe_for_tests(take_picture);
  watch_menu(c, 1.0, 0, false);
  set_watch_key_probe_for_tests(nullptr);
  EXPECT_EQ(pictures.size(), 1u);
  EXPECT_EQ(watch_state().last_choice, 1);
  EXPECT_FALSE(vga_graphics_on()) << "back in text mode";
}

}  // namespace
}  // namespace tarvo
