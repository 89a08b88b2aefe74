// A search steering the main loop: the Search field opens the menu, the
// solver sets the step each pass and stops the run, and runs with a solver
// on never pause.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "astro/body.h"
#include "driver/field_edit.h"
#include "driver/main_screen.h"
#include "driver_fixture.h"
#include "menus/search_menu.h"
#include "fields/field_log.h"
#include "search/solver.h"
#include "term/console_memory.h"
#include "time/calendar.h"

namespace tarvo {
namespace {

class SearchRun : public DriverTest {
 protected:
  // 40 N, 0 E, 1990 July 4 at 15h UTC (the Sun sets a little after 19h),
  // the Sun's row shown, StpSz 1:00:00, and Find 0 on the function.
  void start_find_zero(const char* function, int nstep) {
    circumstances() = site_at(cal_mjd(7, 4, 1990) + 15.0 / 24.0, 40.0);
    display_switches().body_mask = 1 << SUN;
    run_control().step_size = 1.0;
    run_control().nstep = nstep;
    std::string error;
    ASSERT_EQ(set_function_text(function, error), 0) << error;
    set_solver(Solver::FIND_ZERO);
  }
};

// The driver tells the tables and the field log for each pass: exact places
// and logged values while a solver is on.
TEST_F(SearchRun, TheTablesAskForExactPlacesWhileASolverIsOn) {
  EXPECT_EQ(decide_pass_policy().table_tolerance_arcsec, 60.0);
  EXPECT_FALSE(field_logging());
  std::string error;
  ASSERT_EQ(set_function_text("sun.alt", error), 0) << error;
  set_solver(Solver::FIND_EXTREME);
  EXPECT_EQ(decide_pass_policy().table_tolerance_arcsec, 0.0);
  EXPECT_TRUE(field_logging());
  set_solver(Solver::NONE);
  EXPECT_EQ(decide_pass_policy().table_tolerance_arcsec, 60.0);
  EXPECT_FALSE(field_logging());
}

TEST_F(SearchRun, TheSearchFieldOpensTheMenuAndReportsASolverOn) {
  FieldId field = FIELD_SEARCH;
  memory_push_keys("l\rsun.alt\r");
  EXPECT_EQ(change_field(std::nullopt, field), 1);
  EXPECT_EQ(current_solver(), Solver::FIND_ZERO);
  memory_push_keys("llll\r");  // Stop
  EXPECT_EQ(change_field(std::nullopt, field), 0);
  EXPECT_EQ(memory_text_at(8, 17, 7), "    off");
}

TEST_F(SearchRun, FindZeroStopsTheRunAtSunsetWithoutPausing) {
  start_find_zero("sun.alt", 50);
  RunControl& run = run_control();
  run.pause_secs = 5;

  LoopState state = initial_loop_state();
  int passes = 0;
  while (searching() && passes < 50) {
    main_loop_once(state);
    ++passes;
  }
  EXPECT_FALSE(searching());
  EXPECT_LE(passes, 10);
  EXPECT_EQ(memory_wait_count(), 0) << "no pause while searching";
  EXPECT_GT(run.nstep, 1) << "the solver stopped the run, not the step count";
  EXPECT_LT(std::fabs(run.step_size), search_accuracy()) << "StpSz holds the last correction";
  EXPECT_EQ(memory_text_at(10, 32, 7), "  0:00:") << "under a minute";
  double alt_deg = 1.0;  // logged as printed, in degrees
  ASSERT_EQ(get_logged_field(field_id(13, 26), alt_deg), 0);
  EXPECT_LT(std::fabs(alt_deg), 0.25) << "within the quarter degree a minute of time makes";
  EXPECT_EQ(memory_text_at(8, 17, 7), "    off");
}

TEST_F(SearchRun, AFloatingPointErrorInTheFunctionStopsTheRunAtOnce) {
  // 1 / 0 has no value to steer by: the pass that evaluates it ends with
  // the error, as any computation's error does, instead of running on.
  start_find_zero("sun.alt / 0", 20);
  const RunControl& run = run_control();
  LoopState state = initial_loop_state();
  main_loop_once(state);
  // The first key read acknowledges the message.
  EXPECT_EQ(memory_screen_at_key(0).rows[0].substr(0, 57),
            "Floating point error has occurred - computations aborted.");
  EXPECT_EQ(run.nstep, 1) << "stopped for editing after the one pass";
  EXPECT_TRUE(std::isfinite(run.step_size));
}

}  // namespace
}  // namespace tarvo
