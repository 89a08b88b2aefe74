// The month calendar with the days of new and full moon, drawn at rows 3 to
// 10, columns 61 to 80 of the main screen.
#pragma once

#include "time/circumstances.h"

namespace tarvo {

// Draws the calendar of the local month holding c.mjd (local = UTC - c.tz
// hours). Repaints only when the local month, the year or c.tz changed
// since the last drawing, or when force is set (a full redraw). Written
// with print_at; while output is suppressed it neither draws nor counts
// as drawn, so the next pass that shows repaints. Every phase whose local
// date lies in the month is marked. Months before 1752 Sep 14 (no
// weekday) are shown as blank rows.
void show_calendar(const Circumstances& c, bool force);

// Marks "NM" and "FM" in the calendar of month (1..12, first day on weekday
// dow, 0 Sunday) for the lunation nearest mjd; tz is hours behind UTC. A
// phase whose local date falls in another month is not marked.
void show_phases(double mjd, double tz, int month, int dow);

// Tests: forget the month, year and zone last drawn, so the next call draws.
void month_calendar_reset_for_tests();

}  // namespace tarvo
