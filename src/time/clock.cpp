// The system clock and the zone come from the C library: time(), gmtime_r
// and localtime_r with the zone rules that tzset() reads from TZ (or from
// the system's zone when TZ is unset). time_t is 64-bit here, so the clock
// and the anchor have no 2038 limit.
#include "time/clock.h"

#include <cmath>
#include <cstring>
#include <ctime>

#include "time/days.h"
#include "time/sexagesimal.h"
#include "time/calendar.h"
#include "time/zone_rules.h"

namespace tarvo {
namespace {

static_assert(sizeof(std::time_t) >= 8, "the clock needs a 64-bit time_t");

constexpr double SECONDS_PER_DAY = 86400.0;
constexpr double SECONDS_PER_HOUR = 3600.0;
constexpr double HOURS_PER_DAY = 24.0;
// Sidereal hours per UT hour, and back.
constexpr double SIDEREAL_RATE = 1.0027379079723622;
constexpr double SOLAR_RATE = 0.9972695677;
// Daylight-saving periods are found by probing the coming year weekly.
constexpr int ZONE_PROBES = 53;
constexpr std::int64_t ZONE_PROBE_STEP = 7 * 86400;

struct Anchor {
  double mjd = 0.0;
  std::int64_t seconds = 0;
};
struct SiderealCache {
  double day = -10000.0;  // a day that never occurs, so the first call computes
  double gst0 = 0.0;
};

Anchor anchor;
SiderealCache to_sidereal;  // gst at 0h, unreduced
SiderealCache to_solar;     // gst at 0h, reduced to [0, 24)
std::int64_t (*time_source)() = nullptr;

std::int64_t system_seconds() {
  if (time_source != nullptr) return time_source();
  return static_cast<std::int64_t>(std::time(nullptr));
}

void copy_zone_name(const char* name, Circumstances& c) {
  c.tzname.fill('\0');
  if (name != nullptr) std::strncpy(c.tzname.data(), name, c.tzname.size() - 1);
}

}  // namespace

void set_now(Circumstances& c) {
  const std::time_t t = static_cast<std::time_t>(system_seconds());
  std::tm utc{};
  std::tm local{};
  tzset();
  if (gmtime_r(&t, &utc) != nullptr) {
    c.mjd = cal_mjd(utc.tm_mon + 1, utc.tm_mday, utc.tm_year + 1900) +
            sexa_join(utc.tm_hour, utc.tm_min, utc.tm_sec) / HOURS_PER_DAY;
    if (zone_source() == ZoneSource::NAMED) {
      // A zone chosen by name (a place, ZONE=) stays: its rules at the new moment.
      zone_update(c);
    } else {
      const bool dst = localtime_r(&t, &local) != nullptr && local.tm_isdst > 0;
      set_zone_from_system(dst, c);
      // From now on the zone follows the system's rules as the moment moves.
      zone_follow_system();
    }
  } else if (localtime_r(&t, &local) != nullptr) {
    c.mjd = cal_mjd(local.tm_mon + 1, local.tm_mday, local.tm_year + 1900) + c.tz / HOURS_PER_DAY +
            sexa_join(local.tm_hour, local.tm_min, local.tm_sec) / HOURS_PER_DAY;
  }
}

void set_zone_from_system(bool dst, Circumstances& c) {
  tzset();
  const std::int64_t now = system_seconds();
  for (int i = 0; i < ZONE_PROBES; ++i) {
    const std::time_t t = static_cast<std::time_t>(now + i * ZONE_PROBE_STEP);
    std::tm local{};
    if (localtime_r(&t, &local) != nullptr && (local.tm_isdst > 0) == dst) {
      // tm_gmtoff is seconds east of UTC and already includes daylight saving.
      // (+ 0.0 so that a zone at UTC holds 0, not -0, for the logs.)
      c.tz = -static_cast<double>(local.tm_gmtoff) / SECONDS_PER_HOUR + 0.0;
      copy_zone_name(local.tm_zone, c);
      return;
    }
  }
  // No moment of the coming year is in the asked-for state: the standard
  // offset (timezone is seconds west), an hour less for daylight saving.
  c.tz = static_cast<double>(::timezone) / SECONDS_PER_HOUR;
  if (dst) c.tz -= 1.0;
  copy_zone_name(::tzname[dst ? 1 : 0], c);
}

void set_rtc_anchor(const Circumstances& c) {
  anchor.mjd = c.mjd;
  anchor.seconds = system_seconds();
}

void advance_time(Circumstances& c, double step_hours) {
  if (step_hours == RTC) {
    c.mjd = anchor.mjd + static_cast<double>(system_seconds() - anchor.seconds) / SECONDS_PER_DAY;
  } else {
    c.mjd += step_hours / HOURS_PER_DAY;
  }
  nearest_second(c.mjd);
  zone_update(c);
}

double gst_at_0h(double day) {
  int month = 0;
  int year = 0;
  double dom = 0.0;
  mjd_cal(day, month, dom, year);
  const double d0 = cal_mjd(1, 0.0, year);  // January 0.0: Dec 31, 0h UT, of the year before
  const double t = d0 / 36525.0;
  // (y - 1900) / 100 removes whole sidereal days from the 2400 T term (it
  // changes the result by a multiple of 24 hours) to keep the sum small.
  return (t - (year - 1900) / 100.0) * 2400.0 + t * (0.051262 + 2.581e-05 * t) +
         (day - d0) * 0.0657098 - 17.3539344;
}

double utc_gst(double day, double utc) {
  if (day != to_sidereal.day) {
    to_sidereal.day = day;
    to_sidereal.gst0 = gst_at_0h(day);
  }
  double gst = utc * SIDEREAL_RATE + to_sidereal.gst0;
  reduce_range(gst, HOURS_PER_DAY);
  return gst;
}

double gst_utc(double day, double gst) {
  if (day != to_solar.day) {
    double gst0 = gst_at_0h(day);
    reduce_range(gst0, HOURS_PER_DAY);
    to_solar.day = day;
    to_solar.gst0 = gst0;
  }
  double sidereal_since_0h = gst - to_solar.gst0;
  reduce_range(sidereal_since_0h, HOURS_PER_DAY);
  return sidereal_since_0h * SOLAR_RATE;
}

void clock_reset_for_tests() {
  anchor = Anchor{};
  to_sidereal = SiderealCache{};
  to_solar = SiderealCache{};
  time_source = nullptr;
}

void clock_set_time_source_for_tests(std::int64_t (*seconds_now)()) { time_source = seconds_now; }

}  // namespace tarvo
