// The system clock, the time zone, real-time-clock stepping and the
// conversions between universal and Greenwich sidereal time.
#pragma once

#include "astro/circumstances.h"

namespace tarvo {

// mjd from the system clock, tz and tzname from the zone setting.
void set_now(Circumstances& c);
// tz and tzname from the zone setting (TZ, else the system's zone).
void set_zone_from_system(bool dst, Circumstances& c);
// Anchors real-time-clock stepping at (c.mjd, system time now).
void set_rtc_anchor(const Circumstances& c);
// Advances c.mjd by step hours (or to the real-time clock when step is RTC),
// then rounds it to a whole second.
void advance_time(Circumstances& c, double step_hours);
// Greenwich sidereal time at 0h UT of the UT midnight `day`, hours, unreduced.
double gst_at_0h(double day);
// Greenwich sidereal time in [0, 24) for utc hours after the midnight `day`.
double utc_gst(double day, double utc);
// UT hours after `day` at which the sidereal time is gst, first occurrence.
double gst_utc(double day, double gst);

// Tests: back to the initial state (anchor and caches).
void clock_reset_for_tests();

}  // namespace tarvo
