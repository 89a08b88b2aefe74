// Set-up shared by the unit and accuracy tests: the modules' state put back
// as at start-up (before and after every test, so a failing test leaves
// nothing behind), a standard observing site, and the printf texts the
// screen is expected to show. The objects the comparisons show are in
// object_fixtures.h.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/reset.h"
#include "time/circumstances.h"

namespace tarvo {

// A test that starts and ends with every module it links as at start-up,
// so a failing test leaves nothing behind. ComputingTest and ScreenTest name
// what the test is about; both put back the tested module and those below.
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

// x as the printf format shows it: the text a printer should have put on
// the screen.
inline std::string formatted(const char* format, double x) {
  char buf[80];
  std::snprintf(buf, sizeof buf, format, x);
  return buf;
}

}  // namespace tarvo
