// The Search field's menu, its function and accuracy prompts, and the
// solver's name at (8, 17), on the in-memory console.
#include "menus/search_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "menus/data_menus.h"
#include "search/expression.h"
#include "search/solver.h"
#include "support/fixtures.h"
#include "term/console_memory.h"
#include "term/print.h"

namespace tarvo {
namespace {

using SearchMenuTest = ScreenTest;

// Drives the Search menu as a user would: a test queues keys with memory_push_keys, calls
// search_menu() and, once it returns, checks the solver, the function text and the captured
// screens. memory_screen_at_key(n) is the screen as it stood when key n was read, counted from 0
// across the menu runs of a test, so an index shifts when the keys queued before it change. This
// helper reads the solver's name from the screen as it is now.
std::string state_shown() { return memory_text_at(8, 17, 7); }

// ASSERT_EQ needs a function returning void, and on failure it leaves this helper alone: the
// calling test runs on with the failure recorded.
void set_text(const char* text) {
  std::string error;
  ASSERT_EQ(set_function_text(text, error), 0) << error;
}

TEST_F(SearchMenuTest, ASolverWithoutAFunctionAsksForOneAndQLeavesItOff) {
  memory_push_keys("l\r");  // Find 0
  memory_push_keys("q");    // at "Function: "
  memory_push_keys("q");    // the menu again
  search_menu();
  EXPECT_EQ(memory_keys_left(), 0);
  EXPECT_EQ(memory_screen_at_key(0).rows[0].substr(0, 44), "Select: Find extreme, Find 0, Binary, New fu");
  EXPECT_EQ(memory_screen_at_key(0).rows[0].find("Stop"), std::string::npos) << "Stop only while on";
  const MemoryScreen& prompt = memory_screen_at_key(2);
  EXPECT_EQ(prompt.rows[0], "Function: " + std::string(70, ' '));
  // "Function: " fills columns 1 to 10, so input starts at 11. On the menu line "Select: " takes 8
  // columns and "Find extreme, " 14, which puts Find 0 at 23.
  EXPECT_EQ(prompt.cursor_col, 11);
  EXPECT_EQ(memory_screen_at_key(3).cursor_col, 23) << "the menu starts on Find 0 again";
  EXPECT_FALSE(searching());
  EXPECT_EQ(state_shown(), "    off");
}

TEST_F(SearchMenuTest, ChoosingASolverWithAFunctionTurnsItOnAndStopTurnsItOff) {
  memory_push_keys("l\r");
  memory_push_keys("sun.alt\r");
  search_menu();
  EXPECT_EQ(current_solver(), Solver::FIND_ZERO);
  EXPECT_EQ(function_text(), "sun.alt");
  EXPECT_EQ(state_shown(), " Find 0");

  memory_push_keys("llll\r");  // from Find 0 to Stop
  search_menu();
  // The first run read keys 0 to 9, two in the menu and eight for "sun.alt" with Enter, so key 10
  // is the first of this run.
  EXPECT_NE(memory_screen_at_key(10).rows[0].find("Accuracy, Stop"), std::string::npos);
  EXPECT_FALSE(searching());
  EXPECT_EQ(state_shown(), "    off");

  memory_push_keys("h\r");  // the menu starts on Find 0: back to Find extreme
  search_menu();
  EXPECT_EQ(current_solver(), Solver::FIND_EXTREME) << "the function is kept, no prompt";
  EXPECT_EQ(state_shown(), "Extrema");
  EXPECT_EQ(memory_keys_left(), 0);
}

TEST_F(SearchMenuTest, QLeavesARunningSolverAloneAndChoosingAgainRestartsIt) {
  set_text("sun.alt");
  set_solver(Solver::BINARY);
  double step = 1.0;
  // One pass raises the call count to 1; a later 1 means the search was left alone, a 0 that it
  // was restarted.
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

TEST_F(SearchMenuTest, TheFunctionPromptShowsTheTextAndTypingOverwritesIt) {
  set_text("sun.alt");
  memory_push_keys("lll\r");  // New function
  memory_push_keys("moon.alt\r");
  memory_push_keys("q");
  search_menu();
  const MemoryScreen& prompt = memory_screen_at_key(4);
  EXPECT_EQ(prompt.rows[0].substr(0, 18), "Function: sun.alt ");
  EXPECT_EQ(prompt.cursor_row, 1);
  EXPECT_EQ(prompt.cursor_col, 11);
  EXPECT_EQ(function_text(), "moon.alt");
}

TEST_F(SearchMenuTest, GarbageShowsTheCompilersMessageAndKeepsTheOldFunction) {
  set_text("sun.alt");
  memory_push_keys("lll\r");
  memory_push_keys("sun.alt < 1 || bogus\r");
  memory_push_keys("x");  // acknowledges the error
  memory_push_keys("q");
  search_menu();
  // Keys 0 to 3 choose New function and the 21 of the answer, Enter included, are keys 4 to 24, so
  // key 25 is the "x".
  const int error_key = 4 + 21;  // the key read after the message
  EXPECT_EQ(memory_screen_at_key(error_key).rows[0].substr(0, 26), "Unknown field at \"bogus\"  ");
  EXPECT_EQ(function_text(), "sun.alt");
  EXPECT_TRUE(function_defined());
}

TEST_F(SearchMenuTest, AnEmptyLineClearsTheFunction) {
  set_text("sun.alt");
  memory_push_keys("lll\r\r");
  memory_push_keys("hh\r");  // Binary: prompts, as the text is empty
  memory_push_keys("q");     // no function
  memory_push_keys("q");
  search_menu();
  EXPECT_EQ(function_text(), "");
  EXPECT_FALSE(searching());
  // Had the old text survived, choosing a solver would have turned it on and left the menu with
  // both q keys unread.
  EXPECT_EQ(memory_keys_left(), 0);
}

TEST_F(SearchMenuTest, TheAccuracyPromptShowsTheCurrentAccuracy) {
  set_text("sun.alt");
  set_solver(Solver::BINARY);
  memory_push_keys("llll\r");  // Accuracy: turns the solver off
  memory_push_keys("0:0:10\r");
  memory_push_keys("q");
  search_menu();
  const MemoryScreen& prompt = memory_screen_at_key(5);
  EXPECT_EQ(prompt.rows[0].substr(0, 34), "Desired accuracy ( 0:01:00 hrs):  ");
  EXPECT_EQ(prompt.cursor_col, 34);
  // The answer is hours:minutes:seconds and the accuracy is held in hours, so ten seconds become
  // 10/3600.
  EXPECT_DOUBLE_EQ(search_accuracy(), 10.0 / 3600.0);
  EXPECT_FALSE(searching());
  EXPECT_EQ(state_shown(), "    off");
}

TEST_F(SearchMenuTest, APassShowsAnEvaluationErrorAndTheSolverGoesOff) {
  // This text compiles, as set_text asserts, but the product finds one operand on the stack, so
  // the error appears only when a pass evaluates it.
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

TEST_F(SearchMenuTest, TheStateIsWrittenOnChangeOrWhenForced) {
  show_search_state(false);
  EXPECT_EQ(state_shown(), "    off");
  // Marks the field behind the function's back, so that a skipped write can be told from writing
  // the same name again.
  print_at(8, 17, "xxxxxxx");
  show_search_state(false);
  EXPECT_EQ(state_shown(), "xxxxxxx") << "unchanged: not written";
  show_search_state(true);
  EXPECT_EQ(state_shown(), "    off");
}

}  // namespace
}  // namespace tarvo
