// The month calendar with the days of new and full moon, drawn at rows 3 to
// 10, columns 61 to 80 of the main screen, and the short lunation series
// behind its marks.
#pragma once

#include "astro/circumstances.h"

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

// MJDs (UT) of the new moon of the lunation nearest mjd and of the full
// moon that follows it.
void moon_phases(double mjd, double& new_moon, double& full_moon);

// MJD (UT) of new moon k, or of the full moon after new moon k - 0.5 when k
// ends in .5; k = 0 is the new moon of 1900 January 1. t is k / 1236.85,
// Julian centuries from 1900.
double lunation_mjd(double t, double k);

// Tests: forget the month, year and zone last drawn, so the next call draws.
void month_calendar_reset_for_tests();

}  // namespace tarvo
