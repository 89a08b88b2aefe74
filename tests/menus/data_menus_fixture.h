// Shared set-up of the data-menu tests: a blank in-memory screen, every
// cache and menu setting at its start, and a helper for sites.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "astro/angles.h"
#include "sky/body_position.h"
#include "time/circumstances.h"
#include "astro/reductions.h"
#include "sky/rise_set.h"
#include "menus/data_menus.h"
#include "menus/planet_data.h"
#include "menus/rise_set_menu.h"
#include "menus/separations.h"
#include "objects/objects.h"
#include "fields/field_log.h"
#include "support/fixtures.h"
#include "term/console_memory.h"
#include "term/print.h"
#include "time/calendar.h"
#include "time/clock.h"

namespace tarvo {

inline constexpr double kDeg = PI / 180.0;

class DataMenusTest : public ProgramStateTest {
 protected:

  // 45 N, 0 E, UTC, 10 C, 1010 mb, epoch of date, at hours UT of the date.
  static Circumstances site(int month, double day, int year, double hours = 0.0) {
    return site_at(cal_mjd(month, day, year) + hours / 24.0, 45.0);
  }

  static std::string text(int row, int col, int length) { return memory_text_at(row, col, length); }
  static std::string blanks(int n) { return std::string(n, ' '); }
};

}  // namespace tarvo
