// What each kind of pass redraws: 0 only what changes with time, 1 also the
// site values, 2 the whole screen from blank.
#include <string>

#include "driver_fixture.h"
#include "term/console_memory.h"
#include "term/print.h"

namespace tarvo {
namespace {

class RedrawPass : public DriverTest {
 protected:
  void SetUp() override {
    DriverTest::SetUp();
    run_control().nstep = 5;  // not the last pass: no "Updating..."
    redraw(Redraw::FULL);
  }
};

TEST_F(RedrawPass, FullRedrawClearsTheScreenAndDrawsEverything) {
  print_at(25, 1, "stray text");
  print_at(2, 31, "NEW CIRCUMSTANCES");
  redraw(Redraw::FULL);
  EXPECT_EQ(memory_row(25), std::string(80, ' '));
  EXPECT_EQ(memory_text_at(2, 31, 17), std::string(17, ' '));
  EXPECT_EQ(memory_text_at(4, 1, 3), "UTC");
  EXPECT_EQ(memory_text_at(11, 25, 1), std::string(1, static_cast<char>(207)));
  EXPECT_EQ(memory_text_at(9, 33, 8), "       5");
  EXPECT_EQ(memory_text_at(3, 48, 10), "   0:00:00");
  EXPECT_EQ(memory_text_at(12, 1, 3), "OCX") << "the data menu's header";
  EXPECT_EQ(memory_text_at(3, 64, 13), "December 1899");
}

TEST_F(RedrawPass, PlainStepRewritesOnlyTheTimeValues) {
  print_at(4, 1, "   ");  // a label
  print_at(9, 33, "xxxxxxxx");  // NStep, unchanged
  Circumstances& c = circumstances();
  c.mjd = 0.25;
  c.lat = 0.5;
  redraw(Redraw::STEP);
  EXPECT_EQ(memory_text_at(4, 5, 8), "18:00:00");
  EXPECT_EQ(memory_text_at(3, 48, 10), "   0:00:00") << "the site waits for a change pass";
  EXPECT_EQ(memory_text_at(4, 1, 3), "   ") << "labels only on a full redraw";
  EXPECT_EQ(memory_text_at(9, 33, 8), "xxxxxxxx") << "NStep only on change";
}

TEST_F(RedrawPass, ChangePassAlsoRewritesTheSiteAndForcesTheRunControls) {
  print_at(4, 1, "   ");
  print_at(9, 33, "xxxxxxxx");
  circumstances().lat = (40.0 + 30.0 / 60.0) / DEG_PER_RAD;
  redraw(Redraw::CHANGED);
  EXPECT_EQ(memory_text_at(3, 48, 10), "  40:30:00");
  EXPECT_EQ(memory_text_at(9, 33, 8), "       5");
  EXPECT_EQ(memory_text_at(4, 1, 3), "   ");
}

TEST_F(RedrawPass, LastPassOfARunSaysUpdating) {
  run_control().nstep = 0;
  redraw(Redraw::STEP);
  EXPECT_EQ(memory_text_at(1, 1, 11), "Updating...");
  show_message("");
  run_control().nstep = 1;
  redraw(Redraw::STEP);
  EXPECT_EQ(memory_text_at(1, 1, 11), std::string(11, ' '));
}

TEST_F(RedrawPass, BodyRowsOfTheDisplayMaskOnly) {
  display_switches().body_mask = 1 << SUN;
  redraw(Redraw::CHANGED);
  EXPECT_NE(memory_text_at(13, 4, 7), std::string(7, ' ')) << "the Sun's row, R.A.";
  EXPECT_EQ(memory_text_at(14, 4, 7), std::string(7, ' ')) << "the Moon is not in the mask";
}

TEST_F(RedrawPass, TwilightOnlyWhenShown) {
  circumstances().mjd = 36604.5;  // 2000 Mar 21, 0h UT
  redraw(Redraw::CHANGED);
  EXPECT_EQ(memory_text_at(5, 36, 5), std::string(5, ' '));
  display_switches().twilight_shown = true;
  redraw(Redraw::CHANGED);
  EXPECT_EQ(memory_text_at(5, 36 + 2, 1), ":");
}

// ^L, the pager, the command escape and the Watch views end in a full
// redraw while the program is stopped; a change made before it still holds
// the next pass at the same moment, and the notice that says so stays.
TEST_F(RedrawPass, FullRedrawKeepsTheNoticeAsItStands) {
  show_new_circumstances(true);
  redraw(Redraw::FULL);
  EXPECT_EQ(memory_text_at(2, 31, 17), "NEW CIRCUMSTANCES");
  show_new_circumstances(false);
  redraw(Redraw::FULL);
  EXPECT_EQ(memory_row(2), std::string(80, ' '));
}

}  // namespace
}  // namespace tarvo
