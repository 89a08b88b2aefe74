// Set-up shared by the unit and accuracy tests: the modules' state put back
// as at start-up (before and after every test, so a failing test leaves
// nothing behind), a standard observing site, and the printf texts the
// screen is expected to show.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "astro/angles.h"
#include "astro/body.h"
#include "sky/body_position.h"
#include "time/circumstances.h"
#include "astro/planets.h"
#include "astro/reductions.h"
#include "astro/report.h"
#include "sky/rise_set.h"
#include "objects/objects.h"
#include "fields/field_log.h"
#include "term/console_memory.h"
#include "term/print.h"
#include "time/clock.h"

namespace tarvo {

// The computing modules as at start-up: the body places and rise/set slots,
// objects X and Y undefined, the planets' elements, the toolbox's and
// nutation's one-entry caches, the clock, and the default report sink with
// nothing reported.
inline void reset_computing_state() {
  rise_set_reset_for_tests();
  body_position_reset_for_tests();
  objects_reset_for_tests();
  planets_reset_for_tests();
  angles_reset_for_tests();
  nutation_reset_for_tests();
  clock_reset_for_tests();
  set_report_sink(nullptr);
  report_note("");
}

// The screen as at start-up: a blank in-memory console, output not
// suppressed, and a field log with nothing logged and logging off.
inline void reset_screen_state() {
  console_use_memory();
  resume_output();
  field_log_reset_for_tests();
}

// A test whose computing modules start and end as at start-up.
class ComputingTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_computing_state(); }
  void TearDown() override { reset_computing_state(); }
};

// A test whose screen and field log start and end as at start-up.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_screen_state(); }
  void TearDown() override { reset_screen_state(); }
};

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

// x as the printf format shows it: the text a printer should have put on
// the screen.
inline std::string formatted(const char* format, double x) {
  char buf[80];
  std::snprintf(buf, sizeof buf, format, x);
  return buf;
}

}  // namespace tarvo
