// The help page, the long options, the hemisphere letters and place names
// at Lat and Long, and the highlight of field selection.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "driver/field_edit.h"
#include "driver/field_select.h"
#include "driver/field_settings.h"
#include "driver/field_table.h"
#include "driver/help.h"
#include "driver_fixture.h"
#include "term/console.h"
#include "term/console_memory.h"
#include "time/calendar.h"
#include "time/places.h"
#include "time/zone_rules.h"

namespace tarvo {
namespace {

// Checks the help texts, the option parser, the site settings and the field selection by calling
// them in process. Where a test types, it queues the keys first, lets the call under test read
// them, and then looks at the screen kept for each key read, numbered from 0. Where it hands over
// the text itself, no key is needed. The site tests set and read the one shared set of
// circumstances, so within a test each change starts from what the last one left.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(HelpText, FitsTheScreenAndCoversEveryLabelKeyAndSetting) {
  for (const std::string& text : {help_text(), usage_text()}) {
    // The size counts bytes, so a character outside ASCII would take more than one of the 80.
    for (const std::string& line : lines_of(text)) EXPECT_LE(line.size(), 80u) << line;
  }
  const std::string help = help_text();
  for (const char* part : {"LT", "UTC", "JulianDate", "Watch", "Listing", "Search", "Plot", "Menu",
                           "LST", "Dawn", "Dusk", "NiteLn", "Pause", "NStep", "StpSz", "Lat",
                           "Long", "Elev", "Temp", "AtmPr", "TZ", "Epoch", "Planet Data",
                           "Rise/Set Info", "Separations", "Jupiter", "Saturn", "F1", "^W", "^L",
                           "^V", "^D", "!", "S M e v m J s u n p x y", "c d o z w L", "TARVOCFG",
                           "tarvo.cfg", "PROPTS", "MENU", "OBJX", "SITE", "ZONE"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
  for (const char* part : {"-c", "-d", "-i", "-s", "--help", "--version", "TZ", "TARVOCFG",
                           "TARVODB", "XDG_CONFIG_HOME", "HOME", "TARVOCFG_READONLY", "TZDIR",
                           "TARVO_VIDEO", "TARVO_SNAPSHOTS"}) {
    EXPECT_NE(usage_text().find(part), std::string::npos) << part;
  }
}

TEST(LongOptions, HelpAndVersionAreOptionsTheRestStayBad) {
  struct Case {
    std::vector<const char*> args;
    int result;
    bool help, version;
    // The index in args of the first argument left over as a setting: with -s and --version read,
    // LAT=1 is at 3. It equals the argument count when the options use up the whole line.
    int first_spec;
  };
  const Case kCases[] = {
      {{"tarvo", "--help"}, 0, true, false, 2},
      {{"tarvo", "-h"}, 0, true, false, 2},
      {{"tarvo", "-sh", "LAT=1"}, 0, true, false, 2},
      {{"tarvo", "-s", "--version", "LAT=1"}, 0, false, true, 3},
      {{"tarvo", "LAT=1", "--help"}, 0, false, false, 1},  // after the options: a setting
      {{"tarvo", "--helpme"}, -1, false, false, 0},
      {{"tarvo", "--"}, -1, false, false, 0},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.args[1]);
    StartOptions o;
    std::string error;
    ASSERT_EQ(parse_options(static_cast<int>(k.args.size()), k.args.data(), o, error), k.result);
    // A refused command line is judged by its result and message alone; the other columns of its
    // case are not compared.
    if (k.result != 0) {
      EXPECT_EQ(error, "Bad - option");
      continue;
    }
    EXPECT_EQ(o.show_help, k.help);
    EXPECT_EQ(o.show_version, k.version);
    EXPECT_EQ(o.first_spec, k.first_spec);
  }
}

class SiteEntry : public DriverTest {
 protected:
  int change(FieldId field, std::string_view text) { return change_field(text, field); }
  // A reference to the live circumstances, not a copy: writing it sets the values a change starts
  // from, and reading it gives the outcome.
  Circumstances& c = circumstances();
};

TEST_F(SiteEntry, HemisphereLettersSetTheSign) {
  struct Case {
    FieldId field;
    double before;  // degrees as shown (+ north, + west)
    const char* typed;
    double shown;
  };
  // Tracing ":15N" from -10.5, shown as -10:30: the degrees stay 10, the minutes become 15, and N
  // makes the sign plus, giving 10.25. At Long, N is not one of the two letters that set a sign,
  // so "3:42N" is plain 3:42, or 3.7.
  const Case kCases[] = {
      {FIELD_LAT, 10, "40:25N", 40 + 25 / 60.0},
      {FIELD_LAT, 10, "33:52S", -(33 + 52 / 60.0)},
      {FIELD_LAT, -10.5, ":15N", 10.25},  // parts not typed keep their values
      {FIELD_LAT, 10, "-5N", 5},           // the letter wins
      {FIELD_LAT, 10, "40:25 S ", -(40 + 25 / 60.0)},
      {FIELD_LAT, 10, "40d30m", 40.5},     // other letters still separate
      {FIELD_LAT, 10, "40:30E", 40.5},     // not a latitude's letter: a separator
      {FIELD_LONG, 10, "3:42W", 3.7},
      {FIELD_LONG, 10, "3:42E", -3.7},
      {FIELD_LONG, -10, "118:15W", 118.25},
      {FIELD_LONG, 10, "3:42N", 3.7},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.typed);
    // Longitude is stored in radians with east positive but shown with west positive, so it is
    // negated going in here and again coming out below; latitude keeps its sign. "3:42E" must
    // therefore leave c.lng at +3.7 degrees, shown as -3.7.
    if (k.field == FIELD_LAT)
      c.lat = k.before * RAD_PER_DEG;
    else
      c.lng = -k.before * RAD_PER_DEG;
    EXPECT_EQ(change(k.field, k.typed), 1);
    const double shown = k.field == FIELD_LAT ? c.lat * DEG_PER_RAD : -c.lng * DEG_PER_RAD;
    EXPECT_NEAR(shown, k.shown, 1e-9);
  }
}

TEST_F(SiteEntry, APlaceNameSetsSiteAndZoneAndKeepsTheElevation) {
  if (!find_place("Madrid")) GTEST_SKIP() << "no zone1970.tab on this system";
  // An odd height that no place would bring with it, so that an overwritten elevation shows up in
  // the exact comparison below.
  c.elev = 0.0001;
  // Noon UT in July, when Madrid keeps summer time two hours ahead of UT. tz counts the hours
  // behind UT, hence the -2 expected below.
  c.mjd = cal_mjd(7, 1, 2020) + 0.5;
  EXPECT_EQ(change(FIELD_LONG, "madrid"), 1);
  EXPECT_NEAR(c.lat * DEG_PER_RAD, 40.4, 1e-9);
  EXPECT_NEAR(c.lng * DEG_PER_RAD, -(3 + 41 / 60.0), 1e-9);
  EXPECT_EQ(c.elev, 0.0001);
  EXPECT_EQ(c.tz, -2);
  EXPECT_EQ(zone_source(), ZoneSource::NAMED);
  EXPECT_EQ(memory_row(1).substr(0, 14), "Europe/Madrid ") << "given text: the message alone";

  // Typed, the message waits for a key; an unknown name changes nothing.
  const Circumstances before = c;
  // The eight letters are keys 0 to 7, RETURN is key 8, and the space that dismisses the message
  // is key 9, so the screen at key 9 is the one showing the message.
  memory_push_keys("atlantis\r ");
  FieldId lat_field = FIELD_LAT;
  // Without a given text the field prompts and reads its answer from the queued keys; 0 reports
  // that nothing changed.
  EXPECT_EQ(change_field(std::nullopt, lat_field), 0);
  EXPECT_EQ(memory_keys_left(), 0) << "the key after the message was read";
  EXPECT_EQ(memory_screen_at_key(9).rows[0].substr(0, 24), "Unknown place: atlantis ");
  EXPECT_EQ(c.lat, before.lat);
  EXPECT_EQ(c.lng, before.lng);
  EXPECT_EQ(c.tz, before.tz);

  // Typing the zone fixes it.
  FieldId tz_field = FIELD_TZ;
  EXPECT_EQ(change_field("-1", tz_field), 1);
  EXPECT_EQ(zone_source(), ZoneSource::FIXED);
}

TEST_F(SiteEntry, SiteAndZoneSettings) {
  if (!find_place("Sydney")) GTEST_SKIP() << "no zone1970.tab on this system";
  // July 2050 lies beyond January 2038, where 32-bit times end. It is winter in Sydney, 10 hours
  // ahead of UT, and summer time in New York, 4 hours behind, hence -10 and 4.
  c.mjd = cal_mjd(7, 15, 2050) + 0.5;
  EXPECT_EQ(apply_field_spec("SITE=sydney"), 0);
  EXPECT_NEAR(c.lat * DEG_PER_RAD, -(33 + 52 / 60.0), 1e-9);
  EXPECT_EQ(c.tz, -10);
  EXPECT_EQ(apply_field_spec("ZONE=America/New_York"), 0);
  EXPECT_EQ(c.tz, 4);
  EXPECT_EQ(zone_followed_name(), "America/New_York");
  EXPECT_EQ(apply_field_spec("ZONE=Nowhere/Land"), 0) << "understood, and nothing changes";
  EXPECT_EQ(zone_followed_name(), "America/New_York");
  EXPECT_EQ(apply_field_spec("SITE=Atlantis"), 0);
  EXPECT_NEAR(c.lat * DEG_PER_RAD, -(33 + 52 / 60.0), 1e-9);
  // The result is the keyword's own spelling, not the text typed: LATITUDE begins with LAT and
  // counts as it, while the lower-case form matches nothing and gives an empty string.
  EXPECT_EQ(spec_keyword("SITE=x"), "SITE");
  EXPECT_EQ(spec_keyword("LATITUDE=40"), "LAT");
  EXPECT_EQ(spec_keyword("latitude=40"), "");
}

class Highlight : public DriverTest {};

TEST_F(Highlight, FollowsTheCursorOverTheFieldsWidthAndGoesOnReturn) {
  redraw(Redraw::FULL);
  // NStep's "%8d", then k to TZ, then c to the Menu label, then RETURN.
  memory_push_keys("kc\r");
  EXPECT_EQ(select_field(FIELD_NSTEP, current_menu() | FIELD_CHANGE, "prompt", "help"), FIELD_MENU);
  struct Expect {
    int key;
    int row, col, width;
  };
  // Each screen is the one up when its key was read, before the key acted: key 0 (k) still finds
  // the cursor on NStep, key 1 (c) on TZ, and key 2 (RETURN) on the Menu label.
  const Expect kExpect[] = {{0, 9, 33, 8}, {1, 8, 49, 9}, {2, 10, 1, 4}};
  for (const Expect& e : kExpect) {
    const MemoryScreen& s = memory_screen_at_key(e.key);
    EXPECT_EQ(s.highlight_row, e.row) << e.key;
    EXPECT_EQ(s.highlight_col, e.col) << e.key;
    EXPECT_EQ(s.highlight_width, e.width) << e.key;
  }
  // This asks about the screen as it is now, after the selection returned, at the first cell of
  // the Menu label highlighted at key 2.
  EXPECT_FALSE(memory_reversed(10, 1)) << "no highlight once a field is chosen";
}

TEST_F(Highlight, ABlankFieldShowsAllItsRoomUpToTheNextField) {
  redraw(Redraw::FULL);  // the zone name is empty: three blanks before the local time
  memory_push_keys("q");
  select_field(FIELD_ZONE_NAME, current_menu() | FIELD_CHANGE, "prompt", "help");
  const MemoryScreen& s = memory_screen_at_key(0);
  EXPECT_EQ(s.highlight_row, 3);
  EXPECT_EQ(s.highlight_col, 1);
  // The local time starts in column 5, so the room runs over columns 1 to 4.
  EXPECT_EQ(s.highlight_width, 4);
}

TEST_F(Highlight, F1ShowsTheHelpPagesAndComesBack) {
  memory_push_key(KEY_F1);
  // The two q's have different readers: the first, key 1, leaves the help pager; the second, key
  // 2, reaches the selection again and ends it with 0, no field chosen.
  memory_push_keys("q");
  memory_push_keys("q");
  EXPECT_EQ(select_field(FIELD_NSTEP, current_menu() | FIELD_CHANGE, "prompt", "help"), 0);
  const MemoryScreen& page = memory_screen_at_key(1);
  EXPECT_EQ(page.rows[0].substr(0, 10), "tarvo help");
  // rows counts from 0, so rows[23] is the 24th and last line of the screen, while memory_row
  // counts from 1.
  EXPECT_EQ(page.rows[23].substr(0, 42), "[Hit any key to continue or q to quit...] ");
  EXPECT_EQ(page.highlight_width, 0) << "the pager shows no highlight";
  EXPECT_EQ(memory_screen_at_key(2).rows[0].substr(0, 6), "prompt") << "the prompt again";
}

}  // namespace
}  // namespace tarvo
