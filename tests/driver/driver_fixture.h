// A fresh in-memory screen and every module the main screen draws from back
// at its initial state, before and after each test.
#pragma once

#include <gtest/gtest.h>

#include "astro/body_position.h"
#include "astro/rise_set.h"
#include "driver/main_screen.h"
#include "driver/run.h"
#include "menus/data_menus.h"
#include "search/field_log.h"
#include "term/console_memory.h"
#include "term/print.h"
#include "time/clock.h"
#include "time/month_calendar.h"

namespace tarvo {

inline void reset_driver_world() {
  console_use_memory();
  resume_output();
  run_state_reset_for_tests();
  main_screen_reset_for_tests();
  month_calendar_reset_for_tests();
  data_menus_reset_for_tests();
  rise_set_reset_for_tests();
  body_position_reset_for_tests();
  clock_reset_for_tests();
  field_log_reset_for_tests();
}

class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_driver_world(); }
  void TearDown() override { reset_driver_world(); }
};

}  // namespace tarvo
