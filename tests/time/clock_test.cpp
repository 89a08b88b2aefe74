/*
 * Runs the sidereal conversions, the reading of the current moment and its zone, and the time
 * steps against a clock that the tests set by hand. The fixture resets the clock module and
 * installs the fake source before each test, then restores the process's TZ and resets the module
 * again, so neither a zone nor an anchor leaks into the next test. Zone tests select a zone first,
 * then set the fake seconds, then fill a Circumstances and compare its mjd, tz and tzname.
 * Real-time steps also need an anchor, which ties a moment to a clock reading.
 */
#include "time/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "time/circumstances.h"
#include "time/calendar.h"

namespace tarvo {
namespace {

// The clock the tests set: seconds since 1970 Jan 1, UTC.
std::int64_t fake_seconds = 0;
// The value outlives a test, as the fixture does not clear it, so a test whose result depends on
// the clock assigns fake_seconds first.
std::int64_t fake_clock() { return fake_seconds; }

// Unix times of a few moments (date -u -d ... +%s).
constexpr std::int64_t k2000Jan1 = 946684800;       // 2000-01-01 00:00:00 UTC
constexpr std::int64_t k2021Jan15 = 1610712000;     // 2021-01-15 12:00:00 UTC
constexpr std::int64_t k2021Jul15 = 1626350400;     // 2021-07-15 12:00:00 UTC
constexpr std::int64_t k2100Jan1 = 4102444800;      // 2100-01-01 00:00:00 UTC, past 2038

class Clock : public ::testing::Test {
 protected:
  void SetUp() override {
    // The text is copied because a later setenv may invalidate the pointer that getenv returned.
    if (const char* tz = std::getenv("TZ")) saved_tz_ = tz;
    clock_reset_for_tests();
    clock_set_time_source_for_tests(fake_clock);
  }
  void TearDown() override {
    if (saved_tz_) {
      setenv("TZ", saved_tz_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    // The C library keeps its own zone state, so it has to reread TZ once the variable is back.
    tzset();
    clock_reset_for_tests();
  }
  static void use_zone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
  // Reads tzname up to its terminating NUL, so bytes after it do not affect the comparison.
  static std::string name_of(const Circumstances& c) { return std::string(c.tzname.data()); }

 private:
  // Empty means TZ was not set at all, which differs from a TZ set to an empty text: the first is
  // unset again, the second put back.
  std::optional<std::string> saved_tz_;
};

TEST_F(Clock, SiderealTimeAtJ2000Midnight) {
  // 6h 39m 52.27s: GMST at 2000 Jan 1 0h UT (ERFA eraGmst82 gives 52.271 s;
  // this older series is 0.08 s behind it).
  EXPECT_NEAR(utc_gst(36524.5, 0.0), 6.6645, 1e-4);
  double gst0 = gst_at_0h(36524.5);
  // remainder folds the difference into -12 to 12, so gst_at_0h may return a value whole days
  // away: 6.6645 - 24 = -17.3355 passes too.
  EXPECT_NEAR(std::remainder(gst0 - 6.6645, 24.0), 0.0, 1e-4);
  // One UT hour is 1.0027379 sidereal hours.
  EXPECT_NEAR(utc_gst(36524.5, 1.0) - utc_gst(36524.5, 0.0), 1.0027379079723622, 1e-12);
}

TEST_F(Clock, SiderealToUniversalRoundTrip) {
  for (double day : {cal_mjd(1, 1.0, 1900), 36524.5, cal_mjd(6, 30.0, 2050), cal_mjd(12, 31.0, 1999)}) {
    // The range ends just short of 23.93447 h, where sidereal times begin to repeat and gst_utc
    // would return the earlier moment instead of u.
    for (double u = 0.0; u < 23.934; u += 0.013) {
      const double gst = utc_gst(day, u);
      ASSERT_GE(gst, 0.0);
      ASSERT_LT(gst, 24.0);
      ASSERT_NEAR(gst_utc(day, gst), u, 1e-8) << day << " " << u;
    }
  }
}

TEST_F(Clock, SiderealTimeThatOccursTwiceGivesTheFirstMoment) {
  const double day = 36524.5;
  // A UT day is 24.0657 sidereal hours: the sidereal times of its last
  // 3m 56s were already passed in its first 3m 56s.
  const double sidereal_day_in_ut = 24.0 * 0.9972695677;  // 23.93447 h
  // For u = 23.95 the same sidereal time already occurred at 23.95 - 23.93447 = 0.01553 h, and
  // that is the answer expected.
  for (double u : {23.935, 23.95, 23.99, 23.9999}) {
    const double gst = utc_gst(day, u);
    const double first = gst_utc(day, gst);
    EXPECT_NEAR(first, u - sidereal_day_in_ut, 1e-7) << u;
    EXPECT_GE(first, 0.0);
  }
  for (double gst = 0.0; gst < 24.0; gst += 0.05) {
    const double u = gst_utc(day, gst);
    EXPECT_GE(u, 0.0);
    EXPECT_LT(u, 23.93447);
  }
}

TEST_F(Clock, SiderealCachesDoNotChangeResults) {
  const double a = utc_gst(36524.5, 5.0);
  const double b = gst_utc(36524.5, 7.0);
  // A different day between the two rounds would expose a cached value used for the wrong day; the
  // comparison is exact because the inputs are the same.
  utc_gst(10000.5, 5.0);
  gst_utc(10000.5, 7.0);
  EXPECT_EQ(utc_gst(36524.5, 5.0), a);
  EXPECT_EQ(gst_utc(36524.5, 7.0), b);
}

TEST_F(Clock, NowIsTheSystemClockInUtc) {
  use_zone("UTC0");
  Circumstances c;
  fake_seconds = k2000Jan1 + 3 * 3600 + 25 * 60 + 7;
  set_now(c);
  EXPECT_DOUBLE_EQ(c.mjd, 36524.5 + (3 * 3600 + 25 * 60 + 7) / 86400.0);
  EXPECT_EQ(c.tz, 0.0);
  // -0.0 compares equal to 0.0, so the line above cannot tell them apart.
  EXPECT_FALSE(std::signbit(c.tz)) << "a zone at UTC is 0, not -0";
  EXPECT_EQ(name_of(c), "UTC");
  // Past 2038: the clock is 64-bit.
  fake_seconds = k2100Jan1;
  set_now(c);
  EXPECT_DOUBLE_EQ(c.mjd, cal_mjd(1, 1.0, 2100));
}

// want_tz counts hours west of UTC, the same sign as in a POSIX TZ text, and daylight saving
// lowers it by one: EST is 5, EDT is 4.
struct ZoneCase {
  const char* tz;
  std::int64_t when;
  double want_tz;
  const char* want_name;
  const char* why;
};
constexpr ZoneCase kZones[] = {
    {"EST5EDT", k2021Jul15, 4.0, "EDT", "US Eastern in summer: daylight saving"},
    {"EST5EDT", k2021Jan15, 5.0, "EST", "US Eastern in winter"},
    {"IST-5:30", k2021Jul15, -5.5, "IST", "India: half an hour kept, east is negative"},
    {"<+0545>-5:45", k2021Jan15, -5.75, "+05", "Nepal: 5:45 east, the name cut to 3 characters"},
    {"ACST-9:30ACDT,M10.1.0,M4.1.0/3", k2021Jan15, -10.5, "ACD", "South Australia in its summer"},
    {"ACST-9:30ACDT,M10.1.0,M4.1.0/3", k2021Jul15, -9.5, "ACS", "and in its winter"},
};

TEST_F(Clock, ZoneFromTheZoneRules) {
  for (const ZoneCase& z : kZones) {
    use_zone(z.tz);
    fake_seconds = z.when;
    Circumstances c;
    set_now(c);
    EXPECT_EQ(c.tz, z.want_tz) << z.why;
    EXPECT_EQ(name_of(c), z.want_name) << z.why;
    // The moment stays in UTC whatever the zone. For k2021Jan15, 1610712000 / 86400 = 18642.5 days
    // after 1970 Jan 1.
    EXPECT_DOUBLE_EQ(c.mjd, cal_mjd(1, 1.0, 1970) + static_cast<double>(z.when) / 86400.0) << z.why;
  }
}

TEST_F(Clock, NamedZone) {
  if (!std::filesystem::exists("/usr/share/zoneinfo/America/New_York")) {
    GTEST_SKIP() << "no zone database (tzdata) here";
  }
  use_zone("America/New_York");
  Circumstances c;
  fake_seconds = k2021Jul15;
  set_now(c);
  EXPECT_EQ(c.tz, 4.0);
  EXPECT_EQ(name_of(c), "EDT");
}

TEST_F(Clock, ZoneForTheOtherDaylightState) {
  use_zone("EST5EDT");
  fake_seconds = k2021Jan15;  // winter: summer time is found months ahead
  Circumstances c;
  set_zone_from_system(true, c);
  EXPECT_EQ(c.tz, 4.0);
  EXPECT_EQ(name_of(c), "EDT");
  set_zone_from_system(false, c);
  EXPECT_EQ(c.tz, 5.0);
  EXPECT_EQ(name_of(c), "EST");
  // A zone without daylight saving: its standard offset, an hour less.
  use_zone("IST-5:30");
  set_zone_from_system(true, c);
  EXPECT_EQ(c.tz, -6.5);
}

TEST_F(Clock, StepsOfOneSecondDoNotDrift) {
  Circumstances c;
  const double start_seconds = 36524.5 * 86400.0 + 12345.0;
  c.mjd = start_seconds / 86400.0;
  for (int i = 1; i <= 20000; ++i) {
    // Neither 1/3600 hour nor 1/86400 day is exact in binary, so plain addition would gather error
    // over 20000 steps. The exact comparison holds only if each step lands on a whole second.
    advance_time(c, 1.0 / 3600.0);
    ASSERT_EQ(c.mjd, (start_seconds + i) / 86400.0) << "step " << i;
  }
}

TEST_F(Clock, StepsRoundToTheSecond) {
  Circumstances c;
  c.mjd = 36524.5 + 0.3 / 86400.0;
  // 0.3 s plus one hour is 3600.3 s, which rounds to 3600; two hours back then gives -3600, 23h of
  // the day before.
  advance_time(c, 1.0);
  EXPECT_EQ(c.mjd, (36524.5 * 86400.0 + 3600.0) / 86400.0);
  advance_time(c, -2.0);
  EXPECT_EQ(c.mjd, (36524.5 * 86400.0 - 3600.0) / 86400.0);
}

TEST_F(Clock, RealTimeStepsFollowTheClockFromTheAnchor) {
  use_zone("UTC0");
  Circumstances c;
  fake_seconds = k2021Jan15;
  set_now(c);
  set_rtc_anchor(c);
  const double now = c.mjd;
  // Each value counts from the anchor, not from the previous step: adding to the last result would
  // give 3 s at the second pass instead of 2.
  for (int elapsed : {1, 2, 5, 65}) {
    fake_seconds = k2021Jan15 + elapsed;
    advance_time(c, RTC);
    EXPECT_EQ(c.mjd, (now * 86400.0 + elapsed) / 86400.0) << elapsed;
  }
  // The user types a moment in the past: steps replay from there at the
  // real pace.
  c.mjd = 36524.5;
  set_rtc_anchor(c);
  fake_seconds += 10;
  advance_time(c, RTC);
  EXPECT_EQ(c.mjd, (36524.5 * 86400.0 + 10.0) / 86400.0);
}

TEST_F(Clock, RealTimeAnchorStartsAtZero) {
  fake_seconds = 86400;  // a day after the initial anchor's time 0
  // The 5000.0 is overwritten: a real-time step takes anchor plus elapsed time, here 0 + 86400 /
  // 86400 = 1.
  Circumstances c;
  c.mjd = 5000.0;
  advance_time(c, RTC);
  EXPECT_EQ(c.mjd, 1.0);
}

}  // namespace
}  // namespace tarvo
