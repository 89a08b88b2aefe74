#include "driver/month_calendar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "sky/lunation.h"
#include "time/days.h"
#include "term/print.h"
#include "time/calendar.h"

namespace tarvo {
namespace {

constexpr std::array<const char*, 12> MONTH_NAMES = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// The calendar's corner of the screen: rows 3 to 10, 20 columns from 61.
constexpr int TOP_ROW = 3;
constexpr int BOTTOM_ROW = 10;
constexpr int LEFT_COL = 61;
constexpr int WIDTH = 20;
constexpr int FIRST_WEEK_ROW = 5;
constexpr int WEEK_ROWS = 6;
constexpr int CELL_WIDTH = 3;

// What was last drawn; a zone no one uses makes the first call draw.
int drawn_month = 0;
int drawn_year = 0;
double drawn_tz = -100.0;

void blank_calendar() {
  const std::string blank(WIDTH, ' ');
  for (int row = BOTTOM_ROW; row >= TOP_ROW; --row) print_at(row, LEFT_COL, blank);
}

void mark_phase(double phase, double tz, int month, int dow, const char* mark) {
  int pm = 0;
  int py = 0;
  double pd = 0.0;
  mjd_cal(phase - tz / 24.0, pm, pd, py);
  if (pm != month) return;
  const int cell = static_cast<int>(std::trunc(dow + pd - 1.0));
  print_at(cell / 7 + FIRST_WEEK_ROW, (cell % 7) * CELL_WIDTH + LEFT_COL, mark);
}

}  // namespace

void show_calendar(const Circumstances& c, bool force) {
  // Nothing reaches the screen now, so nothing counts as drawn: the first
  // pass that shows again repaints a month that changed meanwhile.
  if (output_suppressed()) return;
  const double local = mjd_day(c.mjd - c.tz / 24.0);
  int month = 0;
  int year = 0;
  double day = 0.0;
  mjd_cal(local, month, day, year);
  if (month == drawn_month && year == drawn_year && c.tz == drawn_tz && !force) return;
  drawn_month = month;
  drawn_year = year;
  drawn_tz = c.tz;

  const double first = cal_mjd(month, 1.0, year);
  const int dow = mjd_dow(first);
  // No weekdays before 1752 Sep 14; a moment with no date has no month.
  if (dow < 0 || month < 1 || month > 12) {
    blank_calendar();
    return;
  }

  const char* name = MONTH_NAMES[static_cast<std::size_t>(month - 1)];
  char text[80];
  print_blanks(TOP_ROW, LEFT_COL, WIDTH);
  const int length = std::snprintf(text, sizeof text, "%s %4d", name, year);
  // Centred for years of up to seven digits; a longer heading moves left so
  // that it ends in the corner's last column instead of running on.
  const int centred = LEFT_COL + (15 - static_cast<int>(std::strlen(name))) / 2;
  print_at(TOP_ROW, std::max(LEFT_COL, std::min(centred, LEFT_COL + WIDTH - length)), text);
  print_at(TOP_ROW + 1, LEFT_COL, "Su Mo Tu We Th Fr Sa");

  const int n = mjd_dpm(first);
  for (int i = 0; i < WEEK_ROWS; ++i) {
    std::string line;
    for (int j = 0; j < 7; ++j) {
      const int cell = 7 * i + j;
      if (cell >= dow && cell < dow + n) {
        std::snprintf(text, sizeof text, "%2d ", cell - dow + 1);
        line += text;
      } else {
        line += "   ";
      }
    }
    line.resize(WIDTH);  // drops the blank after the Saturday cell
    print_at(FIRST_WEEK_ROW + i, LEFT_COL, line);
  }

  // The lunations nearest the start and the middle of the month. Their
  // choice follows the mean lunation count, which strays from the real
  // phases by a day or two, and the zone moves a phase by up to half a day:
  // a new moon on the last local day or a full moon on the first can then
  // belong to neither. The lunations nearest the end of the month and the
  // one before its start catch those; marks found twice are simply
  // written twice.
  show_phases(first - 3.0, c.tz, month, dow);
  show_phases(first + 15.0, c.tz, month, dow);
  show_phases(first - 17.0, c.tz, month, dow);
  show_phases(first + 29.0, c.tz, month, dow);
}

void show_phases(double mjd, double tz, int month, int dow) {
  double new_moon = 0.0;
  double full_moon = 0.0;
  moon_phases(mjd, new_moon, full_moon);
  mark_phase(new_moon, tz, month, dow, "NM");
  mark_phase(full_moon, tz, month, dow, "FM");
}

void month_calendar_reset_for_tests() {
  drawn_month = 0;
  drawn_year = 0;
  drawn_tz = -100.0;
}

}  // namespace tarvo
