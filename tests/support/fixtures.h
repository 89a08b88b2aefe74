// Set-up shared by the unit and accuracy tests: the modules' state put back
// as at start-up (before and after every test, so a failing test leaves
// nothing behind), a standard observing site, and the printf texts the
// screen is expected to show.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "astro/angles.h"
#include "astro/body.h"
#include "sky/body_position.h"
#include "time/circumstances.h"
#include "astro/planets.h"
#include "astro/reductions.h"
#include "time/report.h"
#include "driver/reset_for_tests.h"
#include "sky/rise_set.h"
#include "objects/objects.h"
#include "fields/field_log.h"
#include "term/console_memory.h"
#include "term/print.h"
#include "time/clock.h"

namespace tarvo {

// A test that starts and ends with every module as at start-up, so a
// failing test leaves nothing behind. ComputingTest and ScreenTest name what
// the test is about; both put the whole program back.
class ProgramStateTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_all_for_tests(); }
  void TearDown() override { reset_all_for_tests(); }
};
using ComputingTest = ProgramStateTest;
using ScreenTest = ProgramStateTest;

// A site at lat_deg north and lng_deg east (degrees), tz hours behind UTC,
// at sea level in 10 C and 1010 mb, with the equinox of date, at the UTC
// moment mjd.
inline Circumstances site_at(double mjd, double lat_deg, double lng_deg = 0.0, double tz = 0.0) {
  constexpr double rad_per_deg = PI / 180.0;
  Circumstances c;
  c.mjd = mjd;
  c.lat = lat_deg * rad_per_deg;
  c.lng = lng_deg * rad_per_deg;
  c.tz = tz;
  c.temp = 10.0;
  c.pressure = 1010.0;
  c.epoch = EOD;
  return c;
}

// Object X or Y as a fixed point at (ra, dec), radians, of the equinox of
// epoch_mjd, with its size (arc seconds) and magnitude, and turned on.
inline void fix_object(BodyId which, double ra, double dec, double epoch_mjd, double size = 0.0,
                       double mag = 5.0) {
  UserObject& o = user_object(which);
  o.kind = OBJ_FIXED;
  o.on = 1;
  o.fixed.ra = ra;
  o.fixed.dec = dec;
  o.fixed.size = size;
  o.fixed.mag = mag;
  o.fixed.epoch = epoch_mjd;
}

// Sites where a pass computed one way is compared with the same pass
// computed another: mid-latitude north at altitude with the equinox of
// date, the arctic in midwinter with J2000, the south with 1950.
struct ComparisonSite {
  const char* name;
  double lat_deg, lng_deg, tz, epoch, elev;
};
inline constexpr std::array<ComparisonSite, 3> COMPARISON_SITES = {{
    {"Mount Wilson, equinox of date", 34.2258, -118.058, 8.0, EOD, 1742.0 / 6378140.0},
    {"Tromso in midwinter, J2000", 69.65, 18.96, -1.0, 36525.0, 0.0},
    {"Wellington, 1950", -41.29, 174.78, -12.0, 18262.5, 0.0},  // 1950 Jan 1.0 is JD 2433282.5
}};

// The objects those comparisons show: X a Ceres-like ellipse of equinox
// J2000, Y a fixed point; both on.
inline void define_comparison_objects() {
  UserObject& x = user_object(OBJ_X);
  x.kind = OBJ_ELLIPTICAL;
  x.on = 1;
  x.elliptical = {10.585, 80.40, 73.10, 2.767, 0.21414, 0.0785, 6.77, 36525.0, 36525.0,
                  {3.34, 0.12, 0}, 0.0, {}};
  fix_object(OBJ_Y, 4.5, 0.3, 36525.0, 0.0, 3.0);
}

// x as the printf format shows it: the text a printer should have put on
// the screen.
inline std::string formatted(const char* format, double x) {
  char buf[80];
  std::snprintf(buf, sizeof buf, format, x);
  return buf;
}

}  // namespace tarvo
