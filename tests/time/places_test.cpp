/*
 * Checks how a position text becomes a latitude and longitude in radians, how a place name is
 * looked up in a zone table, and how typed text is judged to be a name or a value. Most lookups
 * read a small table held in memory, so their results do not depend on the machine; one test uses
 * the system's table and is skipped when Sydney is not found there.
 */
#include "time/places.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "support/fixtures.h"
#include "time/units.h"

namespace tarvo {
namespace {

// Takes sizes only; callers negate the result, since a minus on zero degrees would be lost in a
// case such as 0 degrees 54 minutes south.
double degrees(double d, double m, double s = 0) { return (d + (m + s / 60.0) / 60.0) * RAD_PER_DEG; }

TEST(Iso6709, MinutesAndSecondsFormsConvertExactly) {
  struct Case {
    const char* text;
    double lat, lng;
  };
  // Latitude has two degree digits and longitude three, followed by minutes or by minutes and
  // seconds. In -0054 the sign must come from the character, as the degrees are 0. The limits 90
  // and 180 themselves are accepted.
  const Case kCases[] = {
      {"+4024-00341", degrees(40, 24), -degrees(3, 41)},
      {"+404251-0740023", degrees(40, 42, 51), -degrees(74, 0, 23)},
      {"-3352+15113", -degrees(33, 52), degrees(151, 13)},
      {"-0054+16000", -degrees(0, 54), degrees(160, 0)},
      {"+0000+00000", 0.0, 0.0},
      {"+9000-18000", degrees(90, 0), -degrees(180, 0)},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.text);
    // 99 is no expected result, so an output left unwritten shows up even in the case of zero
    // latitude and longitude.
    double lat = 99, lng = 99;
    ASSERT_TRUE(parse_iso6709(k.text, lat, lng));
    EXPECT_EQ(lat, k.lat);
    EXPECT_EQ(lng, k.lng);
  }
}

TEST(Iso6709, MalformedPositionsAreRefused) {
  // Besides missing signs, wrong digit counts and stray characters, this covers values out of
  // range: 60 minutes, 90 degrees 1 minute, 180 degrees 1 minute, and 451 degrees 39 minutes.
  for (const char* text : {"", "4024-00341", "+4024", "+4024-0034", "+402-00341", "+4060-00341",
                           "+4024-00341x", "+40a4-00341", "+4024-003410", "+9001-00000", "+4024-18001",
                           "+4024-45139"}) {
    SCOPED_TRACE(text);
    // A refused text must leave the caller's latitude as it was.
    double lat = 7, lng = 7;
    EXPECT_FALSE(parse_iso6709(text, lat, lng));
    EXPECT_EQ(lat, 7);
  }
}

// Columns are separated by tabs: code, position, zone, remark. Row order matters, as two zones end
// in Madrid and the first must win for the bare city name.
constexpr char kTable[] =
    "# a comment row\n"
    "ES\t+4024-00341\tEurope/Madrid\tSpain (mainland)\n"
    "US\t+404251-0740023\tAmerica/New_York\tEastern (most areas)\n"
    "AR\t-3436-05827\tAmerica/Argentina/Buenos_Aires\tBuenos Aires (BA, CF)\n"
    "XX\tbroken\tAmerica/Broken\n"
    "ZZ\t+1000+01000\tAntarctica/Madrid\tsecond of the name\n";

TEST(FindPlace, CityOrZoneCaseInsensitiveBlanksForUnderscoresFirstMatchWins) {
  struct Case {
    const char* name;
    const char* zone;  // nullptr: no match
  };
  // The whole city or the whole zone has to match, so York and Europe find nothing, while the full
  // zone name reaches the second Madrid.
  const Case kCases[] = {
      {"Madrid", "Europe/Madrid"},
      {"madrid", "Europe/Madrid"},
      {"  MADRID ", "Europe/Madrid"},
      {"new york", "America/New_York"},
      {"New_York", "America/New_York"},
      {"America/New_York", "America/New_York"},
      {"america/new york", "America/New_York"},
      {"buenos aires", "America/Argentina/Buenos_Aires"},
      {"Antarctica/Madrid", "Antarctica/Madrid"},
      {"Broken", nullptr},  // a row without a position is skipped
      {"York", nullptr},
      {"Europe", nullptr},
      {"", nullptr},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    // A lookup consumes the stream, so each one gets a fresh table.
    std::istringstream table(kTable);
    const auto place = find_place_in(table, k.name);
    ASSERT_EQ(place.has_value(), k.zone != nullptr);
    if (place) {
      EXPECT_EQ(place->zone, k.zone);
    }
  }
  std::istringstream table(kTable);
  const auto madrid = find_place_in(table, "Madrid");
  ASSERT_TRUE(madrid);
  EXPECT_EQ(madrid->lat, degrees(40, 24));
  EXPECT_EQ(madrid->lng, -degrees(3, 41)) << "east positive";
}

TEST(FindPlace, TheSystemTableIsReadAtRunTime) {
  const auto sydney = find_place("sydney");
  if (!sydney) GTEST_SKIP() << "no zone1970.tab on this system";
  EXPECT_EQ(sydney->zone, "Australia/Sydney");
  EXPECT_EQ(sydney->lat, -degrees(33, 52));
  EXPECT_EQ(sydney->lng, degrees(151, 13));
  EXPECT_FALSE(find_place("Atlantis"));
}

TEST(PlaceName, WordsAreNamesValuesAndDirectionsAreNot) {
  struct Case {
    const char* text;
    bool name;
  };
  // Starting with a letter is not enough: "deg 40:30" holds a value, and "north" is a direction
  // although "new york" starts with the same letter.
  const Case kCases[] = {
      {"Madrid", true},       {"new york", true},   {"America/New_York", true},
      {"St. John's", true},   {"Port-au-Prince", true}, {"40:30", false},
      {"40d30m", false},      {"TUDE=40", false},   {"deg 40:30", false},
      {"north", false},       {"N", false},         {"West", false},
      {"", false},            {"  ", false},        {"-Madrid", false},
  };
  for (const Case& k : kCases) EXPECT_EQ(looks_like_place_name(k.text), k.name) << k.text;
}

}  // namespace
}  // namespace tarvo
