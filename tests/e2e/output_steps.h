// What the listing and plot end-to-end tests share: the moments and places
// tarvo must record, computed in this process by the same computing core
// and printers, and the keys that begin writing a file and run the steps.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "astro/body.h"
#include "fields/field_log.h"
#include "screen.h"
#include "sky/body_position.h"
#include "term/console_memory.h"
#include "term/print.h"
#include "terminal.h"
#include "time/circumstances.h"
#include "time/clock.h"
#include "time/days.h"

namespace tarvo::e2e {

// 2000 Jan 1 0h UT (JD 2451544.5) at 40 N, 75 W, no refraction: the site
// that the arguments below give tarvo.
inline constexpr double START_JD = 2451544.5;
inline constexpr double SITE_LAT_DEG = 40.0;
inline constexpr double SITE_LONG_WEST_DEG = 75.0;
inline const std::vector<std::string> kSiteArgs = {"-s", "JD=2451544.5", "LAT=40", "LONG=75"};

inline constexpr char SELECT_ITEMS[] = "Select: Select fields,";
inline constexpr char NSTEP_PROMPT[] = "number of steps to run: ";
inline constexpr Place LISTING_STATE{7, 21, 3};
inline constexpr Place PLOT_STATE{9, 21, 3};

// The circumstances of pass k of a run of steps of step_hours from the
// start, the moment advanced as tarvo advances it.
inline Circumstances site_after(int k, double step_hours) {
  Circumstances c;
  c.mjd = START_JD - MJD_JD_OFFSET;
  c.lat = SITE_LAT_DEG / DEG_PER_RAD;
  c.lng = -SITE_LONG_WEST_DEG / DEG_PER_RAD;
  for (int i = 0; i < k; ++i) advance_time(c, step_hours);
  return c;
}

// A body's altitude in radians, and in degrees as the Planet Data table's
// printer logs it.
inline double altitude_rad(BodyId body, const Circumstances& c) {
  BodyPosition p;
  body_position(body, 0.0, c, p);
  return p.alt;
}
inline double altitude_deg(BodyId body, const Circumstances& c) {
  return altitude_rad(body, c) * 180.0 / PI;
}

// The text a printer writes for a value, from an in-memory screen.
template <typename Printer>
std::string printed(Printer print) {
  console_use_memory();
  print();
  std::string row = memory_row(2);
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row.substr(9);
}
inline std::string date_text(const Circumstances& c) {
  return printed([&] { print_date(2, 10, c.mjd); });
}
inline std::string altitude_text(BodyId body, const Circumstances& c) {
  return printed([&] { print_degrees_dm(2, 10, altitude_rad(body, c)); });
}

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream s(text);
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  return lines;
}

// At a prompt on the message line: waits for it, then types the answer.
inline bool answer(Terminal& t, std::string_view prompt, std::string_view keys) {
  if (!t.wait_for_at(1, 1, prompt)) return false;
  t.keys(keys);
  return true;
}

// From the pop-up's first item: moves to item n and chooses it.
inline bool choose_item(Terminal& t, int n) {
  if (!t.wait_for_at(1, 1, SELECT_ITEMS)) return false;
  t.keys(std::string(static_cast<std::size_t>(n), 'l') + "\r");
  return true;
}

// From field selection: the Listing field's menu, fields picked with the
// moves given (each from where the one before left the cursor), then q.
inline void pick_fields(Terminal& t, const std::vector<std::string>& moves) {
  t.key('L');
  ASSERT_TRUE(t.wait_for_cursor(7, 1)) << t.screen_text();
  t.key('\r');
  ASSERT_TRUE(choose_item(t, 0)) << t.screen_text();
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const std::string prompt = "select field for column " + std::to_string(i + 1) + " or q to quit";
    ASSERT_TRUE(answer(t, prompt, moves[i] + "\r")) << t.screen_text();
  }
  ASSERT_TRUE(answer(t, "select field for column " + std::to_string(moves.size() + 1), "q"))
      << t.screen_text();
}

// From the Listing menu shown again after picking: Begin listing, then the
// file name typed at its prompt (empty keeps tarvo.lst).
inline void begin_listing_file(Terminal& t, const std::string& name) {
  ASSERT_TRUE(t.wait_for_at(1, 1, "Select: Select fields, Display a listing file, Begin listing"))
      << t.screen_text();
  t.keys("ll\r");
  ASSERT_TRUE(answer(t, "file to write <tarvo.lst>: ", name + "\r")) << t.screen_text();
}

// From field selection: NStep set to n, then q; waits until the run has
// stopped again with the last pass's UTC time shown.
inline bool run_steps(Terminal& t, int n, std::string_view last_utc_time) {
  t.keys("zk");  // StpSz, then NStep above it
  if (!t.wait_for_cursor(NSTEP.row, NSTEP.col)) return false;
  t.key('\r');
  if (!answer(t, NSTEP_PROMPT, std::to_string(n) + "\r")) return false;
  if (!wait_for_edit_prompt(t, NSTEP)) return false;
  t.key('q');
  return t.wait_for_at(UTC_TIME.row, UTC_TIME.col, last_utc_time) && wait_for_edit_prompt(t, NSTEP);
}

}  // namespace tarvo::e2e
