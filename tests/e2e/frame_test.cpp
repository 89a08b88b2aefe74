// What tarvo sends its terminal: after a run of passes that each sent only
// what changed, the screen is what a full redraw gives; a pass that changed
// nothing sends nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen.h"
#include "terminal.h"

namespace tarvo::e2e {
namespace {

// A full repaint (^L) sends well over this: the form's labels alone are more.
constexpr std::size_t FULL_SCREEN_BYTES = 800;

// After the run has stopped: the screen the passes' frames built, then the
// one ^L's full repaint gives (it clears the terminal and sends every cell).
void expect_same_as_full_redraw(Terminal& t, const std::string& what, Place cursor_at = NSTEP) {
  ASSERT_TRUE(wait_for_edit_prompt(t, cursor_at)) << what << "\n" << t.screen_text();
  const std::string built = t.screen_text();
  const CursorPosition cursor = t.cursor();
  const std::size_t before = t.output_bytes();
  t.key(12);  // ^L
  ASSERT_TRUE(t.wait_until([&] { return t.output_bytes() > before + FULL_SCREEN_BYTES; }))
      << what << ": no repaint";
  ASSERT_TRUE(wait_for_edit_prompt(t, cursor_at)) << what << "\n" << t.screen_text();
  EXPECT_EQ(t.screen_text(), built) << what;
  EXPECT_EQ(t.cursor(), cursor) << what;
}

TEST(Frames, AfterARunTheScreenIsWhatAFullRedrawShows) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
  };
  const Case kCases[] = {
      {"Planet Data, minutes", {"MENU=DATA", "STPSZ=0:1:0", "NSTEP=500"}},
      {"Rise/Set Info with twilight, days", {"MENU=RISET", "PROPTS=TSMevmjsunp", "STPSZ=1d", "NSTEP=60"}},
      {"Separations, hours", {"MENU=SEP", "STPSZ=1:00:00", "NSTEP=100"}},
      {"Saturn's moons, minutes", {"MENU=SAT", "STPSZ=0:10:0", "NSTEP=100"}},
  };
  for (const Case& c : kCases) {
    std::vector<std::string> args = {"-s", "JD=2451544.5", "LAT=40", "LONG=75", "PAUSE=0"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Terminal t = Terminal::start(args);
    expect_same_as_full_redraw(t, c.what);
  }
}

TEST(Frames, AScreenChangedWholeByAMenuIsWhatAFullRedrawShows) {
  Terminal t = Terminal::start({"-s", "JD=2451544.5", "MENU=DATA"});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  // Menu, then Separations from its pop-up: the lower screen redrawn.
  t.key('c');
  ASSERT_TRUE(t.wait_for_cursor(MENU_FIELD.row, MENU_FIELD.col));
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, "Select:")) << t.screen_text();
  t.keys("lll\r");
  expect_same_as_full_redraw(t, "the Separations menu chosen", MENU_FIELD);
}

TEST(Frames, APassThatChangesNothingSendsNothing) {
  Terminal t = Terminal::start({"-s", "JD=2451544.5"});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  // What the move down to StpSz sends (the cursor and the highlight move).
  std::size_t before = t.output_bytes();
  ASSERT_TRUE(move_to(t, "j", STPSZ) && t.settle()) << t.screen_text();
  const std::size_t move_down = t.output_bytes() - before;
  ASSERT_TRUE(move_to(t, "k", NSTEP) && t.settle()) << t.screen_text();
  // '#' is no command: a pass of field selection that changes nothing. The
  // same move after it sends just what it sent before.
  before = t.output_bytes();
  t.key('#');
  ASSERT_TRUE(move_to(t, "j", STPSZ) && t.settle()) << t.screen_text();
  EXPECT_EQ(t.output_bytes() - before, move_down);
  EXPECT_GT(move_down, 0u);
}

}  // namespace
}  // namespace tarvo::e2e
