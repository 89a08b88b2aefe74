// Stopping a run, moving among the fields and changing them, typed as a user
// would; and typed garbage that must leave fields as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen.h"
#include "terminal.h"

namespace tarvo::e2e {
namespace {

constexpr double JD_2000 = 2451545.0;  // 2000 Jan 1 12h UT

// The run that a key stops: one pass a minute of simulated time, far more
// steps than can pass while the test looks. Pass k shows NStep 30000 - k at
// the start moment plus k - 1 minutes, so NStep and the minutes shown add up
// to 29999 at every stop as long as each pass advanced the moment.
constexpr int LONG_RUN = 30000;
const std::vector<std::string> kLongRun = {"-s", "JD=2451545", "NSTEP=30000", "STPSZ=0:1:0"};

// Lets the run go on for a few simulated minutes, stops it with a key and
// reads the minutes shown; the cursor comes back to the field selected.
long stop_after_a_while(Terminal& t, long minutes_before, Place selected) {
  EXPECT_TRUE(t.wait_until([&] { return minutes_since(t, JD_2000) >= minutes_before + 3; }))
      << t.screen_text();
  t.key('x');
  EXPECT_TRUE(wait_for_edit_prompt(t, selected)) << t.screen_text();
  return minutes_since(t, JD_2000);
}

TEST(Running, AKeyStopsTheRunWithTheRemainingCountAndQResumesIt) {
  Terminal t = Terminal::start(kLongRun);
  const long first = stop_after_a_while(t, 0, NSTEP);
  const double nstep = shown_number(t, NSTEP);
  EXPECT_GT(nstep, 1) << t.screen_text();
  EXPECT_EQ(nstep + first, LONG_RUN - 1) << t.screen_text();

  t.key('q');
  ASSERT_TRUE(t.wait_for_at(1, 1, RUNNING_MESSAGE)) << t.screen_text();
  const long second = stop_after_a_while(t, first, NSTEP);
  const double nstep2 = shown_number(t, NSTEP);
  EXPECT_LT(nstep2, nstep);
  EXPECT_EQ(nstep2 + second, LONG_RUN - 1) << "no step lost or repeated across the stop\n"
                                           << t.screen_text();

  // A change while stopped: the next pass is at the moment shown, so from
  // then on the sum is one less.
  ASSERT_TRUE(move_to(t, "lkkk", TEMP)) << t.screen_text();
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, "temperature (deg.F): ")) << t.screen_text();
  t.keys("50\r");
  ASSERT_TRUE(wait_for_edit_prompt(t, TEMP)) << t.screen_text();
  EXPECT_EQ(t.text_at(NOTICE_ROW, NOTICE_COL, 17), NEW_CIRCUMSTANCES);
  EXPECT_EQ(shown(t, TEMP), "    50 F");
  t.key('q');
  const long third = stop_after_a_while(t, second, TEMP);
  EXPECT_EQ(shown_number(t, NSTEP) + third, LONG_RUN - 2) << t.screen_text();

  t.key(4);
  ASSERT_TRUE(t.wait_for_at(1, 1, "Exit tarvo? (y) ")) << t.screen_text();
  t.key('y');
  EXPECT_EQ(t.wait_exit(), 0);
}

TEST(Editing, LatitudeReachedWithJKLChangesAndQRunsAtTheSameMoment) {
  Terminal t = Terminal::start({"-s", "JD=2451545", "STPSZ=0:1:0"});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  EXPECT_EQ(shown(t, LAT), "   0:00:00");
  // From NStep (9, 33): j to StpSz, k back, l to Epoch (9, 50), then up the
  // column of site values to Lat (3, 48).
  const struct {
    const char* key;
    int row, col;
  } kPath[] = {{"j", 10, 32}, {"k", 9, 33}, {"l", 9, 50}, {"k", 8, 49}, {"k", 7, 50},
               {"k", 6, 50},  {"k", 5, 50}, {"k", 4, 48}, {"k", 3, 48}};
  for (const auto& step : kPath) {
    ASSERT_TRUE(move_to(t, step.key, {step.row, step.col, 1}))
        << step.key << " to (" << step.row << ", " << step.col << ")\n"
        << t.screen_text();
  }
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, "latitude (+ north) (d:m:s): ")) << t.screen_text();
  t.keys("40:30\r");
  ASSERT_TRUE(wait_for_edit_prompt(t, LAT)) << t.screen_text();
  EXPECT_EQ(t.text_at(NOTICE_ROW, NOTICE_COL, 17), NEW_CIRCUMSTANCES);
  EXPECT_EQ(shown(t, LAT), "  40:30:00");
  const std::string time = shown(t, UTC_TIME);
  const std::string jd = shown(t, JULIAN_DATE);
  EXPECT_EQ(time, "12:00:00");

  // One pass (NStep is 1): it clears the notice and stops again.
  t.key('q');
  ASSERT_TRUE(t.wait_for_at(NOTICE_ROW, NOTICE_COL, std::string(17, ' '))) << t.screen_text();
  ASSERT_TRUE(wait_for_edit_prompt(t, LAT)) << t.screen_text();
  EXPECT_EQ(shown(t, UTC_TIME), time) << "the pass after a change is at the same moment";
  EXPECT_EQ(shown(t, JULIAN_DATE), jd);
  EXPECT_EQ(shown(t, LAT), "  40:30:00");

  // Without a change the next pass steps on.
  t.key('q');
  ASSERT_TRUE(t.wait_for_at(UTC_TIME.row, UTC_TIME.col, "12:01:00")) << t.screen_text();
  ASSERT_TRUE(wait_for_edit_prompt(t, LAT)) << t.screen_text();
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

TEST(Running, NStepFiveWithAStepOfAnHourShowsFivePassesAndStops) {
  Terminal t = Terminal::start({"-s", "UD=1/1/2000", "UT=0:0:0", "STPSZ=1:00:00"});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  EXPECT_EQ(shown(t, UTC_TIME), " 0:00:00");
  EXPECT_EQ(shown(t, STPSZ), "  1:00:00");
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, "number of steps to run: ")) << t.screen_text();
  t.keys("5\r");
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  EXPECT_EQ(shown(t, NSTEP), "       5");
  t.key('q');
  // Passes at 1, 2, 3, 4 and 5 hours; the stop after the fifth.
  ASSERT_TRUE(t.wait_for_at(UTC_TIME.row, UTC_TIME.col, " 5:00:00")) << t.screen_text();
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  EXPECT_EQ(shown(t, UTC_TIME), " 5:00:00") << t.screen_text();
  EXPECT_EQ(shown(t, UTC_DATE), " 1/01/2000");
  EXPECT_EQ(shown(t, JULIAN_DATE), "2451544.70833");
  EXPECT_EQ(shown(t, NSTEP), "       1");
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

TEST(Exit, ControlDThenAnotherKeyContinuesAndThenYExitsZero) {
  Terminal t = Terminal::start({"-s"});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  t.key(4);
  ASSERT_TRUE(t.wait_for_at(1, 1, "Exit tarvo? (y) ")) << t.screen_text();
  t.key('n');
  // The other key is not a move either: the cursor is back on NStep.
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  EXPECT_FALSE(t.exited());
  ASSERT_TRUE(move_to(t, "j", STPSZ)) << t.screen_text();

  t.key(4);
  ASSERT_TRUE(t.wait_for_at(1, 1, "Exit tarvo? (y) ")) << t.screen_text();
  t.key('y');
  EXPECT_EQ(t.wait_exit(), 0);
  EXPECT_TRUE(t.left_in_normal_mode());
}

// Garbage typed at a prompt. Each case starts from NStep's row or a letter
// jump, so it does not depend on where the one before left the cursor.
struct BadInput {
  const char* keys;  // the move to the field
  Place field;
  const char* prompt;
  int max;            // longest answer the prompt takes
  std::string typed;  // everything typed at the prompt, RETURN included
  const char* kind;
};

const BadInput kBadInputs[] = {
    // "okkk": Epoch (9, 50), TZ (8, 49), AtmPr (7, 50), Temp (6, 50).
    {"okkk", TEMP, "temperature (deg.F): ", 58, "warm\r", "letters for a number"},
    {"okkk", TEMP, "temperature (deg.F): ", 58, std::string(70, 'w') + "\r", "overlong letters"},
    {"okkkk", ELEV, "height above sea level (ft): ", 50, "high\r", "letters for a number"},
    {"okkkk", ELEV, "height above sea level (ft): ", 50,
     "\x01\x02\x05\x06\x0b\x0e\x10\x14\x18\x19\r", "control keys only"},
    // "zk": StpSz (10, 32), then NStep (9, 33) above it.
    {"zk", NSTEP, "number of steps to run: ", 8, "many\r", "letters for a number"},
    {"zk", NSTEP, "number of steps to run: ", 8, "ten steps or more\r", "overlong letters"},
    {"zk", NSTEP, "number of steps to run: ", 8, "q", "q cancels at once"},
    {"d", UTC_DATE, "utc date (m/d/y, or year.d, or n for Now): ", 36, "jan/first/two\r",
     "letters for a date"},
    {"d", UTC_DATE, "utc date (m/d/y, or year.d, or n for Now): ", 36, "1/1/0\r",
     "no year 0"},
    {"d", UTC_DATE, "utc date (m/d/y, or year.d, or n for Now): ", 36,
     "\x01\x02" + std::string(40, 'x') + "\r", "control keys and overlong letters"},
    {"okkkkkk", LAT, "latitude (+ north) (d:m:s): ", 51, "north\r", "letters for an angle"},
    {"okkkkkk", LAT, "latitude (+ north) (d:m:s): ", 51, "deg 40:30\r", "a word before the digits"},
    {"z", STPSZ, "step size increment (h:m:s, or <x>d for x days, or r for RTC): ", 16, "fast\r",
     "letters for a step"},
    {"z", STPSZ, "step size increment (h:m:s, or <x>d for x days, or r for RTC): ", 16, "xd\r",
     "no number of days"},
    {"z", STPSZ, "step size increment (h:m:s, or <x>d for x days, or r for RTC): ", 16,
     "abcdefghijklmnopqrstuvwxyz\r", "overlong letters"},
};

// The echoed answer: printable characters only, up to the maximum.
std::string echoed(const std::string& typed, int max) {
  std::string out;
  for (char ch : typed)
    if (ch >= ' ' && ch <= '~' && static_cast<int>(out.size()) < max) out += ch;
  return out;
}

int overflow(const std::string& typed, int max) {
  int printable = 0;
  for (char ch : typed) printable += ch >= ' ' && ch <= '~';
  return printable > max ? printable - max : 0;
}

TEST(BadInput, GarbageAtAPromptLeavesTheFieldAndTheProgramRunning) {
  Terminal t =
      Terminal::start({"-s", "JD=2451545", "LAT=40", "HEIGHT=100", "TEMP=50", "STPSZ=0:30:0"});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  const struct {
    Place field;
    const char* text;
  } kBefore[] = {{TEMP, "    50 F"},       {ELEV, "  100 ft"},  {NSTEP, "       1"},
                 {UTC_DATE, " 1/01/2000"}, {LAT, "  40:00:00"}, {STPSZ, "  0:30:00"}};
  for (const auto& b : kBefore) EXPECT_EQ(shown(t, b.field), b.text);
  const std::string time = shown(t, UTC_TIME);

  for (const BadInput& c : kBadInputs) {
    SCOPED_TRACE(std::string(c.prompt) + c.kind);
    ASSERT_TRUE(move_to(t, c.keys, c.field)) << t.screen_text();
    const std::string before = shown(t, c.field);
    const int bells = t.bell_count();
    t.key('\r');
    ASSERT_TRUE(t.wait_for_at(1, 1, c.prompt)) << t.screen_text();
    const std::string line = c.typed.back() == '\r' ? c.typed.substr(0, c.typed.size() - 1) : "";
    if (!line.empty()) {
      t.keys(line);
      const std::string echo = std::string(c.prompt) + echoed(line, c.max);
      ASSERT_TRUE(t.wait_for_at(1, 1, echo)) << t.screen_text();
      ASSERT_TRUE(t.wait_for_bells(bells + overflow(line, c.max))) << t.bell_count() - bells;
      EXPECT_EQ(t.row_text(1), echo + std::string(80 - echo.size(), ' '))
          << "nothing taken past the maximum";
      t.key('\r');
    } else {
      t.keys(c.typed);
    }
    ASSERT_TRUE(wait_for_edit_prompt(t, c.field)) << t.screen_text();
    EXPECT_EQ(shown(t, c.field), before) << t.screen_text();
    EXPECT_EQ(t.bell_count(), bells + overflow(line, c.max));
  }
  for (const auto& b : kBefore) EXPECT_EQ(shown(t, b.field), b.text);
  EXPECT_EQ(shown(t, UTC_TIME), time);

  // Still running. The garbled date and latitude counted as changes (their
  // notice is up), so q makes its pass at the same moment and clears it;
  // the next q steps on by the unchanged half hour.
  ASSERT_EQ(t.text_at(NOTICE_ROW, NOTICE_COL, 17), NEW_CIRCUMSTANCES);
  t.key('q');
  ASSERT_TRUE(t.wait_for_at(NOTICE_ROW, NOTICE_COL, std::string(17, ' '))) << t.screen_text();
  ASSERT_TRUE(wait_for_edit_prompt(t, STPSZ)) << t.screen_text();
  EXPECT_EQ(shown(t, UTC_TIME), time);
  t.key('q');
  ASSERT_TRUE(t.wait_for_at(UTC_TIME.row, UTC_TIME.col, "12:30:00")) << t.screen_text();
  ASSERT_TRUE(wait_for_edit_prompt(t, STPSZ)) << t.screen_text();
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

TEST(Running, ARunFromTheCommandLineSaysSoAndKeepsTheCursorOffTheTable) {
  Terminal t = Terminal::start({"-s", "NSTEP=100000", "PAUSE=1"});
  ASSERT_TRUE(t.wait_for_at(1, 1, RUNNING_MESSAGE)) << t.screen_text();
  ASSERT_TRUE(t.wait_for_cursor(1, static_cast<int>(sizeof RUNNING_MESSAGE))) << t.screen_text();
  t.key(' ');
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

}  // namespace
}  // namespace tarvo::e2e
