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

// x as the printf format shows it: the text a printer should have put on
// the screen.
inline std::string formatted(const char* format, double x) {
  char buf[80];
  std::snprintf(buf, sizeof buf, format, x);
  return buf;
}

}  // namespace tarvo
