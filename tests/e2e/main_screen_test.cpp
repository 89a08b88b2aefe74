// The first screen with no arguments, no configuration and TZ=UTC: every
// circumstance is zero, so the moment is JD 2415020.0, 1899 Dec 31 12h UT.
#include <gtest/gtest.h>

#include <string>

#include "terminal.h"

namespace tarvo::e2e {
namespace {

// Starts the program in a terminal, brings it to its edit prompt and compares what is on screen
// with fixed text, cell by cell or row by row. Each test starts its own program through the same
// helper, waits for a piece of the screen that it needs, reads cells by row and column counted
// from 1, then ends the program with key 3 and expects exit status 0.
constexpr char kEditPrompt[] =
    "Move to another field, RETURN to change this field, ? for help, or q to run";

// The program after the banner, stopped for editing on its first screen.
Terminal first_screen(const std::vector<std::string>& args) {
  Terminal t = Terminal::start(args, {{"TZ", "UTC"}});
  // The banner wait applies only to a start without arguments; the tests that pass -s go straight
  // to the prompt. Neither wait's result is checked here, so a failed start shows up in the
  // caller's first assertion.
  if (args.empty()) {
    t.wait_for("type any key to continue...");
    t.key(' ');
  }
  t.wait_for(kEditPrompt);
  return t;
}

struct Cell {
  int row, col;
  const char* text;
  const char* why;
};

// The Julian date value is 13 characters in a width of 14, so its leading blank falls on column
// 10, where the label's last letter stands; the longer entry at column 1 catches that overlap.
const Cell kFirstScreen[] = {
    {1, 1, kEditPrompt, "stopped for editing at once"},
    {3, 1, "   ", "empty zone name covers the LT label"},
    {3, 5, "12:00:00", "local time = UTC with tz 0"},
    {3, 14, "12/31/1899", "local date"},
    {4, 1, "UTC", "label"},
    {4, 5, "12:00:00", "mjd 0 is 1899 Dec 31 12h UT"},
    {4, 14, "12/31/1899", "UTC date"},
    {5, 1, "JulianDate", "label"},
    {5, 11, "2415020.00000", "%14.5f of mjd + 2415020: columns 10 to 23, right-aligned"},
    {5, 1, "JulianDate2415020.00000 ", "the label stays whole beside it"},
    {3, 27, "LST", "label"},
    // ERFA eraGmst82(2415020.0, 0) = 18h 38m 45.83s, longitude 0.
    {3, 33, "18:38:46", "Greenwich sidereal time at the origin"},
    {9, 27, "NStep", "label"},
    {9, 33, "       1", "the stop sets NStep to 1"},
    {10, 27, "StpSz", "label"},
    {10, 32, "  0:00:00", "step 0 hours, width-3 h:m:s"},
    {10, 44, "Pause", "label"},
    {10, 50, "       0", "%8d"},
    {3, 48, "   0:00:00", "latitude 0, width 4"},
    {4, 48, "   0:00:00", "longitude 0"},
    {5, 50, "    0 ft", "%5g ft"},
    {6, 50, "    32 F", "0 C is 32 F, %6g F"},
    {7, 50, " 0.00 in", "%5.2f in"},
    {8, 49, "  0:00:00", "tz 0, width 3"},
    {9, 50, "  1900.0", "epoch mjd 0 is year 1899.9986, %8.1f"},
    // 1899 Dec 1 was a Friday: the heading is centred, (15 - 8) / 2 = 3.
    {3, 64, "December 1899", "calendar heading"},
    {4, 61, "Su Mo Tu We Th Fr Sa", "weekday line"},
    {5, 61, "                1  2", "Friday the 1st"},
    {10, 61, "31", "Sunday the 31st opens row 10"},
};

TEST(FirstScreen, ShowsTheOriginMomentWithZeroCircumstances) {
  Terminal t = first_screen({});
  ASSERT_TRUE(t.wait_for_at(3, 64, "December 1899")) << t.screen_text();
  for (const Cell& c : kFirstScreen) {
    // The byte length serves as the number of columns to read, which holds only while the table's
    // texts are plain ASCII.
    EXPECT_EQ(t.text_at(c.row, c.col, static_cast<int>(std::string(c.text).size())), c.text)
        << c.why << " at (" << c.row << ", " << c.col << ")\n"
        << t.screen_text();
  }
  EXPECT_EQ(t.cursor(), (CursorPosition{9, 33}));
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

TEST(FirstScreen, FrameBarsAndSeparator) {
  Terminal t = first_screen({"-s"});
  ASSERT_TRUE(t.wait_for_at(11, 1, "═")) << t.screen_text();
  for (int col : {25, 42, 59}) {
    for (int row = 3; row <= 10; ++row) {
      EXPECT_EQ(t.text_at(row, col, 1), "│") << "(" << row << ", " << col << ")";
    }
    EXPECT_EQ(t.text_at(11, col, 1), "╧") << "(11, " << col << ")";
  }
  // Built by column because each line-drawing character takes three bytes in UTF-8: 80 cells make
  // 240 bytes.
  std::string separator;
  for (int col = 1; col <= 80; ++col) {
    separator += (col == 25 || col == 42 || col == 59) ? "╧" : "═";
  }
  EXPECT_EQ(t.row_text(11), separator);
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

TEST(FirstScreen, CalendarMarksOneNewAndOneFullMoonInDecember1899) {
  Terminal t = first_screen({"-s"});
  ASSERT_TRUE(t.wait_for_at(3, 64, "December 1899")) << t.screen_text();
  int new_moons = 0;
  int full_moons = 0;
  for (int row = 5; row <= 10; ++row) {
    // Day cells are two wide with a blank between, so the seven weekdays start at 61, 64 and so on
    // to 79. Starting on a Friday, 31 days need all six rows.
    for (int col = 61; col <= 79; col += 3) {
      const std::string cell = t.text_at(row, col, 2);
      new_moons += cell == "NM";
      full_moons += cell == "FM";
    }
  }
  EXPECT_EQ(new_moons, 1) << t.screen_text();
  EXPECT_EQ(full_moons, 1) << t.screen_text();
  t.key(3);
  EXPECT_EQ(t.wait_exit(), 0);
}

}  // namespace
}  // namespace tarvo::e2e
