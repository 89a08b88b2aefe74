// The main loop's passes, steps and stops, and the recovery from a
// floating-point error in a pass.
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>


#include "driver_fixture.h"
#include "fields/field_log.h"
#include "fields/screen_layout.h"
#include "output/listing.h"
#include "term/console.h"
#include "term/console_memory.h"
#include "time/calendar.h"
#include "time/zone_rules.h"

namespace tarvo {
namespace {

constexpr char kEditPrompt[] =
    "Move to another field, RETURN to change this field, ? for help, or q to run";
constexpr char kRunning[] = "Running... press any key to stop to make changes.";
constexpr char kFpMessage[] = "Floating point error has occurred - computations aborted.";

// What the probe saw: the moment of each pass; pass number fail_at (1-based)
// produces a NaN.
std::vector<double> pass_moments;
int fail_at = 0;

void probe() {
  pass_moments.push_back(circumstances().mjd);
  if (static_cast<int>(pass_moments.size()) == fail_at) {
    volatile double negative = -1.0;
    volatile double root = std::sqrt(negative);  // invalid operation: NaN
    (void)root;
  }
}

class MainLoop : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    pass_moments.clear();
    fail_at = 0;
    set_pass_probe_for_tests(probe);
  }
  bool row1_starts_with(const std::string& text, const std::string& row1) {
    return row1.compare(0, text.size(), text) == 0;
  }
  // A listing of the UTC time into file, begun as the Listing menu begins it.
  ::testing::AssertionResult start_listing(const std::string& file) {
    if (list_field(FIELD_UTC_TIME) != 0) return ::testing::AssertionFailure() << "no field listed";
    set_listing_file_name(file);
    std::string error;
    if (open_listing(false, Menu::PLANET_DATA, error) != 0) return ::testing::AssertionFailure() << error;
    return ::testing::AssertionSuccess();
  }
  void finish_listing(const std::string& file) {
    std::string error;
    close_listing(error);
    std::remove(file.c_str());
  }
};

constexpr double HOUR = 1.0 / 24.0;

TEST_F(MainLoop, FirstPassIsAFullRedrawThatStopsAtOnceWithNStepOne) {
  LoopState state = initial_loop_state();
  EXPECT_EQ(state.selected, FIELD_NSTEP);
  EXPECT_EQ(state.how, Redraw::FULL);
  main_loop_once(state);
  EXPECT_EQ(pass_moments.size(), 1u);
  EXPECT_EQ(run_control().nstep, 1);
  EXPECT_EQ(memory_text_at(9, 33, 8), "       1");
  // The stop waited on NStep with the prompt on the message line.
  const MemoryScreen& at_stop = memory_screen_at_key(0);
  EXPECT_TRUE(row1_starts_with(kEditPrompt, at_stop.rows[0])) << at_stop.rows[0];
  EXPECT_EQ(at_stop.cursor_row, 9);
  EXPECT_EQ(at_stop.cursor_col, 33);
  EXPECT_EQ(memory_text_at(5, 1, 10), "JulianDate");
}

TEST_F(MainLoop, ZeroStepRecomputesTheSameMoment) {
  LoopState state = initial_loop_state();
  for (int i = 0; i < 3; ++i) main_loop_once(state);
  ASSERT_EQ(pass_moments.size(), 3u);
  for (double m : pass_moments) EXPECT_EQ(m, 0.0);
}

TEST_F(MainLoop, QWithNStepNShowsTheNextNMoments) {
  run_control().step_size = 1.0;
  LoopState state = initial_loop_state();
  main_loop_once(state);  // the first stop: q with NStep 1 and StpSz 1 h
  run_control().nstep = 3;  // as if typed at the stop
  for (int i = 0; i < 3; ++i) main_loop_once(state);
  ASSERT_EQ(pass_moments.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(pass_moments[i], i * HOUR, 1e-9) << i;
  // Only the last of the three stopped, and the moment moved on after it.
  EXPECT_EQ(memory_keys_left(), 0);
  EXPECT_EQ(run_control().nstep, 1);
  EXPECT_NEAR(circumstances().mjd, 4 * HOUR, 1e-9);
}

TEST_F(MainLoop, KeyStopsTheRunKeepingTheRemainingSteps) {
  run_control().step_size = 1.0;
  run_control().nstep = 5;
  LoopState state = initial_loop_state();
  main_loop_once(state);  // pass 1, nothing typed: runs on
  EXPECT_EQ(run_control().nstep, 4);
  memory_push_keys("x");  // typed during pass 2
  main_loop_once(state);
  EXPECT_EQ(run_control().nstep, 3);
  EXPECT_EQ(memory_text_at(9, 33, 8), "       3");
  // The stop came, and on q the run resumes with more than one step left.
  EXPECT_TRUE(row1_starts_with(kRunning, memory_row(1))) << memory_row(1);
}

TEST_F(MainLoop, KeyCodeZeroDoesNotStopTheRun) {
  run_control().nstep = 5;
  LoopState state = initial_loop_state();
  main_loop_once(state);
  memory_push_key(0);
  main_loop_once(state);
  EXPECT_EQ(memory_keys_left(), 0);
  EXPECT_EQ(run_control().nstep, 3);
  EXPECT_FALSE(row1_starts_with(kEditPrompt, memory_row(1))) << memory_row(1);
}

TEST_F(MainLoop, FloatingPointErrorAbandonsThePassWithOneMessageAndStops) {
  run_control().step_size = 1.0;
  run_control().nstep = 100;
  fail_at = 3;
  LoopState state = initial_loop_state();
  for (int i = 0; i < 3; ++i) main_loop_once(state);
  ASSERT_EQ(pass_moments.size(), 3u);
  // Two keys were read: the acknowledgement of the message, then the q of
  // the stop for editing.
  ASSERT_EQ(memory_keys_left(), 0);
  EXPECT_TRUE(row1_starts_with(kFpMessage, memory_screen_at_key(0).rows[0]))
      << memory_screen_at_key(0).rows[0];
  EXPECT_TRUE(row1_starts_with(kEditPrompt, memory_screen_at_key(1).rows[0]))
      << memory_screen_at_key(1).rows[0];
  EXPECT_EQ(run_control().nstep, 1);
  EXPECT_EQ(memory_text_at(9, 33, 8), "       1");
  // The run goes on from there with NStep 1: the next pass computes again,
  // with the flags of the failed pass forgotten.
  main_loop_once(state);
  EXPECT_EQ(pass_moments.size(), 4u);
  EXPECT_TRUE(row1_starts_with(kEditPrompt, memory_row(1))) << memory_row(1);
}

TEST_F(MainLoop, PassesWithoutErrorsRaiseNoFloatingPointFlags) {
  // A whole run over the data menus at an ordinary site: any flag raised by
  // the display code would stop it with the error.
  Circumstances& c = circumstances();
  c.lat = 0.7;
  c.lng = -1.3;
  c.mjd = 36525.0;
  c.pressure = 1013.0;
  c.temp = 15.0;
  display_switches().body_mask = 0x0FFF;
  display_switches().twilight_shown = true;
  run_control().step_size = 7.0;
  run_control().nstep = 20;
  LoopState state = initial_loop_state();
  for (int i = 0; i < 19; ++i) main_loop_once(state);
  EXPECT_EQ(pass_moments.size(), 19u);
  EXPECT_EQ(run_control().nstep, 1);
  // No key was read: neither an error acknowledged nor a stop made.
  EXPECT_THROW(memory_screen_at_key(0), std::out_of_range) << memory_row(1);
}

TEST_F(MainLoop, PauseWaitsItsSecondsBetweenStepsButNotAfterTheLast) {
  run_control().pause_secs = 3;
  run_control().nstep = 2;
  LoopState state = initial_loop_state();
  main_loop_once(state);  // nstep 1 left: pause
  EXPECT_EQ(memory_wait_count(), 3);
  main_loop_once(state);  // the last pass: no pause, stop
  EXPECT_EQ(memory_wait_count(), 3);
}

TEST_F(MainLoop, PauseInRealTimeStepsEndsOnAWholeMultiple) {
  run_control().pause_secs = 3;
  run_control().step_size = RTC;
  run_control().nstep = 2;
  LoopState state = initial_loop_state();
  main_loop_once(state);
  // pause - (seconds now mod pause): one to three waits.
  EXPECT_GE(memory_wait_count(), 1);
  EXPECT_LE(memory_wait_count(), 3);
}

TEST_F(MainLoop, KeyCutsThePauseShortAndIsLeftForTheLoop) {
  run_control().pause_secs = 5;
  run_control().nstep = 3;
  memory_push_keys("x");
  LoopState state = initial_loop_state();
  main_loop_once(state);
  EXPECT_EQ(memory_wait_count(), 0);
  // The key then stopped the run.
  EXPECT_EQ(run_control().nstep, 2);
  EXPECT_TRUE(row1_starts_with(kRunning, memory_row(1))) << memory_row(1);
}

TEST_F(MainLoop, WritingAListingNeverPausesAndShowsOnlyTheFirstAndLastPasses) {
  run_control().step_size = 1.0;
  run_control().pause_secs = 3;
  run_control().nstep = 4;
  const std::string file = ::testing::TempDir() + "tarvo_main_loop_listing.lst";
  ASSERT_TRUE(start_listing(file));
  const auto written = [&] { return file_text(file); };

  // mjd 0 is 12h UT.
  LoopState state = initial_loop_state();
  for (int i = 0; i < 3; ++i) main_loop_once(state);
  EXPECT_EQ(memory_wait_count(), 0) << "no pause while a file is written";
  EXPECT_EQ(written(), "12:00:00  \n13:00:00  \n14:00:00  \n");
  EXPECT_EQ(memory_text_at(4, 5, 8), "12:00:00") << "the steps between are not shown";
  main_loop_once(state);  // the last pass shows, and stops
  EXPECT_EQ(written(), "12:00:00  \n13:00:00  \n14:00:00  \n15:00:00  \n");
  EXPECT_EQ(memory_text_at(4, 5, 8), "15:00:00");
  EXPECT_EQ(memory_text_at(7, 21, 3), " on");
  std::remove(file.c_str());
}

TEST_F(MainLoop, TheMostNegativeNStepRunsOnePassAndStops) {
  // -2147483648 typed at NStep: the pass's count must not wrap round to a
  // run of two billion steps.
  run_control().step_size = 1.0;
  run_control().nstep = INT_MIN;
  LoopState state = initial_loop_state();
  main_loop_once(state);
  EXPECT_EQ(pass_moments.size(), 1u);
  EXPECT_EQ(run_control().nstep, 1);
  EXPECT_TRUE(row1_starts_with(kEditPrompt, memory_screen_at_key(0).rows[0]))
      << memory_screen_at_key(0).rows[0];
}

TEST_F(MainLoop, TwilightAndRiseSetAfterAListingRunAreThoseOfTheLastDayShown) {
  // Six-hour steps over two days at 60 N in March, when dawn and sunrise
  // move by minutes a day. The passes between the first and the last are
  // written to the listing only; the last one shows the day it computed for.
  Circumstances& c = circumstances();
  c = site_at(cal_mjd(3, 20.5, 2000), 60.0);
  display_switches().twilight_shown = true;
  display_switches().body_mask = 1 << SUN;
  set_menu(Menu::RISE_SET);
  run_control().step_size = 6.0;
  run_control().nstep = 8;
  const std::string file = ::testing::TempDir() + "tarvo_main_loop_twilight.lst";
  ASSERT_TRUE(start_listing(file));
  LoopState state = initial_loop_state();
  main_loop_once(state);
  const std::string first_day_dawn = memory_text_at(5, 36, 5);
  const std::string first_day_sun = memory_row(13);
  for (int i = 1; i < 8; ++i) main_loop_once(state);
  ASSERT_EQ(pass_moments.size(), 8u);
  const std::string dawn = memory_text_at(5, 36, 5);
  const std::string dusk = memory_text_at(6, 36, 5);
  const std::string sun = memory_row(13);
  redraw(Redraw::CHANGED);  // everything written afresh
  EXPECT_EQ(dawn, memory_text_at(5, 36, 5));
  EXPECT_EQ(dusk, memory_text_at(6, 36, 5));
  EXPECT_EQ(sun, memory_row(13));
  EXPECT_NE(first_day_dawn, memory_text_at(5, 36, 5)) << "the days' dawns differ";
  EXPECT_NE(first_day_sun, memory_row(13)) << "and their sunrises";
  finish_listing(file);
}

// New York goes over to daylight saving at 07:00 UT on 2026 March 8, in
// the second of the passes that write the listing only.
TEST_F(MainLoop, AZoneOffsetThatChangedDuringAListingRunIsShownAfterIt) {
  if (!zone_exists("America/New_York")) GTEST_SKIP() << "no tz database";
  Circumstances& c = circumstances();
  c.mjd = cal_mjd(3, 8.0, 2026);
  zone_follow_named("America/New_York");
  zone_update(c);
  run_control().step_size = 6.0;
  run_control().nstep = 4;
  const std::string file = ::testing::TempDir() + "tarvo_main_loop_zone.lst";
  ASSERT_TRUE(start_listing(file));
  LoopState state = initial_loop_state();
  main_loop_once(state);
  EXPECT_EQ(memory_text_at(8, 49, 9), "  5:00:00");
  for (int i = 1; i < 4; ++i) main_loop_once(state);
  EXPECT_EQ(memory_text_at(4, 5, 8), "18:00:00");
  EXPECT_EQ(memory_text_at(8, 49, 9), "  4:00:00");
  EXPECT_EQ(memory_text_at(3, 1, 3), "EDT");
  finish_listing(file);
}

TEST_F(MainLoop, AFloatingPointErrorInAListingRunStopsWithTheScreenUpToDate) {
  // The passes after the first were written to the listing only; the stop
  // the error forces shows the moment the run reached.
  run_control().step_size = 1.0;
  run_control().nstep = 100;
  fail_at = 3;
  const std::string file = ::testing::TempDir() + "tarvo_main_loop_error.lst";
  ASSERT_TRUE(start_listing(file));
  LoopState state = initial_loop_state();
  for (int i = 0; i < 3; ++i) main_loop_once(state);
  ASSERT_EQ(pass_moments.size(), 3u);
  EXPECT_TRUE(row1_starts_with(kEditPrompt, memory_screen_at_key(1).rows[0]));
  EXPECT_EQ(memory_screen_at_key(1).rows[3].substr(4, 8), "14:00:00") << "the moment of the third pass";
  finish_listing(file);
}

}  // namespace
}  // namespace tarvo

namespace tarvo {
namespace {

// A pass that writes only the listing leaves the whole screen as it was,
// the NStep countdown too: nothing reaches the terminal until the run stops.
TEST_F(MainLoop, AQuietPassWritesNothingToTheScreenNotEvenNStep) {
  const std::string file = ::testing::TempDir() + "quiet.lst";
  ASSERT_TRUE(start_listing(file));
  run_control().nstep = 5;
  redraw(Redraw::FULL);
  std::vector<std::string> before;
  for (int row = 1; row <= 25; ++row) before.push_back(memory_row(row));
  run_control().nstep = 3;
  circumstances().mjd += HOUR;
  redraw(Redraw::STEP);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(memory_row(row), before[row - 1]) << "row " << row;
  // The pass that ends the quiet shows everything, NStep with it.
  run_control().nstep = 0;
  redraw(Redraw::STEP);
  EXPECT_EQ(memory_text_at(9, 33, 8), "       0");
  finish_listing(file);
}

// A CSV listing's full-precision numbers are of exact places; a text
// listing keeps the screen's reuse of places up to 60" old.
TEST_F(MainLoop, ACsvListingAsksThePassForExactPlaces) {
  for (const auto& [name, tolerance] : {std::pair{"places.csv", 0.0}, std::pair{"places.lst", 60.0}}) {
    const std::string file = ::testing::TempDir() + name;
    ASSERT_TRUE(start_listing(file));
    EXPECT_EQ(decide_pass_policy().table_tolerance_arcsec, tolerance) << name;
    EXPECT_TRUE(pass_policy().values_logged);
    finish_listing(file);
    release_listed_fields();
  }
  EXPECT_EQ(decide_pass_policy().table_tolerance_arcsec, 60.0);
}

}  // namespace
}  // namespace tarvo
