// The month calendar at rows 3 to 10, columns 61 to 80, with its new- and
// full-moon marks, read back from the in-memory screen.
//
// Weekday layouts checked against the proleptic Gregorian calendar (Python's
// calendar module). Dates of the phases: USNO, Phases of the Moon (UT).
#include "driver/month_calendar.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "time/circumstances.h"
#include "support/fixtures.h"
#include "term/console.h"
#include "term/console_memory.h"
#include "term/print.h"
#include "sky/lunation.h"
#include "time/calendar.h"

namespace tarvo {
namespace {

constexpr int TOP_ROW = 3;
constexpr int LEFT_COL = 61;
constexpr int WIDTH = 20;
const std::string BLANK_ROW(WIDTH, ' ');

using CalendarRows = std::array<std::string, 8>;  // rows 3 to 10

class MonthCalendarTest : public ScreenTest {};

Circumstances at(int month, double day, int year, double tz = 0.0) {
  Circumstances c;
  c.mjd = cal_mjd(month, day, year);
  c.tz = tz;
  return c;
}

CalendarRows shown() {
  CalendarRows rows;
  for (int i = 0; i < 8; ++i) rows[i] = memory_text_at(TOP_ROW + i, LEFT_COL, WIDTH);
  return rows;
}

std::string heading() { return memory_text_at(TOP_ROW, LEFT_COL, WIDTH); }

struct MonthCase {
  Circumstances c;
  CalendarRows rows;
  const char* why;
};

const MonthCase kMonths[] = {
    {at(1, 15.5, 2000),
     {"    January 2000    ",  // centred: 7 letters, heading at column 65
      "Su Mo Tu We Th Fr Sa",
      "                   1",  // the 1st is a Saturday
      " 2  3  4  5 NM  7  8",  // NM Jan 6 18:14 at (6, 73)
      " 9 10 11 12 13 14 15",
      "16 17 18 19 20 FM 22",  // FM Jan 21 04:40 at (8, 76)
      "23 24 25 26 27 28 29",
      "30 31               "},
     "January 2000"},
    {at(1, 20.25, 1999),
     {"    January 1999    ",
      "Su Mo Tu We Th Fr Sa",
      "                1 FM",  // FM Jan 2 02:50 (the 1st is a Friday)
      " 3  4  5  6  7  8  9",
      "10 11 12 13 14 15 16",
      "NM 18 19 20 21 22 23",  // NM Jan 17 15:46; Dec 18 1998 not shown
      "24 25 26 27 28 29 30",
      "FM                  "},  // FM Jan 31 16:07: the month's second full moon
     "January 1999, two full moons"},
    {at(2, 10.0, 2000),
     {"   February 2000    ",  // 8 letters: column 64
      "Su Mo Tu We Th Fr Sa",
      "       1  2  3  4 NM",  // the 1st is a Tuesday; NM Feb 5 13:03
      " 6  7  8  9 10 11 12",
      "13 14 15 16 17 18 FM",  // FM Feb 19 16:27
      "20 21 22 23 24 25 26",
      "27 28 29            ",  // 29 days: the leap day ends row 9
      "                    "},  // and row 10 is blank
     "February 2000"},
    {at(10, 15.5, 2001, 8.0),
     {"    October 2001    ",
      "Su Mo Tu We Th Fr Sa",
      "    1 FM  3  4  5  6",  // FM Oct 2 13:49 UT, 05:49 local
      " 7  8  9 10 11 12 13",
      "14 15 NM 17 18 19 20",  // NM Oct 16 19:23 UT
      "21 22 23 24 25 26 27",
      "28 29 30 FM         ",  // FM Nov 1 05:41 UT is Oct 31, 21:41 local
      "                    "},
     "October 2001, 8 hours behind UTC"},
    {at(11, 15.5, 2001, 8.0),
     {"   November 2001    ",
      "Su Mo Tu We Th Fr Sa",
      "             1  2  3",  // the full moon of the 1st went to October
      " 4  5  6  7  8  9 10",
      "11 12 13 NM 15 16 17",  // NM Nov 15 06:40 UT is Nov 14 local
      "18 19 20 21 22 23 24",
      "25 26 27 28 29 FM   ",  // FM Nov 30 20:49 UT
      "                    "},
     "November 2001, 8 hours behind UTC"},
    {at(11, 15.5, 2001, 0.0),
     {"   November 2001    ",
      "Su Mo Tu We Th Fr Sa",
      "            FM  2  3",  // in UT the full moon is on the 1st
      " 4  5  6  7  8  9 10",
      "11 12 13 14 NM 16 17",
      "18 19 20 21 22 23 24",
      "25 26 27 28 29 FM   ",
      "                    "},
     "November 2001 in UT"},
    {at(1, 15.5, 2022, 10.0),
     {"    January 2022    ",
      "Su Mo Tu We Th Fr Sa",
      "                   1",
      "NM  3  4  5  6  7  8",  // NM Jan 2 18:33 UT
      " 9 10 11 12 13 14 15",
      "16 FM 18 19 20 21 22",  // FM Jan 17 23:48 UT
      "23 24 25 26 27 28 29",
      "30 NM               "},  // NM Feb 1 05:46 UT is Jan 31, 19:46 in Hawaii
     "January 2022, 10 hours behind UTC: two new moons, the second on the last local day"},
};

TEST_F(MonthCalendarTest, DrawsTheMonthWithItsPhases) {
  for (const MonthCase& m : kMonths) {
    console_use_memory();
    month_calendar_reset_for_tests();
    show_calendar(m.c, false);
    EXPECT_EQ(shown(), m.rows) << m.why;
  }
}

TEST_F(MonthCalendarTest, MarksSitOverTheDigitsOfTheDay) {
  show_calendar(at(1, 1.0, 2000), false);
  EXPECT_EQ(memory_text_at(3, 65, 12), "January 2000");
  EXPECT_EQ(memory_text_at(5, 79, 2), " 1");
  EXPECT_EQ(memory_text_at(6, 73, 2), "NM");
  EXPECT_EQ(memory_text_at(8, 76, 2), "FM");
}

// The calendar is the one of the local date: 03:00 UT on Feb 1 is still
// January 5 hours behind UTC.
TEST_F(MonthCalendarTest, FollowsTheLocalDate) {
  show_calendar(at(2, 1.125, 2000, 5.0), false);
  EXPECT_EQ(heading(), "    January 2000    ");
  show_calendar(at(2, 1.125, 2000, 0.0), false);
  EXPECT_EQ(heading(), "   February 2000    ");
}

// No weekdays before 1752 Sep 14: the corner is blanked, also over an
// earlier drawing.
TEST_F(MonthCalendarTest, MonthsWithoutWeekdaysAreBlank) {
  const Circumstances before[] = {at(6, 15.5, 1700), at(9, 20.5, 1752)};
  for (const Circumstances& c : before) {
    show_calendar(at(1, 15.5, 2000), true);
    show_calendar(c, false);
    for (const std::string& row : shown()) EXPECT_EQ(row, BLANK_ROW) << c.mjd;
  }
  show_calendar(at(10, 1.5, 1752), false);  // the first whole month with weekdays
  EXPECT_EQ(heading(), "    October 1752    ");
  EXPECT_EQ(memory_text_at(5, 61, 6), " 1  2 ");  // 1752 Oct 1 was a Sunday
}

TEST_F(MonthCalendarTest, RepaintsOnlyOnAChangeOfMonthYearOrZone) {
  show_calendar(at(1, 15.5, 2000), false);
  clear_screen();
  // Other hours and days of the same local month: nothing is written.
  show_calendar(at(1, 15.75, 2000), false);
  show_calendar(at(1, 31.9, 2000), false);
  EXPECT_EQ(heading(), BLANK_ROW);
  // Any change of zone repaints, even within the month.
  show_calendar(at(1, 15.75, 2000, 0.25), false);
  EXPECT_EQ(heading(), "    January 2000    ");
  clear_screen();
  show_calendar(at(1, 15.75, 2000, 0.25), true);  // a full redraw forces it
  EXPECT_EQ(heading(), "    January 2000    ");
  clear_screen();
  show_calendar(at(1, 15.75, 2001, 0.25), false);  // same month, other year
  EXPECT_EQ(heading(), "    January 2001    ");
  show_calendar(at(2, 15.75, 2001, 0.25), false);
  EXPECT_EQ(heading(), "   February 2001    ");
}

// While output is suppressed nothing is written, and nothing counts as
// drawn: the first pass that shows again brings up the month reached.
TEST_F(MonthCalendarTest, AMonthReachedWhileSuppressedIsDrawnAfterwards) {
  show_calendar(at(1, 15.5, 2000), false);
  suppress_output();
  show_calendar(at(2, 15.5, 2000), false);
  resume_output();
  EXPECT_EQ(heading(), "    January 2000    ");
  show_calendar(at(2, 16.5, 2000), false);
  EXPECT_EQ(heading(), "   February 2000    ");
}

// Every phase whose local date lies in the month is marked: months that
// hold two new moons, or a phase that the zone moves across the month's
// edge, included. The phases come from lunation_mjd for each lunation.
TEST_F(MonthCalendarTest, EveryPhaseOfTheLocalMonthIsMarked) {
  for (const double tz : {-12.0, -5.5, 0.0, 8.0, 10.0, 12.0}) {
    for (int year = 1890; year <= 2110; ++year) {
      for (int month = 1; month <= 12; ++month) {
        show_calendar(at(month, 10.0, year, tz), false);
        const double first = cal_mjd(month, 1.0, year);
        const int dow = mjd_dow(first);
        const double k0 = std::floor(first / 29.530588853) - 2.0;
        for (double k = k0; k <= k0 + 4.0; k += 0.5) {
          int pm = 0, py = 0;
          double pd = 0.0;
          mjd_cal(lunation_mjd(k / 1236.85, k) - tz / 24.0, pm, pd, py);
          if (pm != month || py != year) continue;
          const int cell = static_cast<int>(dow + pd - 1.0);
          const bool full = k != std::floor(k);
          ASSERT_EQ(memory_text_at(cell / 7 + 5, (cell % 7) * 3 + 61, 2), full ? "FM" : "NM")
              << month << "/" << year << " day " << pd << " zone " << tz;
        }
      }
    }
  }
}

// A heading too long to be centred (a year of eight digits or more) moves
// left to stay in the corner instead of running on into row 4.
TEST_F(MonthCalendarTest, AFarYearsHeadingStaysInTheCorner) {
  struct Case {
    Circumstances c;
    const char* heading;
  };
  const Case kCases[] = {
      {at(9, 15.5, 9999999), "   September 9999999"},  // centred, it just fits
      {at(9, 15.5, 12345678), "  September 12345678"},
      {at(9, 15.5, 1073741823), "September 1073741823"},
  };
  for (const Case& k : kCases) {
    clear_screen();
    show_calendar(k.c, true);
    EXPECT_EQ(heading(), k.heading);
    EXPECT_EQ(memory_text_at(4, 1, 20), std::string(20, ' ')) << k.heading;
  }
}

}  // namespace
}  // namespace tarvo
