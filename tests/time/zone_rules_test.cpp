/*
 * Checks which offset and name a time zone has at a given moment, when a set of circumstances
 * follows its zone or keeps a fixed one, and which names count as zones. Offsets are hours behind
 * UTC, so New York in winter is 5 and Madrid is -1. Several tests change TZ, which belongs to the
 * whole process, so the fixture puts it back after each test. Each test skips itself when the zone
 * it asks for first is not installed.
 */
#include "time/zone_rules.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "support/fixtures.h"
#include "support/temp_files.h"
#include "time/calendar.h"
#include "time/clock.h"

namespace tarvo {
namespace {

// TZ as each test sets it, the runner's own restored afterwards.
class ZoneRulesTest : public ComputingTest {
 protected:
  void TearDown() override {
    // Ends the scope that restores TZ; tzset has to come after it, because the C library keeps the
    // zone it last read from the variable.
    tz_.reset();
    tzset();
    ComputingTest::TearDown();
  }
  std::optional<ScopedEnvironment> tz_{std::in_place, "TZ", std::getenv("TZ")};
};

double utc(int month, double day, int year, double hours) { return cal_mjd(month, day, year) + hours / 24.0; }

std::string name_of(const std::array<char, 4>& name) { return name.data(); }

TEST_F(ZoneRulesTest, ANamedZoneGivesItsOffsetAndNameAtTheMoment) {
  if (!zone_exists("Australia/Sydney")) GTEST_SKIP() << "no tz database";
  struct Case {
    const char* zone;
    double mjd;
    double tz;
    const char* name;
  };
  // July and January are swapped between the hemispheres: Sydney is at -11 in January, Madrid at
  // -2 in July. Names are cut to the three letters that fit before the terminating zero, so AEST
  // reads AES.
  const Case kCases[] = {
      {"Australia/Sydney", utc(7, 15, 2050, 20), -10, "AES"},
      {"Australia/Sydney", utc(1, 15, 2050, 20), -11, "AED"},
      {"Europe/Madrid", utc(7, 1, 2020, 12), -2, "CES"},
      {"Europe/Madrid", utc(12, 1, 2020, 12), -1, "CET"},
      {"America/New_York", utc(1, 1, 2000, 12), 5, "EST"},
      {"Asia/Kolkata", utc(1, 1, 2000, 12), -5.5, "IST"},
      {"UTC", utc(1, 1, 2000, 12), 0, "UTC"},
  };
  setenv("TZ", "UTC", 1);
  for (const Case& k : kCases) {
    SCOPED_TRACE(std::string(k.zone) + " " + k.name);
    const auto state = zone_at(k.zone, k.mjd);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->tz, k.tz);
    EXPECT_EQ(name_of(state->name), k.name);
    EXPECT_STREQ(std::getenv("TZ"), "UTC") << "the user's TZ comes back";
  }
  unsetenv("TZ");
  ASSERT_TRUE(zone_at("Europe/Madrid", utc(7, 1, 2020, 12)));
  EXPECT_EQ(std::getenv("TZ"), nullptr) << "an unset TZ stays unset";
}

TEST_F(ZoneRulesTest, OnlyAFollowedZoneMovesWithTheMoment) {
  if (!zone_exists("Australia/Sydney")) GTEST_SKIP() << "no tz database";
  Circumstances c;
  c.mjd = utc(7, 15, 2050, 20);
  c.tz = 3;
  zone_update(c);
  EXPECT_EQ(c.tz, 3) << "a fixed zone stays";

  zone_follow_named("Australia/Sydney");
  zone_update(c);
  EXPECT_EQ(c.tz, -10);
  c.mjd = utc(1, 15, 2051, 20);
  zone_update(c);
  EXPECT_EQ(c.tz, -11);
  EXPECT_EQ(name_of(c.tzname), "AED");

  zone_fix();
  // A followed Sydney would go back to -10 for this July moment, so -11 shows that the last offset
  // was kept.
  c.mjd = utc(7, 15, 2050, 20);
  zone_update(c);
  EXPECT_EQ(c.tz, -11) << "fixed again";
}

TEST_F(ZoneRulesTest, NowFollowsTheSystemZoneAndStepsCrossItsChanges) {
  if (!zone_exists("America/New_York")) GTEST_SKIP() << "no tz database";
  setenv("TZ", "America/New_York", 1);
  Circumstances c;
  set_now(c);
  EXPECT_EQ(zone_source(), ZoneSource::SYSTEM);
  // 2021 March 14, 2:00 EST became 3:00 EDT (7:00 UTC).
  c.mjd = utc(3, 14, 2021, 6.5);
  zone_update(c);
  EXPECT_EQ(c.tz, 5);
  // From 1:30 EST this reaches 7:30 UTC, half an hour past the change, so the offset drops to 4.
  advance_time(c, 1.0);
  EXPECT_EQ(c.tz, 4);
  EXPECT_EQ(name_of(c.tzname), "EDT");
}

TEST_F(ZoneRulesTest, KeepingTheLocalTimeMovesTheMomentWithTheOffset) {
  if (!zone_exists("America/New_York")) GTEST_SKIP() << "no tz database";
  zone_follow_named("America/New_York");
  Circumstances c;
  // 10:00 local typed over a January moment (EST, 5 behind) for a July
  // date: the moment computed with 5 hours is 15:00 UTC, which is 11:00 EDT.
  c.tz = 5;
  c.mjd = utc(7, 1, 2021, 15);
  zone_update_keeping_local(c);
  EXPECT_EQ(c.tz, 4);
  EXPECT_NEAR((c.mjd - utc(7, 1, 2021, 14)) * 86400.0, 0.0, 1e-3) << "10:00 EDT";
}

TEST_F(ZoneRulesTest, ZoneNamesMustBeInTheDatabase) {
  if (!zone_exists("Europe/Madrid")) GTEST_SKIP() << "no tz database";
  EXPECT_FALSE(zone_exists("Europe/Atlantis"));
  // Where the database directory is called zoneinfo, this path leads back to a real zone file, so
  // the file's existence alone must not make the name valid.
  EXPECT_FALSE(zone_exists("../zoneinfo/Europe/Madrid"));
  EXPECT_FALSE(zone_exists("/etc/passwd"));
  EXPECT_FALSE(zone_exists(""));
  EXPECT_FALSE(zone_exists("Europe")) << "a directory is no zone";
  // The database's tables are files beside the zones, but no zones: the C
  // library would take them for UTC under a made-up name.
  if (access((zoneinfo_dir() + "/zone1970.tab").c_str(), R_OK) == 0) {
    EXPECT_FALSE(zone_exists("zone1970.tab"));
  }
  // The leading colon is a form POSIX allows in TZ; it is not part of the zone's name and has to
  // be dropped.
  setenv("TZ", ":Europe/Madrid", 1);
  EXPECT_EQ(system_zone_name(), "Europe/Madrid");
  setenv("TZ", "EST5EDT", 1);
  EXPECT_EQ(system_zone_name(), "EST5EDT");
}

}  // namespace
}  // namespace tarvo
