/*
 * Types text into the main screen's fields through change_field and checks what the program's
 * state holds afterwards. Ready text goes in through change(), whereas std::nullopt makes
 * change_field ask the user and read the keys queued with memory_push_keys, so those must be
 * queued before the call. Results are read straight from circumstances(), run_control() and the
 * display switches, or as text from the in-memory screen. All of that state is program-wide, so
 * the tests lean on the driver fixture to start from its initial values.
 */
#include "driver/field_edit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "driver_fixture.h"
#include "driver/hooks.h"
#include "driver/main_screen.h"
#include "driver/run.h"
#include "menus/data_menus.h"
#include "objects/database.h"
#include "objects/objects.h"
#include "term/print.h"
#include "term/console_memory.h"
#include "astro/angles.h"
#include "time/calendar.h"
#include "time/clock.h"
#include "vga/vga.h"

namespace tarvo {
namespace {

// One second in days, the unit of mjd. Moments are compared to a hundredth of it because sums of
// day fractions are not exact.
constexpr double kSecond = 1.0 / 86400.0;

class ChangeField : public DriverTest {
 protected:
  int change(FieldId field, std::string_view text) { return change_field(text, field); }
  // A reference to the program's own state, not a copy: assigning through it sets what
  // change_field will see.
  Circumstances& c = circumstances();
};

// 1990 July 4 at a UTC moment, by cal_mjd's definition of the day count.
double utc(int month, double day, int year, double hours) { return cal_mjd(month, day, year) + hours / 24.0; }

// Parts left out keep their old values. From 10:20:30, "12" gives 12:20:30, ":30" gives 10:30:30
// and "::" changes nothing.
TEST_F(ChangeField, UtcTimeKeepsTheComponentsNotTyped) {
  struct Case {
    const char* typed;
    double hours;
  };
  constexpr Case kCases[] = {
      {"12", 12 + 20 / 60.0 + 30 / 3600.0},
      {":30", 10 + 30 / 60.0 + 30 / 3600.0},
      {"::", 10 + 20 / 60.0 + 30 / 3600.0},
      {"1:2:3", 1 + 2 / 60.0 + 3 / 3600.0},
  };
  for (const Case& k : kCases) {
    // Set again for every case, or the parts kept would be those of the case before.
    c.mjd = utc(7, 4, 1990, 10 + 20 / 60.0 + 30 / 3600.0);
    EXPECT_EQ(change(field_id(4, 5), k.typed), 1);
    EXPECT_NEAR(c.mjd, utc(7, 4, 1990, k.hours), kSecond / 100) << k.typed;
  }
}

// A whole day moves the date under the local clock: 03:00 local is 08:00 UTC before and after. A
// fraction replaces the time as well, so day 4.5 is noon local, 17:00 UTC.
TEST_F(ChangeField, LocalDateKeepsTheLocalTimeUnlessTheDayHasAFraction) {
  c.tz = 5;                                  // local = UTC - 5 h
  c.mjd = utc(1, 10, 1990, 3 + 5);           // 03:00 local on January 10
  change(field_id(3, 14), "7/4/1990");
  EXPECT_NEAR(c.mjd, utc(7, 4, 1990, 3 + 5), kSecond / 100);
  change(field_id(3, 14), "7/4.5/1990");     // noon local
  EXPECT_NEAR(c.mjd, utc(7, 4, 1990, 12 + 5), kSecond / 100);
}

// The step is held in hours: "2d" is 48 and "1:30" is 1.5. A "d" without a number leaves the step
// at 3, and "0:10" typed over RTC gives a plain ten minutes with nothing of the RTC value left in
// it.
TEST_F(ChangeField, StepSizeForms) {
  RunControl& run = run_control();
  struct Case {
    double before;
    const char* typed;
    double after;
  };
  const Case kCases[] = {
      {0, "2d", 48}, {0, "1:30", 1.5}, {0, "r", RTC}, {3, "d", 3}, {RTC, "0:10", 10 / 60.0},
  };
  for (const Case& k : kCases) {
    run.step_size = k.before;
    EXPECT_EQ(change(field_id(10, 32), k.typed), 0);
    EXPECT_DOUBLE_EQ(run.step_size, k.after) << k.typed;
  }
}

// The minus sign covers the minutes too: -33:52 is -(33 + 52/60) degrees. Longitude is typed
// positive west but stored in radians positive east, hence the change of sign for 118:15.
TEST_F(ChangeField, SiteAnglesAreDegreesWithLongitudePositiveWest) {
  change(field_id(3, 48), "-33:52");
  EXPECT_DOUBLE_EQ(c.lat, -(33 + 52 / 60.0) * PI / 180);
  change(field_id(4, 48), "118:15");
  EXPECT_DOUBLE_EQ(c.lng, -118.25 * PI / 180);
}

// Typed values are converted before they are stored: 50 degrees Fahrenheit becomes (50 - 32) * 5 /
// 9 = 10 Celsius, 29.92 inches become about 1013.09 millibars, and 20930000 feet are one Earth
// radius.
TEST_F(ChangeField, WeatherAndHeightInTheScreensUnits) {
  change(field_id(6, 50), "50");
  EXPECT_DOUBLE_EQ(c.temp, 10.0);
  change(field_id(7, 50), "29.92");
  EXPECT_DOUBLE_EQ(c.pressure, 29.92 * 33.86);
  change(field_id(5, 50), "20930000");
  EXPECT_DOUBLE_EQ(c.elev, 1.0);
  change(field_id(9, 50), "e");
  EXPECT_EQ(c.epoch, EOD);
  change(field_id(9, 50), "2000");
  EXPECT_DOUBLE_EQ(c.epoch, year_mjd(2000.0));
}

TEST_F(ChangeField, GarbageLeavesEveryFieldUnchanged) {
  c.mjd = utc(7, 4, 1990, 10);
  c.temp = 12;
  c.elev = 0.5;
  run_control().nstep = 7;
  // A copy, unlike c itself, so it keeps the values from before the edits.
  const Circumstances before = c;
  struct Case {
    FieldId field;
    const char* typed;
  };
  constexpr Case kCases[] = {
      {field_id(6, 50), "warm"}, {field_id(5, 50), "high"},     {field_id(5, 10), "xyz"},
      {field_id(4, 14), "abc"},  {field_id(4, 5), "late"},     {field_id(3, 14), "x/y/z"},
      {field_id(3, 48), "north"}, {field_id(10, 32), "fast"},   {field_id(8, 49), "EST"},
      {field_id(7, 50), ""},     {field_id(9, 33), "many"},     {field_id(9, 50), "soon"},
  };
  for (const Case& k : kCases) {
    change(k.field, k.typed);
    EXPECT_EQ(c.mjd, before.mjd) << k.typed;
    EXPECT_EQ(c.temp, before.temp) << k.typed;
    EXPECT_EQ(c.elev, before.elev) << k.typed;
    EXPECT_EQ(c.pressure, before.pressure) << k.typed;
    EXPECT_EQ(c.epoch, before.epoch) << k.typed;
  }
  // These are checked once after the loop, which is enough: a change made by any case would still
  // show here.
  EXPECT_EQ(run_control().nstep, 7);
  EXPECT_EQ(c.lat, before.lat);
  EXPECT_EQ(c.tz, before.tz);
  // Zero is the step of the initial state; the test sets none itself.
  EXPECT_EQ(run_control().step_size, 0.0);
}

// Without text the field prompts on row 1 and takes the answer from the queued keys. A q there
// leaves the count at 4, and the prompt can still be read from the screen after the call.
TEST_F(ChangeField, PromptsOnTheMessageLineAndQCancels) {
  run_control().nstep = 4;
  memory_push_keys("q");
  FieldId nstep = field_id(9, 33);
  EXPECT_EQ(change_field(std::nullopt, nstep), 0);
  EXPECT_EQ(memory_text_at(1, 1, 24), "number of steps to run: ");
  EXPECT_EQ(run_control().nstep, 4);

  memory_push_keys("12\r");
  change_field(std::nullopt, nstep);
  EXPECT_EQ(run_control().nstep, 12);
  // The accepted value is drawn at once, right-aligned in the field's eight columns.
  EXPECT_EQ(memory_text_at(9, 33, 8), "      12");
}

// 40d30m reads as 40:30, that is 40.5 degrees. January 32 becomes February 1, but a year 0 is
// refused, so the last check expects the same moment as the one before.
TEST_F(ChangeField, AnyNonLetterSeparatesAndDatesRollOver) {
  change(field_id(3, 48), "40d30m");  // letters behind a digit separate
  EXPECT_DOUBLE_EQ(c.lat, 40.5 * PI / 180);
  c.mjd = utc(6, 15, 1990, 0);
  change(field_id(4, 14), "1/32/1990");  // the day count runs on into February
  EXPECT_NEAR(c.mjd, utc(2, 1, 1990, 0), kSecond / 100);
  change(field_id(4, 14), "1/1/0");  // there is no year 0
  EXPECT_NEAR(c.mjd, utc(2, 1, 1990, 0), kSecond / 100);
}

// The fourth letter of a longer name is dropped. The one-letter name typed over CES must end after
// the Z, with no letters of the old name behind it.
TEST_F(ChangeField, ZoneNameKeepsThreeCharacters) {
  change(field_id(3, 1), "CEST");
  EXPECT_STREQ(c.tzname.data(), "CES");
  change(field_id(3, 1), "Z");
  EXPECT_STREQ(c.tzname.data(), "Z");
}

TEST_F(ChangeField, WatchOpensTheViewsWithTheStepAndLeavesTheMomentAdvancedAndAnchored) {
  install_hooks();  // the views ask for the main screen's redraw through them
  vga_reset_for_tests();
  // A clock that stands still makes the real-time step at the end add nothing, so any movement
  // there would mean that the views left a wrong anchor.
  clock_set_time_source_for_tests([] { return std::int64_t{1000000000}; });
  c.mjd = utc(7, 4, 1990, 0);
  const double start = c.mjd;
  run_control().step_size = 2.0;
  // Sky dome, one step of StpSz, then q leaves the view (the keys run out)
  // and q the menu.
  memory_push_keys("\r\r");
  FieldId watch = FIELD_WATCH;
  EXPECT_EQ(change_field(std::nullopt, watch), 0);
  // Looks at the screen as it stood when the first key was read, since the menu line is gone once
  // the main screen is drawn again.
  EXPECT_EQ(memory_screen_at_key(0).rows[0].substr(0, 17), "Select: Sky dome,");
  EXPECT_NEAR(c.mjd, start + 2.0 / 24, kSecond / 100);
  EXPECT_FALSE(vga_graphics_on());
  EXPECT_EQ(memory_text_at(6, 1, 5), "Watch") << "the main screen drawn again";

  // Real-time stepping starts from the moment the views left.
  advance_time(c, RTC);
  EXPECT_NEAR(c.mjd, start + 2.0 / 24, kSecond / 100);
  vga_reset_for_tests();
}

}  // namespace
}  // namespace tarvo

namespace tarvo {
namespace {

// Column 1 of object X's row opens the object menu; the row and its bit in
// the display mask follow the object's on flag afterwards.
TEST_F(ChangeField, TheObjectRowsOpenTheObjectMenu) {
  set_menu(Menu::PLANET_DATA);
  // Loading the record gives X its data but leaves it off, which is why the menu offers to turn it
  // on.
  object_from_record(OBJ_X, "Vega,f,18:36:56,38:47:1,0.03,2000");
  FieldId x_row = field_id(23, 1);
  memory_push_keys("h\r");  // from Fixed left round to the sixth choice, Off: X goes on
  EXPECT_EQ(change_field(std::nullopt, x_row), 0);
  EXPECT_TRUE(object_is_on(OBJ_X));
  // Compares the whole mask, so turning X on must not bring in another body's row.
  EXPECT_EQ(display_switches().body_mask, 1 << OBJ_X);
  EXPECT_NE(memory_text_at(23, 4, 70), std::string(70, ' ')) << "the row is shown";

  memory_push_keys("h\r");  // the sixth choice now reads On: X goes off
  change_field(std::nullopt, x_row);
  EXPECT_FALSE(object_is_on(OBJ_X));
  EXPECT_EQ(display_switches().body_mask, 0);
  EXPECT_EQ(memory_text_at(23, 4, 70), std::string(70, ' '));
  EXPECT_EQ(memory_keys_left(), 0);
}

// Text that parses as a number but cannot be stored is refused with a message, unlike plain
// garbage, which is ignored silently.
TEST_F(ChangeField, NonFiniteHexAndOverlargeNumbersAreRefusedAndTheFieldKeepsItsValue) {
  RunControl& run = run_control();
  c.temp = 10;
  c.elev = 1.0 / FEET_PER_EARTH_RADIUS;
  c.pressure = 1000;
  c.epoch = 0;
  c.mjd = 100;
  run.nstep = 3;
  run.pause_secs = 4;
  run.step_size = 2;
  const Circumstances before = c;
  struct Case {
    FieldId field;
    const char* typed;
  };
  // Besides infinities, NaN and hexadecimal there are values that overflow late: 1e307 is a finite
  // double, but as days it is multiplied by 24, and 2.4e308 is beyond the largest double.
  // -2147483649 is one below the smallest 32-bit int.
  constexpr Case kCases[] = {
      {FIELD_TEMP, "inf"},         {FIELD_TEMP, "nan"},        {FIELD_TEMP, "-INFINITY"},
      {FIELD_ELEV, "0x1p10"},      {FIELD_ATMPR, "inf"},       {FIELD_ATMPR, "0x1p99"},
      {FIELD_ATMPR, "1e400"},      {FIELD_EPOCH, "nan"},       {FIELD_EPOCH, "inf"},
      {FIELD_JULIAN_DATE, "inf"},  {FIELD_JULIAN_DATE, "1e999"}, {FIELD_UTC_DATE, "1e400"},
      {FIELD_LOCAL_DATE, "-1e999"}, {FIELD_STPSZ, "infd"},      {FIELD_STPSZ, "0x10d"},
      {FIELD_STPSZ, "1e307d"},      {FIELD_STPSZ, "-1e308d"},
      {FIELD_NSTEP, "99999999999999"}, {FIELD_NSTEP, "-2147483649"}, {FIELD_PAUSE, "99999999999"},
  };
  for (const Case& k : kCases) {
    // The refusal waits for a key. The blank queued here answers it, and the empty queue below
    // proves that the wait took place.
    memory_push_key(' ');
    change(k.field, k.typed);
    // "Refused: " takes 9 columns and the blank after the text one more, hence 10 plus the length;
    // that last blank shows that the quoted text ends there.
    EXPECT_EQ(memory_text_at(1, 1, 10 + static_cast<int>(std::strlen(k.typed))),
              std::string("Refused: ") + k.typed + " ")
        << k.typed;
    EXPECT_EQ(memory_keys_left(), 0) << "the message waits for a key: " << k.typed;
    EXPECT_EQ(c.temp, before.temp) << k.typed;
    EXPECT_EQ(c.elev, before.elev) << k.typed;
    EXPECT_EQ(c.pressure, before.pressure) << k.typed;
    EXPECT_EQ(c.epoch, before.epoch) << k.typed;
    EXPECT_EQ(c.mjd, before.mjd) << k.typed;
    EXPECT_EQ(run.nstep, 3) << k.typed;
    EXPECT_EQ(run.pause_secs, 4) << k.typed;
    EXPECT_EQ(run.step_size, 2) << k.typed;
  }
  // What is no number at all stays quiet, and what fits is taken.
  show_message("");
  change(FIELD_TEMP, "warm");
  EXPECT_EQ(memory_text_at(1, 1, 8), "        ");
  EXPECT_EQ(c.temp, before.temp);
  change(FIELD_NSTEP, "2147483647");
  EXPECT_EQ(run.nstep, 2147483647);
  change(FIELD_TEMP, "1e300");
  // An exact comparison, so the expression keeps this order of operations.
  EXPECT_EQ(c.temp, (1e300 - 32) * 5 / 9);
}

// A value such as -0:30 has no sign in its whole part, as -0 is 0, so the sign must be carried
// separately. Typing -5 or 5 sets a new sign and keeps the 30 minutes, giving -5.5 or 5.5; ":45"
// types no whole part, so the old minus stays and gives -0.75.
TEST_F(ChangeField, TypingOverANegativeValueWithAZeroWholePartKeepsTheSign) {
  struct Case {
    FieldId field;
    const char* first;
    const char* second;
    double degrees_or_hours;
  };
  constexpr Case kCases[] = {
      {FIELD_LAT, "-0:30", "-5", -5.5},  {FIELD_LAT, "-0:30", "5", 5.5},
      {FIELD_LONG, "-0:30", "-5", -5.5}, {FIELD_TZ, "-0:30", "-5", -5.5},
      {FIELD_TZ, "-0:30", ":45", -0.75}, {FIELD_LAT, "-0:0:20", "-1", -(1 + 20 / 3600.0)},
  };
  for (const Case& k : kCases) {
    // Starts each case from default values, since minutes and seconds of the previous one would
    // otherwise be kept.
    c = Circumstances{};
    change(k.field, k.first);
    change(k.field, k.second);
    const double got = k.field == FIELD_LAT ? c.lat * DEG_PER_RAD
                       : k.field == FIELD_LONG ? -c.lng * DEG_PER_RAD
                                               : c.tz;
    EXPECT_NEAR(got, k.degrees_or_hours, 1e-9) << k.first << " then " << k.second;
  }
}

}  // namespace
}  // namespace tarvo
