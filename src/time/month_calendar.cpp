#include "time/month_calendar.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "astro/angles.h"
#include "term/print.h"
#include "time/calendar.h"

namespace tarvo {
namespace {

constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// The calendar's corner of the screen: rows 3 to 10, 20 columns from 61.
constexpr int kTopRow = 3;
constexpr int kBottomRow = 10;
constexpr int kLeftCol = 61;
constexpr int kWidth = 20;
constexpr int kFirstWeekRow = 5;
constexpr int kWeekRows = 6;
constexpr int kCellWidth = 3;

// Lunations per Julian century, and per year as the phase search counts them.
constexpr double kLunationsPerCentury = 1236.85;
constexpr double kLunationsPerYear = 12.3685;

constexpr double RAD_PER_DEG = PI / 180.0;

// What was last drawn; a zone no one uses makes the first call draw.
int drawn_month = 0;
int drawn_year = 0;
double drawn_tz = -100.0;

double frac(double q) { return q - std::floor(q); }

void blank_calendar() {
  const std::string blank(kWidth, ' ');
  for (int row = kBottomRow; row >= kTopRow; --row) print_at(row, kLeftCol, blank);
}

void mark_phase(double phase, double tz, int month, int dow, const char* mark) {
  int pm = 0;
  int py = 0;
  double pd = 0.0;
  mjd_cal(phase - tz / 24.0, pm, pd, py);
  if (pm != month) return;
  const int cell = static_cast<int>(std::trunc(dow + pd - 1.0));
  print_at(cell / 7 + kFirstWeekRow, (cell % 7) * kCellWidth + kLeftCol, mark);
}

}  // namespace

void show_calendar(const Circumstances& c, bool force) {
  const double local = mjd_day(c.mjd - c.tz / 24.0);
  int month = 0;
  int year = 0;
  double day = 0.0;
  mjd_cal(local, month, day, year);
  // Nothing reaches the screen now, so nothing counts as drawn: the first
  // pass that shows again repaints a month that changed meanwhile.
  if (output_suppressed()) return;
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

  const char* name = kMonthNames[static_cast<std::size_t>(month - 1)];
  char text[80];
  print_blanks(kTopRow, kLeftCol, kWidth);
  std::snprintf(text, sizeof text, "%s %4d", name, year);
  print_at(kTopRow, kLeftCol + (15 - static_cast<int>(std::strlen(name))) / 2, text);
  print_at(kTopRow + 1, kLeftCol, "Su Mo Tu We Th Fr Sa");

  const int n = mjd_dpm(first);
  for (int i = 0; i < kWeekRows; ++i) {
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
    line.resize(kWidth);  // drops the blank after the Saturday cell
    print_at(kFirstWeekRow + i, kLeftCol, line);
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

void moon_phases(double mjd, double& new_moon, double& full_moon) {
  int month = 0;
  int y = 0;
  double day = 0.0;
  mjd_cal(mjd, month, day, y);
  const double j0 = cal_mjd(1, 0.0, y);
  const double k = std::floor(((mjd - j0) / 365.0 + y - 1900) * kLunationsPerYear + 0.5);
  new_moon = lunation_mjd(k / kLunationsPerCentury, k);
  full_moon = lunation_mjd((k + 0.5) / kLunationsPerCentury, k + 0.5);
}

double lunation_mjd(double t, double k) {
  const double t2 = t * t;

  // Mean phase, days.
  const double big = 29.53 * k;
  const double small = (0.0001178 - 1.55e-7 * t) * t2 +
                       0.00033 * std::sin((166.56 + (132.87 - 0.009173 * t) * t) * RAD_PER_DEG) +
                       0.00058868 * k + 0.75933;

  // Sun's and Moon's mean anomalies and the Moon's argument of latitude, degrees.
  double m = 360.0 * frac(k / 12.36886) - (3.33e-5 + 3.47e-6 * t) * t2 + 359.2242;
  double mp = 360.0 * frac(k / 0.9330851) + (0.0107306 + 1.236e-5 * t) * t2 + 306.0253;
  double f = 360.0 * frac(k / 0.9214926) - (0.0016528 + 2.39e-6 * t) * t2 + 21.2964;
  m = (m - 360.0 * std::floor(m / 360.0)) * RAD_PER_DEG;
  mp = (mp - 360.0 * std::floor(mp / 360.0)) * RAD_PER_DEG;
  f = (f - 360.0 * std::floor(f / 360.0)) * RAD_PER_DEG;

  const double corr = (0.1734 - 0.000393 * t) * std::sin(m) + 0.0021 * std::sin(2 * m) -
                      0.4068 * std::sin(mp) + 0.0161 * std::sin(2 * mp) -
                      0.0004 * std::sin(3 * mp) + 0.0104 * std::sin(2 * f) -
                      0.0051 * std::sin(m + mp) - 0.0074 * std::sin(m - mp) +
                      0.0004 * std::sin(2 * f + m) - 0.0004 * std::sin(2 * f - m) -
                      0.0006 * std::sin(2 * f + mp) + 0.001 * std::sin(2 * f - mp) +
                      0.0005 * std::sin(m + 2 * mp);

  // Whole days apart from the fractions, so the time of day keeps its
  // precision however large k is. Whole days kept in doubles: the same as
  // 32-bit integers where those suffice, and no overflow where they do not.
  const double w1 = std::trunc(big);
  const double s = small + corr + big - w1;
  const double w2 = std::trunc(s);
  return (w1 + w2) + (s - w2);
}

void month_calendar_reset_for_tests() {
  drawn_month = 0;
  drawn_year = 0;
  drawn_tz = -100.0;
}

}  // namespace tarvo
