// Shared set-up of the data-menu tests: a blank in-memory screen, every
// cache and menu setting at its start, and helpers for sites and objects.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "astro/angles.h"
#include "astro/body_position.h"
#include "astro/circumstances.h"
#include "astro/reductions.h"
#include "astro/rise_set.h"
#include "menus/data_menus.h"
#include "objects/objects.h"
#include "search/field_log.h"
#include "term/console_memory.h"
#include "term/print.h"
#include "time/calendar.h"
#include "time/clock.h"

namespace tarvo {

inline constexpr double kDeg = PI / 180.0;

class DataMenusTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    console_use_memory();
    resume_output();
    data_menus_reset_for_tests();
    rise_set_reset_for_tests();
    body_position_reset_for_tests();
    objects_reset_for_tests();
    angles_reset_for_tests();
    nutation_reset_for_tests();
    clock_reset_for_tests();
    field_log_reset_for_tests();
  }

  // 45 N, 0 E, UTC, 10 C, 1010 mb, epoch of date, at hours UT of the date.
  static Circumstances site(int month, double day, int year, double hours = 0.0) {
    Circumstances c;
    c.mjd = cal_mjd(month, day, year) + hours / 24.0;
    c.lat = 45.0 * kDeg;
    c.temp = 10.0;
    c.pressure = 1010.0;
    c.epoch = EOD;
    return c;
  }

  // Object X or Y as a fixed point at (ra, dec) of the equinox of epoch_mjd.
  static void fix_object(BodyId which, double ra, double dec, double epoch_mjd, double size = 0.0,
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

  static std::string text(int row, int col, int length) { return memory_text_at(row, col, length); }
  static std::string blanks(int n) { return std::string(n, ' '); }
};

}  // namespace tarvo
