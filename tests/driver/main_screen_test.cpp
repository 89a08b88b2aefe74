// The upper screen's values at their positions and formats, and the
// displays that write only on change.
#include <string>

#include "driver_fixture.h"
#include "time/calendar.h"

namespace tarvo {
namespace {

// Each test calls the display functions directly, without a main-loop pass, and reads the result
// back with memory_text_at(row, col, width), with rows and columns counted from 1. A marker
// printed over a field by print_at tells a skipped write, where the marker survives, from a
// repeated one.
class MainScreen : public DriverTest {};

// The step is in hours, text is the exact content of the nine cells, blanks included, and why is
// printed when the case fails.
struct StepCase {
  double hours;
  const char* text;
  const char* why;
};

// Nine columns from (10, 32) in every form, so each overwrites the last.
constexpr StepCase kStepCases[] = {
    {-30.0, " -1.25 dy", "|step| >= 24 h: %6.4g dy of -30/24"},
    {48.0, "     2 dy", "%6.4g of 2"},
    {-24.0, "    -1 dy", "exactly a day is shown in days"},
    {1000.0, " 41.67 dy", "%6.4g keeps four digits"},
    {23.0 + 59.0 / 60.0 + 59.0 / 3600.0, " 23:59:59", "below a day: width-3 h:m:s"},
    {1.5, "  1:30:00", "h:m:s"},
    {-0.25, " -0:15:00", "a negative step below an hour"},
    {0.0, "  0:00:00", "the initial step"},
    {RTC, " RT CLOCK", "the real-time-clock marker"},
};

// The cases share one screen without clearing it, so a form shorter than nine columns would leave
// characters of the case before. Days are hours / 24, as in 1000 / 24 = 41.67.
TEST_F(MainScreen, StepSizeFormats) {
  for (const StepCase& c : kStepCases) {
    run_control().step_size = c.hours;
    show_step_size(false);
    EXPECT_EQ(memory_text_at(10, 32, 9), c.text) << c.why;
  }
}

// The kept value of each display is tested in a fixed order: a first value, an unchanged value, a
// forced write, then a new value.
TEST_F(MainScreen, RunControlDisplaysWriteOnlyOnChangeOrWhenForced) {
  struct Display {
    void (*show)(bool);
    int row, col;
    void (*set)(int);
  };
  // The lambdas capture nothing, so they convert to plain function pointers. The int given to set
  // becomes hours for the step size.
  const Display displays[] = {
      {show_nstep, 9, 33, [](int v) { run_control().nstep = v; }},
      {show_pause, 10, 50, [](int v) { run_control().pause_secs = v; }},
      {show_step_size, 10, 32, [](int v) { run_control().step_size = v; }},
  };
  // The three columns differ, so the column in the trace is enough to name the failing display.
  for (const Display& d : displays) {
    SCOPED_TRACE(d.col);
    d.set(5);
    d.show(false);
    const std::string shown = memory_text_at(d.row, d.col, 8);
    // The marker goes to the screen without the display knowing, so its kept value still says 5
    // and an unforced call has no reason to write.
    print_at(d.row, d.col, "xxxxxxxx");
    d.show(false);  // unchanged: not rewritten
    EXPECT_EQ(memory_text_at(d.row, d.col, 8), "xxxxxxxx");
    d.show(true);
    EXPECT_EQ(memory_text_at(d.row, d.col, 8), shown);
    print_at(d.row, d.col, "xxxxxxxx");
    d.set(7);
    d.show(false);
    EXPECT_NE(memory_text_at(d.row, d.col, 8), "xxxxxxxx");
  }
  // The loop only proves that the marker went away. These lines check the new value 7 itself,
  // right-aligned in eight columns.
  EXPECT_EQ(memory_text_at(9, 33, 8), "       7");
  EXPECT_EQ(memory_text_at(10, 50, 8), "       7");
}

TEST_F(MainScreen, FirstStepSizeDisplayWritesEvenForZero) {
  // The kept value starts as one no step has, so 0 is written at once.
  show_step_size(false);
  EXPECT_EQ(memory_text_at(10, 32, 9), "  0:00:00");
}

struct EpochCase {
  double epoch;
  const char* text;
  const char* why;
};

const EpochCase kEpochCases[] = {
    {EOD, "(OfDate)", "the equinox-of-date marker"},
    {0.0, "  1900.0", "mjd 0 is 1899 Dec 31.5: year 1899.9986"},
    {year_mjd(2000.0), "  2000.0", "J2000 as a year"},
    {year_mjd(1950.04), "  1950.0", "%8.1f rounds"},
};

// CHANGED is passed because a STEP pass may leave circumstances other than the time as they were
// drawn.
TEST_F(MainScreen, EpochFormats) {
  Circumstances c;
  for (const EpochCase& e : kEpochCases) {
    c.epoch = e.epoch;
    show_circumstances(c, Redraw::CHANGED);
    EXPECT_EQ(memory_text_at(9, 50, 8), e.text) << e.why;
  }
}

// The inputs are in internal units: radians, Earth radii, degrees Celsius, millibars and hours
// behind UTC. The screen shows degrees, feet, Fahrenheit and inches of mercury, so 20 C must
// appear as 20 * 9 / 5 + 32 = 68 F.
TEST_F(MainScreen, SiteWeatherAndZoneValues) {
  Circumstances c;
  c.lat = (40.0 + 30.0 / 60.0) / DEG_PER_RAD;
  c.lng = 118.25 / DEG_PER_RAD;  // east
  c.elev = 5280.0 / FEET_PER_EARTH_RADIUS;
  c.temp = 20.0;
  c.pressure = 29.92 * MB_PER_INCH_HG;
  c.tz = 5.0;
  c.tzname = {'E', 0, 0, 0};
  show_circumstances(c, Redraw::CHANGED);
  EXPECT_EQ(memory_text_at(3, 48, 10), "  40:30:00");
  EXPECT_EQ(memory_text_at(4, 48, 10), "-118:15:00") << "shown positive west";
  EXPECT_EQ(memory_text_at(5, 50, 8), " 5280 ft");
  EXPECT_EQ(memory_text_at(6, 50, 8), "    68 F");
  EXPECT_EQ(memory_text_at(7, 50, 8), "29.92 in");
  EXPECT_EQ(memory_text_at(8, 49, 9), "  5:00:00");
  EXPECT_EQ(memory_text_at(3, 1, 3), "E  ") << "one-letter zone name, two blanks";
  // Local = UTC - 5 h: mjd 0 is 12:00 UTC, so 07:00 local on the same date.
  EXPECT_EQ(memory_text_at(3, 5, 8), " 7:00:00");
  EXPECT_EQ(memory_text_at(4, 5, 8), "12:00:00");
}

// The first call draws the default site, latitude 0 and 0 C (32 F). The STEP call must then show
// only the new time: a rewritten temperature would read 212 F, while mjd 0.25 is six hours after
// noon, 18:00.
TEST_F(MainScreen, PlainPassLeavesSiteValuesAlone) {
  Circumstances c;
  show_circumstances(c, Redraw::CHANGED);
  c.lat = 1.0;
  c.temp = 100.0;
  c.mjd = 0.25;  // 18:00 UTC
  show_circumstances(c, Redraw::STEP);
  EXPECT_EQ(memory_text_at(3, 48, 10), "   0:00:00");
  EXPECT_EQ(memory_text_at(6, 50, 8), "    32 F");
  EXPECT_EQ(memory_text_at(4, 5, 8), "18:00:00");
}

// The label fills columns 1 to 10 and the 13 characters of the number columns 11 to 23. The logged
// text has a leading blank as well, which on the screen would fall on the label's last letter. The
// field is put on the log before the display runs, since the display is what records the value.
TEST_F(MainScreen, JulianDateKeepsItsLabelWholeAndLogsTheFullText) {
  draw_labels();
  ASSERT_EQ(log_field_on(FIELD_JULIAN_DATE), 0);
  set_field_logging(true);
  Circumstances c;
  c.mjd = 36525.0;  // JD 2451545.0
  show_circumstances(c, Redraw::STEP);
  EXPECT_EQ(memory_text_at(5, 1, 23), "JulianDate2451545.00000");
  double value = 0.0;
  std::string text;
  ASSERT_EQ(get_logged_field(FIELD_JULIAN_DATE, value, &text), 0);
  EXPECT_EQ(value, 2451545.0);
  EXPECT_EQ(text, " 2451545.00000");
}

// The x and y markers survive the repeated calls, while the change to false must blank all 17
// columns of the notice.
TEST_F(MainScreen, NoticeIsWrittenOnlyWhenItsStateChanges) {
  show_new_circumstances(true);
  EXPECT_EQ(memory_text_at(2, 31, 17), "NEW CIRCUMSTANCES");
  print_at(2, 31, "x");
  show_new_circumstances(true);
  EXPECT_EQ(memory_text_at(2, 31, 1), "x");
  show_new_circumstances(false);
  EXPECT_EQ(memory_text_at(2, 31, 17), std::string(17, ' '));
  print_at(2, 31, "y");
  show_new_circumstances(false);
  EXPECT_EQ(memory_text_at(2, 31, 1), "y");
}

TEST_F(MainScreen, FrameAndLabels) {
  draw_frame();
  draw_labels();
  std::string separator(80, static_cast<char>(205));
  for (int col : {25, 42, 59}) {
    // Columns count from 1 and string indexes from 0, so column 25 is separator[24].
    separator[col - 1] = static_cast<char>(207);
    for (int row = 3; row <= 10; ++row) {
      EXPECT_EQ(memory_text_at(row, col, 1), std::string(1, static_cast<char>(179)));
    }
  }
  EXPECT_EQ(memory_row(11), separator);
  struct LabelAt {
    int row, col;
    const char* text;
  };
  const LabelAt labels[] = {
      {3, 1, "LT"},      {4, 1, "UTC"},    {5, 1, "JulianDate"}, {6, 1, "Watch"},
      {7, 1, "Listing"}, {8, 1, "Search"}, {9, 1, "Plot"},       {10, 1, "Menu"},
      {3, 27, "LST"},    {5, 27, "Dawn"},  {6, 27, "Dusk"},      {7, 27, "NiteLn"},
      {9, 27, "NStep"},  {10, 27, "StpSz"}, {3, 44, "Lat"},      {4, 44, "Long"},
      {5, 44, "Elev"},   {6, 44, "Temp"},  {7, 44, "AtmPr"},     {8, 44, "TZ"},
      {9, 44, "Epoch"},  {10, 44, "Pause"},
  };
  // Only as many cells as the label has letters are compared, so whatever follows a label is not
  // checked here.
  for (const LabelAt& l : labels) {
    EXPECT_EQ(memory_text_at(l.row, l.col, static_cast<int>(std::string(l.text).size())), l.text);
  }
}

// An id is (row - 1) * 80 + (col - 1). Latitude at (3, 48) gives 2 * 80 + 47 = 207, NStep at (9,
// 33) gives 8 * 80 + 32 = 672, and 1999 is the last cell of a 25 by 80 screen.
TEST_F(MainScreen, FieldIdsNameTheirCells) {
  EXPECT_EQ(FIELD_LAT, 207);
  EXPECT_EQ(field_row(FIELD_LAT), 3);
  EXPECT_EQ(field_col(FIELD_LAT), 48);
  EXPECT_EQ(field_row(1999), 25);
  EXPECT_EQ(field_col(1999), 80);
  EXPECT_EQ(FIELD_NSTEP, 672);
}

// Minutes since midnight of an hh:mm text.
int minutes(const std::string& hm) { return std::stoi(hm.substr(0, 2)) * 60 + std::stoi(hm.substr(3, 2)); }

TEST_F(MainScreen, TwilightShowsDawnDuskAndTheNightBetween) {
  Circumstances c;
  c.mjd = cal_mjd(3, 20.5, 2000);  // equinox, noon UT at Greenwich
  show_twilight(c, true);
  const std::string dawn = memory_text_at(5, 36, 5);
  const std::string dusk = memory_text_at(6, 36, 5);
  const std::string night = memory_text_at(7, 36, 5);
  // The colon is asserted first because minutes() passes the text to std::stoi, which throws on
  // blanks or dashes.
  ASSERT_EQ(dawn[2], ':') << dawn;
  ASSERT_EQ(dusk[2], ':') << dusk;
  // At the equator at the equinox astronomical twilight is about 1h 12m:
  // dawn near 04:50, dusk near 19:25 (from 06:00 and 18:00 +- 72 min plus
  // the equation of time).
  EXPECT_NEAR(minutes(dawn), 4 * 60 + 50, 20) << dawn;
  EXPECT_NEAR(minutes(dusk), 19 * 60 + 25, 20) << dusk;
  // Dawn minus dusk is negative when the night spans midnight, and % keeps the sign in C++, so a
  // day is added before the second %. With 04:50 and 19:25 this is 290 - 1165 = -875, then 565
  // minutes, or 9:25. The tolerance of one minute allows for the rounding of the three shown
  // times.
  const int between = ((minutes(dawn) - minutes(dusk)) % 1440 + 1440) % 1440;
  EXPECT_NEAR(minutes(night), between, 1) << night;
}

// The second call has the same circumstances, so without force it must leave the marker; the third
// shows that force writes even then.
TEST_F(MainScreen, TwilightFromTheCacheIsNotRewrittenUnlessForced) {
  Circumstances c;
  c.mjd = cal_mjd(3, 20.5, 2000);
  show_twilight(c, true);
  print_at(5, 36, "xxxxx");
  show_twilight(c, false);
  EXPECT_EQ(memory_text_at(5, 36, 5), "xxxxx");
  show_twilight(c, true);
  EXPECT_NE(memory_text_at(5, 36, 5), "xxxxx");
}

TEST_F(MainScreen, NoTwilightLimitShowsDashes) {
  struct PolarCase {
    double lat_deg;
    double mjd;
    const char* why;
  };
  // The Sun's declination is about +23.4 in June and -23.4 in December.
  const PolarCase cases[] = {
      {80.0, cal_mjd(6, 21.5, 2000), "midnight Sun: lowest altitude about -13 deg"},
      {89.0, cal_mjd(12, 21.5, 2000), "polar night: highest altitude about -22 deg"},
  };
  // Dashes stand only in the night-length cell. Dawn and dusk must be blanked, and the markers
  // printed first prove that blanks were really written.
  for (const PolarCase& p : cases) {
    SCOPED_TRACE(p.why);
    rise_set_reset_for_tests();
    Circumstances c;
    c.lat = p.lat_deg / DEG_PER_RAD;
    c.mjd = p.mjd;
    print_at(5, 36, "xxxxx");
    print_at(6, 36, "xxxxx");
    show_twilight(c, true);
    EXPECT_EQ(memory_text_at(5, 36, 5), "     ");
    EXPECT_EQ(memory_text_at(6, 36, 5), "     ");
    EXPECT_EQ(memory_text_at(7, 36, 5), "-----");
  }
}

// The markers are needed because cells that were blank from the start would pass even if
// clear_twilight wrote nothing.
TEST_F(MainScreen, TwilightOffBlanksTheThreeValues) {
  print_at(5, 36, "xxxxx");
  print_at(6, 36, "xxxxx");
  print_at(7, 36, "xxxxx");
  clear_twilight();
  for (int row : {5, 6, 7}) EXPECT_EQ(memory_text_at(row, 36, 5), "     ");
}

}  // namespace
}  // namespace tarvo
