// The system clock, the time zone, real-time-clock stepping and the
// conversions between universal and Greenwich sidereal time. Moments are
// MJDs (days from 1899 Dec 31 12h UT); times of day and sidereal times are
// hours.
#pragma once

#include <cstdint>

#include "time/circumstances.h"

namespace tarvo {

// c.mjd from the system clock (UTC, whole seconds), c.tz and c.tzname from
// the zone setting in force now; the zone then follows the system's rules
// (time/zone_rules.h). A zone followed by name stays, brought to the moment.
void set_now(Circumstances& c);
// c.tz (hours behind UTC, minutes kept: 5:30 east is -5.5) and c.tzname
// (at most 3 characters) from the C library's zone rules: TZ when set
// (POSIX form such as EST5EDT, or a zone name), else the system's zone.
// dst asks for the daylight-saving offset and name; they are those in force
// at the first moment from now on (looking a year ahead) whose daylight
// state is dst. A zone that never has that state gives its standard offset
// (an hour less when dst) and the standard or daylight name.
void set_zone_from_system(bool dst, Circumstances& c);
// Anchors real-time-clock stepping at (c.mjd, system time now).
void set_rtc_anchor(const Circumstances& c);
// Advances c.mjd by step_hours, or to anchor mjd + real time elapsed since
// the anchor when step_hours is RTC, then rounds it to a whole second. A
// zone that follows its rules is brought to the new moment.
void advance_time(Circumstances& c, double step_hours);
// Greenwich sidereal time at 0h UT of the UT midnight `day` (an MJD ending
// in .5), hours, not reduced to a range.
double gst_at_0h(double day);
// Greenwich sidereal time in [0, 24) hours, utc hours after the midnight
// `day`.
double utc_gst(double day, double utc);
// UT hours in [0, 23.93447) after the midnight `day` at which the
// Greenwich sidereal time is gst; of two such moments in one day, the
// first.
double gst_utc(double day, double gst);

// Tests: back to the initial state (anchor, caches and the real clock).
void clock_reset_for_tests();
// Tests: replaces the system clock (seconds since 1970, UTC); nullptr
// restores the real clock.
void clock_set_time_source_for_tests(std::int64_t (*seconds_now)());

}  // namespace tarvo
