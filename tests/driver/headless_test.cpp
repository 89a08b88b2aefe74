// The command-line forms inside the program: --events against the screen's
// Rise/Set Info rows, dawn and dusk and month calendar for the same days;
// --list's names; the output stream and the progress line.
#include "driver/headless.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <csignal>
#include <tuple>
#include <cstdlib>
#include <string>

#include "driver/driver_fixture.h"
#include "driver/field_settings.h"
#include "menus/data_menus.h"
#include "sky/body_position.h"
#include "sky/lunation.h"
#include "term/console_memory.h"
#include "time/calendar.h"
#include "time/days.h"

namespace tarvo {
namespace {

class HeadlessTest : public DriverTest {};

void apply(std::initializer_list<const char*> specs) {
  for (const char* spec : specs) ASSERT_EQ(apply_field_spec(spec), 0) << spec;
}

// "hh:mm" as the screen shows it, the hour's leading blank a zero.
std::string screen_clock(int row, int col) {
  std::string text = memory_text_at(row, col, 5);
  for (char& ch : text)
    if (ch == ' ') ch = '0';
  return text;
}

// A ddd:mm angle on the screen, degrees.
double screen_degrees(int row, int col) {
  const std::string text = memory_text_at(row, col, 7);
  const std::size_t colon = text.find(':');
  const double whole = std::atof(text.substr(0, colon).c_str());
  const double minutes = std::atof(text.substr(colon + 1).c_str());
  return whole < 0 || text.find('-') != std::string::npos ? whole - minutes / 60.0 : whole + minutes / 60.0;
}

const DayEvent* find_event(const EventDays& e, double day, const std::string& body, const std::string& event) {
  for (const DayEvent& ev : e.events)
    if (ev.local_day == day && ev.body == body && ev.event == event) return &ev;
  return nullptr;
}

struct Site {
  const char* name;
  std::vector<const char*> specs;
};

// Three sites through a week: mid-latitudes east and west of Greenwich in
// their zones, and the far north in midsummer (a Sun that never sets and
// twilight all night).
TEST_F(HeadlessTest, EventsAreTheRiseSetInfoRowsDawnDuskAndCalendarOfEachDay) {
  const std::vector<Site> sites = {
      {"New York", {"LAT=40:45", "LONG=74", "TZONE=5", "UD=1/1/2000", "UT=17:00"}},
      {"Madrid", {"LAT=40:25", "LONG=3:42W", "TZONE=-1", "UD=3/17/2024", "UT=10:00"}},
      {"Tromso", {"LAT=69:39", "LONG=-18:57", "TZONE=-2", "UD=6/18/2021", "UT=10:00"}},
  };
  constexpr int DAYS = 7;
  for (const Site& site : sites) {
    reset_all_for_tests();
    console_use_memory();
    apply({"PROPTS=TSMvj", "TEMP=50", "PRES=30", "MENU=RISET"});
    for (const char* spec : site.specs) apply({spec});
    const Circumstances start = circumstances();
    const EventDays e = headless_events(DAYS, false);
    ASSERT_EQ(e.days.size(), static_cast<std::size_t>(DAYS)) << site.name;
    for (int d = 0; d < DAYS; ++d) {
      circumstances() = start;
      circumstances().mjd = start.mjd + d;
      redraw(Redraw::FULL);
      const double day = e.days[d];
      for (int b = next_body(-1); b != -1; b = next_body(b)) {
        if (!(display_switches().body_mask & (1 << b))) continue;
        const int row = body_row(b);
        const std::string name = field_name(field_id(row, FIRST_VALUE_COL), Menu::PLANET_DATA);
        const std::string body = name.substr(0, name.find('.'));
        const std::string words = memory_text_at(row, 7, 11);
        const DayEvent* rise = find_event(e, day, body, "rise");
        const DayEvent* transit = find_event(e, day, body, "transit");
        const DayEvent* set = find_event(e, day, body, "set");
        const std::string where = std::string(site.name) + " day " + std::to_string(d) + " " + body;
        const bool no_row = words.starts_with("Never up") || words.starts_with("?Error?");
        const bool circumpolar = words.starts_with("Circumpolar");
        if (no_row || circumpolar || words.starts_with("Never rises")) {
          EXPECT_EQ(rise, nullptr) << where;
        } else {
          ASSERT_NE(rise, nullptr) << where;
          EXPECT_EQ(clock_text(rise->hours), screen_clock(row, 7)) << where;
          EXPECT_NEAR(*rise->degrees, screen_degrees(row, 18), 1.0 / 60.0) << where;
        }
        if (no_row || circumpolar || memory_text_at(row, 51, 10) == "Never sets") {
          EXPECT_EQ(set, nullptr) << where;
        } else {
          ASSERT_NE(set, nullptr) << where;
          EXPECT_EQ(clock_text(set->hours), screen_clock(row, 51)) << where;
          EXPECT_NEAR(*set->degrees, screen_degrees(row, 62), 1.0 / 60.0) << where;
        }
        if (no_row || memory_text_at(row, 29, 10) == "No transit") {
          EXPECT_EQ(transit, nullptr) << where;
        } else {
          ASSERT_NE(transit, nullptr) << where;
          EXPECT_EQ(clock_text(transit->hours), screen_clock(row, 29)) << where;
          EXPECT_NEAR(*transit->degrees, screen_degrees(row, 40), 1.0 / 60.0) << where;
        }
      }
      // Dawn and dusk as the upper screen shows them; none when it shows none.
      const DayEvent* dawn = find_event(e, day, "sun", "dawn");
      const DayEvent* dusk = find_event(e, day, "sun", "dusk");
      if (memory_text_at(5, 36, 5) == "     ") {
        EXPECT_EQ(dawn, nullptr) << site.name << " day " << d;
        EXPECT_EQ(dusk, nullptr) << site.name << " day " << d;
      } else {
        ASSERT_NE(dawn, nullptr) << site.name;
        ASSERT_NE(dusk, nullptr) << site.name;
        EXPECT_EQ(clock_text(dawn->hours), screen_clock(5, 36)) << site.name << " day " << d;
        EXPECT_EQ(clock_text(dusk->hours), screen_clock(6, 36)) << site.name << " day " << d;
      }
    }
  }
}

// A whole month of events: its new and full moons fall on the days the month
// calendar marks NM and FM, the quarters between them.
TEST_F(HeadlessTest, NewAndFullMoonsFallOnTheCalendarsMarks) {
  struct Month {
    int month, year;
    double tz;
  };
  for (const Month m : {Month{1, 2000, 0.0}, Month{1, 1999, 0.0}, Month{8, 2023, 8.0}, Month{2, 2024, -9.0}}) {
    reset_all_for_tests();
    console_use_memory();
    Circumstances& c = circumstances();
    c.tz = m.tz;
    c.mjd = cal_mjd(m.month, 1.0, m.year) + 0.5 + m.tz / 24.0;  // local noon of the 1st
    const int days = mjd_dpm(cal_mjd(m.month, 1.0, m.year));
    const EventDays e = headless_events(days, false);
    redraw(Redraw::FULL);
    const int dow = mjd_dow(cal_mjd(m.month, 1.0, m.year));
    int marks = 0, phases = 0;
    for (int day = 1; day <= days; ++day) {
      const int cell = dow + day - 1;
      const std::string shown = memory_text_at(cell / 7 + 5, cell % 7 * 3 + 61, 2);
      bool new_moon = false, full_moon = false;
      for (const DayEvent& ev : e.events) {
        if (ev.local_day != e.days[static_cast<std::size_t>(day - 1)]) continue;
        new_moon |= ev.event == "new";
        full_moon |= ev.event == "full";
      }
      if (shown == "NM" || shown == "FM") ++marks;
      EXPECT_EQ(shown == "NM", new_moon) << m.month << "/" << day << "/" << m.year;
      EXPECT_EQ(shown == "FM", full_moon) << m.month << "/" << day << "/" << m.year;
    }
    for (const DayEvent& ev : e.events) phases += ev.body == "moon" && !ev.degrees;
    EXPECT_GE(marks, 2);
    EXPECT_GE(phases, 4);  // a new, a full moon and the two quarters at least
  }
}

TEST_F(HeadlessTest, QuartersFallBetweenTheNewAndFullMoons) {
  Circumstances& c = circumstances();
  c.mjd = cal_mjd(1, 1.0, 2000) + 0.5;
  const EventDays e = headless_events(120, false);
  std::vector<std::string> order;
  for (const DayEvent& ev : e.events) order.push_back(ev.event);
  ASSERT_GE(order.size(), 12u);
  const std::vector<std::string> cycle = {"new", "first", "full", "last"};
  std::size_t start = 0;
  while (order[0] != cycle[start]) ++start;
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], cycle[(start + i) % 4]) << i;
  // The first and last quarters of January 2000 (the 14th and the 28th) at the
  // moments of the quarters' series, whose accuracy the ERFA test holds, to
  // the minute. k ends in .25 for a first quarter and .75 for a last one.
  for (const auto& [event, day, k] : {std::tuple{"first", 14, 1237.25}, std::tuple{"last", 28, 1237.75}}) {
    const double moment = quarter_mjd(k / 1236.85, k);
    ASSERT_EQ(mjd_day(moment), cal_mjd(1, day, 2000)) << event;
    const DayEvent* q = find_event(e, cal_mjd(1, day, 2000), "moon", event);
    ASSERT_NE(q, nullptr) << event;
    EXPECT_NEAR(q->hours, mjd_hours(moment), 1.0 / 60.0) << event;
  }
}

TEST_F(HeadlessTest, ListNamesAreTheCanonicalOnesOrAbbreviationsOfOne) {
  struct Case {
    const char* given;
    const char* canonical;  // nullptr: refused
  };
  const Case cases[] = {
      {"UTC.date", "UTC.date"}, {"sun.alt", "sun.alt"}, {"su.al", "sun.alt"},   {"jup.az", "jupiter.az"},
      {"sun.rt", "sun.rtime"},  {"io.x", "io.x"},       {"titan.vm", "titan.vmag"}, {"dawn", "dawn"},
      {"da", "dawn"},           {"jI", "jI"},           {"mars.saturn", "mars.saturn"},
      {"m.alt", nullptr},       {"sun.foo", nullptr},   {"", nullptr},          {"Search", nullptr},
      {"sun.r", nullptr},       {"L", nullptr},
  };
  for (const Case& c : cases) {
    std::vector<ListColumn> columns;
    std::string error;
    const int r = resolve_list_names(c.given, columns, error);
    if (!c.canonical) {
      EXPECT_EQ(r, -1) << c.given;
      EXPECT_FALSE(error.empty());
      continue;
    }
    ASSERT_EQ(r, 0) << c.given << ": " << error;
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_EQ(columns[0].name, c.canonical) << c.given;
  }
}

std::vector<ListColumn> columns_of(const char* names) {
  std::vector<ListColumn> columns;
  std::string error;
  EXPECT_EQ(resolve_list_names(names, columns, error), 0) << error;
  return columns;
}

std::string screen_rows() {
  std::string text;
  for (int row = 1; row <= SCREEN_ROWS; ++row) text += memory_row(row) + "\n";
  return text;
}

// --list computes only the named columns' quantities; an error in one of
// them still ends the listing, one in a quantity nobody named is none.
TEST_F(HeadlessTest, AListedQuantitysFloatingPointErrorEndsTheListing) {
  apply({"JD=2451544.5", "NSTEP=3", "PROPTS=SMevmjsunp"});
  circumstances().lat = std::numeric_limits<double>::infinity();
  for (const char* names : {"UTC,sun.ra,moon.dec,mars.ra", "UTC,sun.ra,moon.alt", "mars.az"}) {
    for (bool csv : {true, false}) {
      const bool horizon = std::string(names).find(".a") != std::string::npos;
      OutStream out;
      out.fd = -1;
      std::string error;
      EXPECT_EQ(headless_list(columns_of(names), csv, out, error), horizon ? 1 : 0) << names;
      EXPECT_EQ(error.find(FLOATING_POINT_ERROR) == 0, horizon) << names << ": " << error;
      const std::size_t lines = static_cast<std::size_t>(std::count(out.pending.begin(), out.pending.end(), '\n'));
      EXPECT_EQ(lines, horizon ? (csv ? 1u : 0u) : (csv ? 4u : 3u)) << names;
    }
  }
}

// A listing that wanted only some quantities leaves the bodies' slots with
// only those: the screen's next pass at the same moment shows every column
// exactly as a screen that never listed.
TEST_F(HeadlessTest, TheScreenAfterAListingShowsWhatItWouldHaveShown) {
  apply({"JD=2451544.5", "NSTEP=1", "PROPTS=SMevmjsunp", "EPOCH=2000"});
  redraw(Redraw::FULL);
  const std::string fresh = screen_rows();
  for (bool csv : {true, false}) {
    body_position_reset_for_tests();
    OutStream out;
    out.fd = -1;
    std::string error;
    ASSERT_EQ(headless_list(columns_of("sun.ra,moon.dec,mercury.az,jupiter.ra"), csv, out, error), 0) << error;
    redraw(Redraw::FULL);
    EXPECT_EQ(screen_rows(), fresh) << "csv " << csv;
  }
}

TEST(HeadlessOutput, BuffersUntilFullAndKeepsTheFirstError) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  OutStream out;
  out.fd = fds[1];
  out_write(out, "abc");
  char buffer[8];
  fcntl(fds[0], F_SETFL, O_NONBLOCK);
  EXPECT_EQ(read(fds[0], buffer, sizeof buffer), -1) << "nothing written before the flush";
  EXPECT_EQ(out_flush(out), 0);
  EXPECT_EQ(read(fds[0], buffer, sizeof buffer), 3);
  close(fds[0]);
  std::signal(SIGPIPE, SIG_IGN);
  out_write(out, "def");
  EXPECT_EQ(out_flush(out), -1);
  EXPECT_EQ(out.error, EPIPE);
  out_write(out, "more");
  EXPECT_TRUE(out.pending.empty()) << "nothing more after a failure";
  close(fds[1]);
}

TEST(HeadlessOutput, ProgressOnlyOnATerminalAfterASecond) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  Progress p = progress_begin(1000, fds[1]);
  EXPECT_FALSE(p.enabled) << "a pipe is no terminal";
  progress_update(p, 10, p.started + std::chrono::seconds(5));
  EXPECT_FALSE(p.drawn);
  // As on a terminal: nothing in the first second, then the line.
  p.enabled = true;
  progress_update(p, 10, p.started + std::chrono::milliseconds(500));
  EXPECT_FALSE(p.drawn);
  progress_update(p, 500, p.started + std::chrono::seconds(2));
  EXPECT_TRUE(p.drawn);
  progress_end(p);
  close(fds[1]);
  char buffer[256];
  const ssize_t n = read(fds[0], buffer, sizeof buffer);
  ASSERT_GT(n, 0);
  const std::string text(buffer, static_cast<std::size_t>(n));
  EXPECT_NE(text.find("500/1000"), std::string::npos) << text;
  EXPECT_NE(text.find("250/s"), std::string::npos) << text;
  EXPECT_NE(text.find("0:02 left"), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() - 4), "\r\x1b[K") << "cleared at the end";
  close(fds[0]);
}

}  // namespace
}  // namespace tarvo
