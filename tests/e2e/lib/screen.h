// What the end-to-end tests read off tarvo's main screen and how they move
// about it, on top of the terminal harness.
#pragma once

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "terminal.h"

namespace tarvo::e2e {

// The message line while tarvo waits in field selection.
inline constexpr char EDIT_PROMPT[] =
    "Move to another field, RETURN to change this field, ? for help, or q to run";
inline constexpr char RUNNING_MESSAGE[] = "Running... press any key to stop to make changes.";
inline constexpr char NEW_CIRCUMSTANCES[] = "NEW CIRCUMSTANCES";
inline constexpr int NOTICE_ROW = 2;
inline constexpr int NOTICE_COL = 31;

// Screen places of the fields the tests visit (row, column of the value).
struct Place {
  int row, col, width;
};
inline constexpr Place UTC_TIME{4, 5, 8};
inline constexpr Place UTC_DATE{4, 14, 10};
// "%14.5f" at (5, 10): its leading blank stays under the label's last letter.
inline constexpr Place JULIAN_DATE{5, 11, 13};
inline constexpr Place LAT{3, 48, 10};
inline constexpr Place ELEV{5, 50, 8};
inline constexpr Place TEMP{6, 50, 8};
inline constexpr Place NSTEP{9, 33, 8};
inline constexpr Place STPSZ{10, 32, 9};
inline constexpr Place MENU_FIELD{10, 1, 4};

inline std::string shown(Terminal& t, Place p) { return t.text_at(p.row, p.col, p.width); }

// A shown number, NaN while the field holds none (blank, or half drawn).
inline double shown_number(Terminal& t, Place p) {
  const std::string text = shown(t, p);
  char* end = nullptr;
  const double x = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return NAN;
  for (; *end != '\0'; ++end)
    if (*end != ' ') return NAN;
  return x;
}

// Whole minutes of the shown Julian date since jd0 (it has five decimals of
// a day, under a second); a large negative number while none is shown.
inline long minutes_since(Terminal& t, double jd0) {
  const double jd = shown_number(t, JULIAN_DATE);
  if (std::isnan(jd)) return -1000000;
  return std::lround((jd - jd0) * 1440.0);
}

// Waits until tarvo stands in field selection with the cursor on the field
// at p and the screen update that brought it there is complete: the prompt
// comes first in an update and the cursor's move last.
inline bool wait_for_edit_prompt(Terminal& t, Place p) {
  return t.wait_for_at(1, 1, EDIT_PROMPT) && t.wait_for_cursor(p.row, p.col) && t.settle();
}

// Whether exactly the cells from col to col + width - 1 of the row are
// reversed (width 0: none of the row).
inline bool reversed_span(Terminal& t, int row, int col, int width) {
  for (int c = 1; c <= 80; ++c) {
    if (t.reverse_at(row, c) != (c >= col && c < col + width)) return false;
  }
  return true;
}

// Types the keys of a cursor move and waits for the cursor to stand at p.
inline bool move_to(Terminal& t, std::string_view keys, Place p) {
  t.keys(keys);
  return t.wait_for_cursor(p.row, p.col);
}

// The whole of a file, empty when it cannot be read.
inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A setting that no field may hold, given at start-up: its message comes
// first, then, after a key, field selection with the field keeping its
// value; ^C ends the run with status 0.
struct RefusedSetting {
  std::string setting;
  const char* message;
  Place field;
  const char* kept;
};
inline void expect_refused_at_start(const RefusedSetting& c) {
  SCOPED_TRACE(c.setting);
  Terminal t = Terminal::start({"-s", c.setting});
  ASSERT_TRUE(t.wait_for_at(1, 1, c.message)) << t.screen_text();
  t.key(' ');
  ASSERT_TRUE(wait_for_edit_prompt(t, NSTEP)) << t.screen_text();
  EXPECT_EQ(shown(t, c.field), c.kept) << t.screen_text();
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

// From the help's first page, shown in full: pages to the end, one key
// each; pages gets the text of every page, the first included.
inline void read_help_pages(Terminal& t, std::string& pages) {
  pages = t.screen_text();
  std::string page_text = pages;
  for (int page = 0; page < 10 && !contains(page_text, "[End-of-file."); ++page) {
    t.key(' ');
    ASSERT_TRUE(t.wait_until([&] {
      const std::string s = t.screen_text();
      return s != page_text && (contains(s, "[End-of-file.") || contains(s, "[Hit any key"));
    })) << t.screen_text();
    ASSERT_TRUE(t.settle());
    page_text = t.screen_text();
    pages += page_text;
  }
}

// Quits as the user does, with ^D and y, and expects status 0.
inline void exit_tarvo(Terminal& t) {
  t.key(4);
  ASSERT_TRUE(t.wait_for("Exit tarvo? (y)")) << t.screen_text();
  t.key('y');
  EXPECT_EQ(t.wait_exit(), 0);
}

}  // namespace tarvo::e2e
