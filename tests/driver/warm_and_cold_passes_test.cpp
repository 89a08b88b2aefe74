// The caches that share work between bodies, between passes and between
// the evaluations of a rise/set search never change what is shown: a day of
// one-minute passes at three sites, each pass drawn from the caches the
// passes before it left, is compared with the same pass drawn by the plain
// evaluation: the work of each moment done afresh for every body.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "driver_fixture.h"
#include "objects/objects.h"
#include "astro/angles.h"
#include "astro/planets.h"
#include "astro/reductions.h"
#include "astro/sun.h"
#include "sky/body_position.h"
#include "term/console_memory.h"
#include "time/calendar.h"

namespace tarvo {
namespace {

constexpr double MINUTE = 1.0 / 1440.0;
constexpr int MINUTES_PER_DAY = 1440;

class CachedPasses : public DriverTest {};

// Every body row and the twilight, objects X (an ellipse) and Y (a fixed
// point) among them, at the site on 2024 Dec 21 from 0h UT.
void set_up(const ComparisonSite& site, Menu menu) {
  reset_all_for_tests();
  Circumstances c = site_at(cal_mjd(12, 21.0, 2024), site.lat_deg, site.lng_deg, site.tz);
  c.epoch = site.epoch;
  c.elev = site.elev;
  circumstances() = c;
  define_comparison_objects();
  display_switches().body_mask = (1 << BODY_COUNT) - 1;
  display_switches().twilight_shown = true;
  set_menu(menu);
  run_control().nstep = 5;
}

std::vector<std::string> screen() {
  std::vector<std::string> rows;
  for (int row = 2; row <= 24; ++row) rows.push_back(memory_row(row));
  return rows;
}

// The one-entry caches of per-moment work that bodies and passes share: the
// Sun, precession, nutation and obliquity, the site, the planets' elements.
// The body slots stay: the tables reuse a place up to 60" old by design.
void forget_shared_work() {
  sun_reset_for_tests();
  precession_reset_for_tests();
  nutation_reset_for_tests();
  angles_reset_for_tests();
  planets_reset_for_tests();
}

std::vector<std::vector<std::string>> day_of_passes(bool plain) {
  std::vector<std::vector<std::string>> screens;
  redraw(Redraw::FULL);
  for (int m = 0; m < MINUTES_PER_DAY; ++m) {
    if (m > 0) {
      circumstances().mjd += MINUTE;
      if (plain) forget_shared_work();
      redraw(Redraw::STEP);
    }
    screens.push_back(screen());
  }
  return screens;
}

TEST_F(CachedPasses, PlanetDataFromTheCachesIsThePlainEvaluation) {
  for (const ComparisonSite& site : COMPARISON_SITES) {
    set_up(site, Menu::PLANET_DATA);
    const auto warm = day_of_passes(false);
    set_up(site, Menu::PLANET_DATA);
    const auto plain = day_of_passes(true);
    for (int m = 0; m < MINUTES_PER_DAY; ++m)
      for (std::size_t r = 0; r < plain[m].size(); ++r)
        ASSERT_EQ(warm[m][r], plain[m][r]) << site.name << ", minute " << m << ", row " << r + 2;
  }
}

// Rise, set and twilight come from their slots for the rest of a local day:
// each is compared with a first pass at that moment, every cache empty.
void expect_same_as_first_passes(Menu menu, int every_minutes) {
  for (const ComparisonSite& site : COMPARISON_SITES) {
    set_up(site, menu);
    const auto warm = day_of_passes(false);
    for (int m = 0; m < MINUTES_PER_DAY; m += every_minutes) {
      set_up(site, menu);
      circumstances().mjd += m * MINUTE;
      redraw(Redraw::FULL);
      const std::vector<std::string> cold = screen();
      for (std::size_t r = 0; r < cold.size(); ++r)
        ASSERT_EQ(warm[m][r], cold[r]) << site.name << ", minute " << m << ", row " << r + 2;
    }
  }
}

// The rise/set searches are slower: every seventh minute, which still meets
// each local day's first pass and passes inside the iterations' reuse.
TEST_F(CachedPasses, RiseSetInfoFromTheCachesIsThePlainEvaluation) {
  expect_same_as_first_passes(Menu::RISE_SET, 7);
}

// The places themselves, not only their printed texts: every number of
// every body, fresh at each moment after the others, against the same body
// with every cache emptied first.
TEST_F(CachedPasses, BodyPlacesFromTheCachesAreThePlainEvaluation) {
  for (const ComparisonSite& site : COMPARISON_SITES) {
    set_up(site, Menu::PLANET_DATA);
    for (int m = 0; m < MINUTES_PER_DAY; m += 3) {
      Circumstances c = circumstances();
      c.mjd += m * MINUTE;
      std::array<BodyPosition, BODY_COUNT> warm{};
      for (int b = 0; b < BODY_COUNT; ++b) body_position(static_cast<BodyId>(b), 0.0, c, warm[b]);
      for (int b = 0; b < BODY_COUNT; ++b) {
        const UserObject x = user_object(OBJ_X), y = user_object(OBJ_Y);
        reset_all_for_tests();
        user_object(OBJ_X) = x;
        user_object(OBJ_Y) = y;
        BodyPosition cold;
        body_position(static_cast<BodyId>(b), 0.0, c, cold);
        const std::array<double, 12> got = {warm[b].ra,    warm[b].dec,   warm[b].az,    warm[b].alt,
                                            warm[b].sdist, warm[b].edist, warm[b].elong, warm[b].hlong,
                                            warm[b].hlat,  warm[b].size,  warm[b].phase, warm[b].mag};
        const std::array<double, 12> want = {cold.ra,    cold.dec,   cold.az,    cold.alt,
                                             cold.sdist, cold.edist, cold.elong, cold.hlong,
                                             cold.hlat,  cold.size,  cold.phase, cold.mag};
        for (std::size_t i = 0; i < got.size(); ++i)
          ASSERT_LE(std::fabs(got[i] - want[i]), 1e-12 * std::fabs(want[i]))
              << site.name << ", minute " << m << ", body " << b << ", field " << i;
      }
    }
  }
}

}  // namespace
}  // namespace tarvo
