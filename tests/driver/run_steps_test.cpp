// The main loop's steps after the display pass, on the in-memory console:
// the solver's step and its state field, and the listing's line with the
// search function in it.
#include "driver/run_steps.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "fields/field_id.h"
#include "fields/field_log.h"
#include "fields/screen_layout.h"
#include "menus/search_menu.h"
#include "output/listing.h"
#include "search/expression.h"
#include "search/solver.h"
#include "support/fixtures.h"
#include "support/message_lines.h"
#include "support/temp_files.h"
#include "term/console_memory.h"

namespace tarvo {
namespace {

using SearchMenuTest = ScreenTest;
using OutputMenus = ProgramStateTest;

std::string state_shown() { return memory_text_at(8, 17, 7); }

void set_text(const char* text) {
  std::string error;
  ASSERT_EQ(set_function_text(text, error), 0) << error;
}


constexpr FieldId UTC_TIME = field_id(4, 5);
constexpr FieldId SUN_ALT = field_id(13, 26);

TEST_F(SearchMenuTest, QLeavesARunningSolverAloneAndChoosingAgainRestartsIt) {
  set_text("sun.alt");
  set_solver(Solver::BINARY);
  double step = 1.0;
  ASSERT_EQ(search_pass(36525.0, step), 0);
  ASSERT_EQ(search_call_count(), 1);
  memory_push_keys("q");
  search_menu();
  EXPECT_EQ(current_solver(), Solver::BINARY);
  EXPECT_EQ(search_call_count(), 1) << "q changes nothing";
  memory_push_keys("\r");  // the menu starts on Find extreme: the same function, afresh
  search_menu();
  EXPECT_EQ(current_solver(), Solver::FIND_EXTREME);
  EXPECT_EQ(search_call_count(), 0);
}

TEST_F(SearchMenuTest, APassShowsAnEvaluationErrorAndTheSolverGoesOff) {
  set_text("*3");
  set_solver(Solver::FIND_ZERO);
  show_search_state(true);
  EXPECT_EQ(state_shown(), " Find 0");
  memory_push_keys("x");
  double step = 1.0;
  EXPECT_EQ(search_pass(36525.0, step), -1);
  EXPECT_EQ(memory_screen_at_key(0).rows[0].substr(0, 29), "Bug! runtime stack underflow ");
  EXPECT_EQ(state_shown(), "    off");
}

// The search function listed: evaluated by the step and written as "%g"
// while no solver runs; left to the solver's step (an empty text) while one
// does; an evaluation that fails ends the listing, the lines kept.
TEST_F(OutputMenus, ListedSearchFunctionIsItsValueOrEmptyWhileASolverRuns) {
  set_field_logging(true);
  ASSERT_EQ(list_field(FIELD_SEARCH), 0);
  ASSERT_EQ(list_field(UTC_TIME), 0);
  std::string error;
  ASSERT_EQ(set_function_text("sun.alt * 2", error), 0) << error;
  log_field_value(4, 5, 1.5, " 1:30:00");
  log_field_value(13, 26, -2.25, "-2:15");
  TempFile file("", "listing_search.lst");
  set_listing_file_name(file.path());
  ASSERT_EQ(open_listing(false, Menu::PLANET_DATA, error), 0) << error;

  list_step();
  set_solver(Solver::FIND_ZERO);
  double step_hours = 1.0;
  search_step(0.0, step_hours, error);
  list_step();
  EXPECT_EQ(file_text(file.path()), "-4.5   1:30:00  \n   1:30:00  \n");

  // The function's field released behind its back: the evaluation fails.
  set_solver(Solver::NONE);
  log_field_off(SUN_ALT);
  memory_push_keys(" ");
  list_step();
  EXPECT_TRUE(shown("Bug! VAR field not logged"));
  EXPECT_FALSE(listing_on());
  EXPECT_EQ(memory_text_at(7, 21, 3), "off");
  EXPECT_EQ(file_text(file.path()), "-4.5   1:30:00  \n   1:30:00  \n");
}

}  // namespace
}  // namespace tarvo
