// Searches as a user runs them: a site and a moment on the command line,
// NStep and StpSz typed, the Search field's menu and its function prompt,
// then q and the run the solver steers until it stops.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "screen.h"
#include "terminal.h"

namespace tarvo::e2e {
namespace {

inline constexpr Place SEARCH{8, 1, 6};
inline constexpr Place SEARCH_STATE{8, 17, 7};
inline constexpr Place SUN_ALT{13, 26, 7};
inline constexpr Place SUN_TRANSIT{13, 29, 5};  // Rise/Set Info, local time hh:mm
inline constexpr Place LOCAL_TIME{3, 5, 8};

constexpr double SECONDS_PER_DAY = 86400.0;
constexpr double ACCURACY_S = 60.0;  // the default accuracy, one minute

// 40:30 N, 80:00 W, Eastern Standard Time, 1990 July 4; no refraction
// (pressure 0), so the altitudes are the geometric ones.
std::vector<std::string> site_at(const char* utc_date, const char* utc_time,
                                 const char* bodies) {
  return {"-s",          "LAT=40:30",   "LONG=80",
          "TZONE=5",     "TZNAME=EST",  std::string("UD=") + utc_date,
          std::string("UT=") + utc_time, std::string("PROPTS=") + bodies};
}

// The events, from ERFA (liberfa 2.0): the topocentric altitude of the
// centre without refraction, from eraEpv00 with eraAb (Sun) or eraMoon98
// (Moon), turned to the site by eraC2t06a (UT1 = UTC, no polar motion) and
// eraGd2gc (WGS84, sea level). The zeros and the maximum were refined by
// bisection and golden section to well under a second.
constexpr double ERFA_SUNSET_JD = 2448077.533824;   // 1990 July 5 00:48:42 UTC
constexpr double ERFA_TRANSIT_JD = 2448077.225248;  // 1990 July 4 17:24:21 UTC (highest)
constexpr double ERFA_MOONRISE_JD = 2448077.441269;  // 1990 July 4 22:35:26 UTC

bool wait_for_prompt_at(Terminal& t, const char* prompt) {
  return t.wait_for_at(1, 1, prompt) && t.settle();
}

// Types a value at a field's prompt: RETURN, the prompt, the answer.
void change(Terminal& t, const char* prompt, const std::string& answer, Place back_at) {
  t.key('\r');
  ASSERT_TRUE(wait_for_prompt_at(t, prompt)) << t.screen_text();
  t.keys(answer + "\r");
  ASSERT_TRUE(wait_for_edit_prompt(t, back_at)) << t.screen_text();
}

// From NStep: NStep and StpSz typed, then on to the Search field.
void set_run(Terminal& t, int nstep, const std::string& step) {
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  change(t, "number of steps to run: ", std::to_string(nstep), NSTEP);
  ASSERT_TRUE(move_to(t, "j", STPSZ));
  change(t, "step size increment", step, STPSZ);
  ASSERT_TRUE(move_to(t, "hkk", SEARCH)) << t.screen_text();  // Menu, Plot, Search
}

// Opens the search menu and moves to an item (keys from the item it starts on).
void open_menu(Terminal& t, const char* moves, int item_col) {
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, "Select: Find extreme, Find 0, Binary, New function, Accuracy"))
      << t.screen_text();
  t.keys(moves);
  ASSERT_TRUE(t.wait_for_cursor(1, item_col)) << t.screen_text();
}

// Chooses the solver at item_col, with the function typed at the prompt.
void choose(Terminal& t, const char* moves, int item_col, const std::string& function,
            const char* state) {
  open_menu(t, moves, item_col);
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, "Function: ")) << t.screen_text();
  ASSERT_TRUE(t.wait_for_cursor(1, 11)) << t.screen_text();
  t.keys(function + "\r");
  ASSERT_TRUE(wait_for_edit_prompt(t, SEARCH)) << t.screen_text();
  EXPECT_EQ(shown(t, SEARCH_STATE), state);
}

struct Outcome {
  int passes;
  double jd;  // the moment shown at the stop
};

// q, then the wait for the solver's stop.
Outcome run_until_the_solver_stops(Terminal& t, int nstep) {
  t.key('q');
  EXPECT_TRUE(t.wait_until([&] { return shown(t, SEARCH_STATE) == "    off"; }, 120s))
      << t.screen_text();
  EXPECT_TRUE(wait_for_edit_prompt(t, SEARCH)) << t.screen_text();
  return {nstep - static_cast<int>(shown_number(t, NSTEP)), shown_number(t, JULIAN_DATE)};
}

// The whole search from NStep: the run typed, the solver chosen with its
// function, and q.
Outcome search(Terminal& t, const std::string& step, const char* moves, int item_col,
               const std::string& function, const char* state) {
  set_run(t, 50, step);
  choose(t, moves, item_col, function, state);
  return run_until_the_solver_stops(t, 50);
}

// A shown d:mm or h:mm as a number of degrees or hours; sign from the text.
double sexagesimal(const std::string& text) {
  int whole = 0, minutes = 0;
  if (std::sscanf(text.c_str(), "%d:%d", &whole, &minutes) != 2) return NAN;
  const double x = std::abs(whole) + minutes / 60.0;
  return text.find('-') != std::string::npos ? -x : x;
}

// StpSz as h:mm:ss in seconds.
double step_seconds(Terminal& t) {
  int h = 0, m = 0, s = 0;
  const std::string text = shown(t, STPSZ);
  if (std::sscanf(text.c_str(), "%d:%d:%d", &h, &m, &s) != 3) return NAN;
  const double x = std::abs(h) * 3600.0 + m * 60.0 + s;
  return text.find('-') != std::string::npos ? -x : x;
}

// For the record: passes, the distance of the stop from the event, and the
// last correction StpSz shows.
void report(Terminal& t, const char* what, const Outcome& o, double event_jd) {
  std::printf("[ search ] %s: %d passes, stopped %+.1f s from the event, last correction %s\n",
              what, o.passes, (o.jd - event_jd) * SECONDS_PER_DAY, shown(t, STPSZ).c_str());
}

TEST(Search, FindZeroOnTheSunsAltitudeStopsAtSunset) {
  // 15:00 EST, the afternoon of July 4.
  Terminal t = Terminal::start(site_at("7/4/1990", "20:00:00", "S"));
  const Outcome o = search(t, "1:00:00", "l", 23, "sun.alt", " Find 0");
  report(t, "Find 0 on sun.alt", o, ERFA_SUNSET_JD);

  EXPECT_GT(o.passes, 2) << "two passes with the user's step, then the secant";
  EXPECT_LT(o.passes, 12) << t.screen_text();
  // The Sun's altitude changes by less than 15' a minute: within the
  // accuracy of its zero.
  EXPECT_LT(std::fabs(sexagesimal(shown(t, SUN_ALT))), 0.25) << t.screen_text();
  // StpSz shows the last correction, under the accuracy.
  EXPECT_LT(std::fabs(step_seconds(t)), ACCURACY_S) << t.screen_text();
  EXPECT_NEAR(o.jd, ERFA_SUNSET_JD, ACCURACY_S / SECONDS_PER_DAY) << t.screen_text();
}

TEST(Search, BinaryWithANegativeStepSearchesBackToMoonrise) {
  // 21:00 EST: the Moon has been up since about 17:35.
  Terminal t = Terminal::start(site_at("7/5/1990", "2:00:00", "SM"));
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  const double start_jd = shown_number(t, JULIAN_DATE);
  set_run(t, 50, "-2:00:00");
  EXPECT_EQ(shown(t, STPSZ), " -2:00:00");
  choose(t, "ll", 31, "moon.alt > 0", " Binary");
  const Outcome o = run_until_the_solver_stops(t, 50);
  report(t, "Binary on moon.alt > 0, backward", o, ERFA_MOONRISE_JD);

  EXPECT_LT(o.jd, start_jd) << "the search went back in time";
  // 02:00 and 00:00 UTC up, 22:00 down; back 1 h to 23:00, then to the
  // midpoints: 22:30, 22:45, 22:37.5, 22:33.75, 22:35.6, where the next
  // step (0.9 minutes) is under the accuracy.
  EXPECT_EQ(o.passes, 9) << t.screen_text();
  EXPECT_LT(std::fabs(step_seconds(t)), ACCURACY_S) << t.screen_text();
  // The last moment is an end of a bracket of twice the last step.
  EXPECT_NEAR(o.jd, ERFA_MOONRISE_JD, 2 * ACCURACY_S / SECONDS_PER_DAY) << t.screen_text();
}

TEST(Search, FindExtremeOnTheSunsAltitudeStopsAtTransit) {
  // The transit time Rise/Set Info shows for the day.
  std::vector<std::string> riset = site_at("7/4/1990", "16:00:00", "S");
  riset.push_back("MENU=RISET");
  Terminal info = Terminal::start(riset);
  ASSERT_TRUE(wait_for_edit_prompt(info, NSTEP)) << info.screen_text();
  const double transit_local_h = sexagesimal(shown(info, SUN_TRANSIT));
  ASSERT_FALSE(std::isnan(transit_local_h)) << info.screen_text();

  // 11:00 EST, near noon.
  Terminal t = Terminal::start(site_at("7/4/1990", "16:00:00", "S"));
  const Outcome o = search(t, "1:00:00", "", 9, "sun.alt", "Extrema");
  report(t, "Find extreme on sun.alt", o, ERFA_TRANSIT_JD);

  EXPECT_GT(o.passes, 3) << "three passes collect points before the first fit";
  EXPECT_LT(o.passes, 12) << t.screen_text();
  int h = 0, m = 0, s = 0;
  ASSERT_EQ(std::sscanf(shown(t, LOCAL_TIME).c_str(), "%d:%d:%d", &h, &m, &s), 3) << t.screen_text();
  const double stop_local_h = h + m / 60.0 + s / 3600.0;
  std::printf("[ search ] Rise/Set Info transit %s, the stop %02d:%02d:%02d local\n",
              shown(info, SUN_TRANSIT).c_str(), h, m, s);
  // Within the accuracy of the transit time, which is shown to the minute.
  EXPECT_NEAR(stop_local_h, transit_local_h, (ACCURACY_S + 60.0) / 3600.0) << t.screen_text();
  EXPECT_NEAR(o.jd, ERFA_TRANSIT_JD, 2 * ACCURACY_S / SECONDS_PER_DAY) << t.screen_text();
}

TEST(Search, GarbageAtTheFunctionPromptShowsTheMessageAndKeepsTheOldFunction) {
  Terminal t = Terminal::start(site_at("7/4/1990", "20:00:00", "S"));
  set_run(t, 5, "1:00:00");
  choose(t, "l", 23, "sun.alt", " Find 0");

  open_menu(t, "ll", 39);  // from Find 0 to New function
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, "Function: sun.alt")) << t.screen_text();
  ASSERT_TRUE(t.wait_for_cursor(1, 11)) << t.screen_text();
  t.keys("sun.alt < @\r");
  ASSERT_TRUE(t.wait_for_at(1, 1, "Illegal character at \"@\"")) << t.screen_text();
  t.key(' ');  // acknowledged: the menu again, the solver off
  ASSERT_TRUE(t.wait_for_at(1, 1, "Select: ")) << t.screen_text();
  ASSERT_TRUE(t.wait_for_cursor(1, 39)) << t.screen_text();
  t.keys("hh\r");  // Find 0 again: no prompt, the old function is in force
  ASSERT_TRUE(wait_for_edit_prompt(t, SEARCH)) << t.screen_text();
  EXPECT_EQ(shown(t, SEARCH_STATE), " Find 0");

  open_menu(t, "ll", 39);
  t.key('\r');
  ASSERT_TRUE(t.wait_for_at(1, 1, "Function: sun.alt     ")) << t.screen_text();
  t.key('q');
  ASSERT_TRUE(t.wait_for_cursor(1, 39)) << t.screen_text();
  t.key('q');
  ASSERT_TRUE(wait_for_edit_prompt(t, SEARCH)) << t.screen_text();
  EXPECT_EQ(shown(t, SEARCH_STATE), "    off") << "New function turned the solver off";
  t.key(4);
  ASSERT_TRUE(t.wait_for_at(1, 1, "Exit tarvo? (y) ")) << t.screen_text();
  t.key('y');
  EXPECT_EQ(t.wait_exit(), 0);
}

TEST(Search, TheStateFieldShowsOffAtStart) {
  Terminal t = Terminal::start({"-s"});
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  EXPECT_EQ(shown(t, SEARCH_STATE), "    off");
  EXPECT_EQ(t.text_at(8, 1, 16), "Search          ") << t.screen_text();
}

}  // namespace
}  // namespace tarvo::e2e
