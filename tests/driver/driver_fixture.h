// A fresh in-memory screen and every module the main screen draws from back
// at its initial state, before and after each test.
#pragma once

#include <gtest/gtest.h>

#include "driver/main_screen.h"
#include "driver/run.h"
#include "menus/data_menus.h"
#include "support/fixtures.h"
#include "driver/month_calendar.h"

namespace tarvo {

inline void reset_driver_world() {
  reset_screen_state();
  run_state_reset_for_tests();
  main_screen_reset_for_tests();
  month_calendar_reset_for_tests();
  data_menus_reset_for_tests();
  reset_computing_state();
}

class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_driver_world(); }
  void TearDown() override { reset_driver_world(); }
};

}  // namespace tarvo
