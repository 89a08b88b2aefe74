#include "driver/field_edit.h"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <utility>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "astro/angles.h"
#include "astro/body.h"
#include "driver/field_select.h"
#include "driver/main_screen.h"
#include "driver/run.h"
#include "driver/session.h"
#include "driver/site_entry.h"
#include "menus/constellation_menu.h"
#include "menus/data_menus.h"
#include "menus/listing_menu.h"
#include "menus/object_menu.h"
#include "menus/plot_menu.h"
#include "menus/search_menu.h"
#include "objects/objects.h"
#include "output/listing.h"
#include "output/plot.h"
#include "search/solver.h"
#include "term/console.h"
#include "term/print.h"
#include "time/calendar.h"
#include "time/clock.h"
#include "time/places.h"
#include "time/scan.h"
#include "time/zone_rules.h"
#include "watch/watch.h"

namespace tarvo {
namespace {

// The row entries that open the auxiliary menus.
constexpr FieldId JUPITER_ENTRY = field_id(body_row(JUPITER), AUX_MENU_COL);
constexpr FieldId SATURN_ENTRY = field_id(body_row(SATURN), AUX_MENU_COL);
static_assert(body_layout_row(JUPITER).aux_menu == Menu::JUPITER &&
              body_layout_row(SATURN).aux_menu == Menu::SATURN);

constexpr double MAX_LATITUDE_DEG = 90.0;
constexpr double MAX_LONGITUDE_DEG = 180.0;

// The answer to a field's prompt: the given text, or a line typed at the
// prompt. Nothing (an empty line or a cancel) leaves the field alone.
std::optional<std::string> answer(std::optional<std::string_view> text, const char* prompt, int max) {
  if (text) {
    if (text->empty()) return std::nullopt;
    return std::string(*text);
  }
  show_message(prompt);
  std::string line;
  if (read_line(line, max) <= 0) return std::nullopt;
  return line;
}

bool is_now(const std::string& a) { return a[0] == 'n' || a[0] == 'N'; }

// The refusals not yet taken.
constexpr std::size_t REFUSALS_KEPT = 16;
std::vector<std::string> refusals;

// An answer that starts with a number the field cannot take: the user is
// told, and the field keeps its value.
void refuse(const std::string& a, const char* why) {
  char message[100];
  std::snprintf(message, sizeof message, "Refused: %.32s %s", a.c_str(), why);
  if (refusals.size() < REFUSALS_KEPT) refusals.emplace_back(message);
  show_error(message);
}

// The number an answer starts with, read as "%lf" and "%d" read it. Only
// finite decimal numbers are taken: "inf", "nan", hex floats and numbers
// too large for a double (or, for whole numbers, for an int) are refused.
// An answer that does not start with a number is nothing, quietly.
std::optional<double> read_double(const std::string& a) {
  const char* start = a.c_str();
  char* end = nullptr;
  const double x = std::strtod(start, &end);
  if (end == start) return std::nullopt;
  const std::string_view number(start, static_cast<std::size_t>(end - start));
  if (number.find_first_of("xXiInN") != std::string_view::npos || !std::isfinite(x)) {
    refuse(a, "is not a finite decimal number");
    return std::nullopt;
  }
  return x;
}

// A number converted to the unit kept inside (and shown back from it) must
// stay finite: 1e308 F is a finite answer whose Celsius is not.
std::optional<double> finite_or_refused(const std::string& a, double inside, double shown) {
  if (std::isfinite(inside) && std::isfinite(shown)) return inside;
  refuse(a, "is out of range");
  return std::nullopt;
}

// Degrees of latitude or longitude beyond their half circle name no place.
std::optional<double> within_or_refused(const std::string& a, double degrees, double limit) {
  if (std::fabs(degrees) <= limit) return degrees;
  refuse(a, "is out of range");
  return std::nullopt;
}

std::optional<int> read_int(const std::string& a) {
  const char* start = a.c_str();
  char* end = nullptr;
  errno = 0;
  const long long n = std::strtoll(start, &end, 10);
  if (end == start) return std::nullopt;
  if (errno == ERANGE || n < INT_MIN || n > INT_MAX) {
    refuse(a, "is out of range");
    return std::nullopt;
  }
  return static_cast<int>(n);
}

// Whether an answer reads as h:m:s or d:m:s. Any character may separate the
// components (40d30m is 40:30), but an answer with a letter before its first
// digit is a word, not a value ("north", or the "TUDE=40" of a LATITUDE=40
// setting), and leaves the field alone rather than being read as separators.
bool is_sexagesimal(const std::string& a) {
  for (unsigned char ch : a) {
    if (std::isdigit(ch)) return true;
    if (std::isalpha(ch)) return false;
  }
  return true;
}

// h:m:s or d:m:s typed over the current value: components not typed keep
// their values.
std::optional<double> scan_over(const std::string& a, double current) {
  if (!is_sexagesimal(a)) return std::nullopt;
  return scan_sexagesimal_over(a, current);
}

// A typed calendar date over the date of `moment`, keeping the time of day
// when the typed day has no fraction. Days and months past their ends roll
// over as the day count does (1/32 is February 1). Nothing for the year 0,
// which no calendar has.
std::optional<double> scan_date_over(const std::string& a, double moment) {
  int month, year;
  double day;
  mjd_cal(moment, month, day, year);
  scan_date(a, month, day, year);
  if (year == 0 || !std::isfinite(day)) return std::nullopt;
  double date = cal_mjd(month, day, year);
  if (day == std::floor(day)) date += mjd_hours(moment) / 24.0;
  return date;
}

// Draws the current data menu as a full redraw does, after a change of menu.
void redraw_menu() {
  show_message(UPDATING_MESSAGE);
  clear_menu_area();
  show_data_menu(Redraw::FULL);
}

void toggle_twilight(const Circumstances& c) {
  DisplaySwitches& shown = display_switches();
  shown.twilight_shown = !shown.twilight_shown;
  if (shown.twilight_shown) {
    show_message(UPDATING_MESSAGE);
    show_twilight(c, true);
  } else {
    clear_twilight();
  }
}

void toggle_body(int row, const Circumstances& c) {
  int body = body_at_row(row);
  DisplaySwitches& shown = display_switches();
  shown.body_mask ^= 1 << body;
  if (shown.body_mask & (1 << body)) {
    show_message(UPDATING_MESSAGE);
    show_body_row(body, true, c, pass_policy());
  } else {
    clear_body_row(body);
  }
}

// Column 2 of a shown body row names the body's constellation.
void name_constellation(int row, const Circumstances& c) {
  int body = body_at_row(row);
  if (body < 0 || !(display_switches().body_mask & (1 << body))) return;
  show_constellation(static_cast<BodyId>(body), c);
}

// The object menu; the row shows the object only if it is on afterwards.
void edit_object(int row, const Circumstances& c) {
  const BodyId which = static_cast<BodyId>(body_at_row(row));
  object_menu(which);
  clear_body_row(which);
  DisplaySwitches& shown = display_switches();
  if (object_is_on(which)) {
    shown.body_mask |= 1 << which;
    show_message(UPDATING_MESSAGE);
    show_body_row(which, true, c, pass_policy());
  } else {
    shown.body_mask &= ~(1 << which);
  }
}

// The Jupiter and Saturn entries of their rows open the auxiliary menus.
void open_aux_menu(BodyId body, Menu menu, FieldId& field) {
  if (!(display_switches().body_mask & (1 << body))) return;
  set_menu(menu);
  redraw_menu();
  field = FIELD_NSTEP;
}

int change_time_field(const std::string& a, FieldId field, Circumstances& c) {
  if (is_now(a)) {
    set_now(c);
  } else {
    switch (field) {
      case FIELD_JULIAN_DATE:
        if (auto jd = read_double(a)) c.mjd = *jd - MJD_JD_OFFSET;
        break;
      case FIELD_UTC_DATE:
        if (is_decimal_year(a)) {
          if (auto y = read_double(a)) c.mjd = year_mjd(*y);
        } else if (auto date = scan_date_over(a, c.mjd)) {
          c.mjd = *date;
        }
        break;
      case FIELD_LOCAL_DATE:
        if (is_decimal_year(a)) {
          if (auto y = read_double(a)) c.mjd = year_mjd(*y) + c.tz / 24.0;
        } else if (auto date = scan_date_over(a, c.mjd - c.tz / 24.0)) {
          c.mjd = *date + c.tz / 24.0;
        }
        break;
      case FIELD_UTC_TIME:
        if (auto hours = scan_over(a, mjd_hours(c.mjd))) c.mjd = mjd_day(c.mjd) + *hours / 24.0;
        break;
      case FIELD_LOCAL_TIME: {
        double local_hours = (c.mjd - mjd_day(c.mjd)) * 24.0 - c.tz;
        reduce_range(local_hours, 24.0);
        if (auto hours = scan_over(a, local_hours))
          c.mjd = mjd_day(c.mjd - c.tz / 24.0) + (*hours + c.tz) / 24.0;
        break;
      }
      case FIELD_LST: {
        auto lst = scan_over(a, local_sidereal_time(c));
        if (!lst) break;
        double gst = *lst - c.lng * DEG_PER_RAD / 15.0;
        reduce_range(gst, 24.0);
        double day = mjd_day(c.mjd);
        c.mjd = day + gst_utc(day, gst) / 24.0;
        break;
      }
    }
  }
  // A zone that follows its rules takes the offset of the new moment; a
  // local time or date typed stays the local one.
  if (field == FIELD_LOCAL_DATE || field == FIELD_LOCAL_TIME)
    zone_update_keeping_local(c);
  else
    zone_update(c);
  set_rtc_anchor(c);
  return 1;
}

void change_step_size(const std::string& a) {
  RunControl& run = run_control();
  if (a[0] == 'r' || a[0] == 'R') {
    run.step_size = RTC;
  } else if (a.back() == 'd') {
    if (auto days = read_double(a)) {
      // So many days that their hours overflow would step to infinity.
      if (std::fabs(*days) <= DBL_MAX / 24.0)
        run.step_size = *days * 24.0;
      else
        refuse(a, "is out of range");
    }
  } else {
    if (auto hours = scan_over(a, run.step_size == RTC ? 0.0 : run.step_size)) run.step_size = *hours;
  }
}

struct Prompt {
  FieldId field;
  const char* text;
  int max;
};
constexpr Prompt PROMPTS[] = {
    {FIELD_JULIAN_DATE, "Julian Date (or n for Now): ", 51},
    {FIELD_UTC_DATE, "utc date (m/d/y, or year.d, or n for Now): ", 36},
    {FIELD_UTC_TIME, "utc time (h:m:s, or n for Now): ", 47},
    {FIELD_LOCAL_DATE, "local date (m/d/y, or year.d, n for Now): ", 37},
    {FIELD_LOCAL_TIME, "local time (h:m:s, or n for Now): ", 45},
    {FIELD_LST, "local sidereal time (h:m:s, or n for Now): ", 36},
    {FIELD_ZONE_NAME, "timezone abbreviation (3 char max): ", 3},
    {FIELD_TZ, "hours behind utc: ", 61},
    {FIELD_LONG, "longitude (+ west) (d:m:s): ", 51},
    {FIELD_LAT, "latitude (+ north) (d:m:s): ", 51},
    {FIELD_ELEV, "height above sea level (ft): ", 50},
    {FIELD_NSTEP, "number of steps to run: ", 8},
    {FIELD_PAUSE, "seconds to pause between steps: ", 8},
    {FIELD_TEMP, "temperature (deg.F): ", 58},
    {FIELD_ATMPR, "atmos pressure (in. Hg; 0 for no refraction correction): ", 22},
    {FIELD_EPOCH, "epoch (year, or e for Equinox of Date): ", 40},
    {FIELD_STPSZ, "step size increment (h:m:s, or <x>d for x days, or r for RTC): ", 16},
};

// A field with a prompt, given its answer (typed at the prompt, or given).
int apply_answer(FieldId field, const std::string& a, Circumstances& c, bool typed) {
  RunControl& run = run_control();
  switch (field) {
    case FIELD_JULIAN_DATE:
    case FIELD_UTC_DATE:
    case FIELD_UTC_TIME:
    case FIELD_LOCAL_DATE:
    case FIELD_LOCAL_TIME:
    case FIELD_LST:
      return change_time_field(a, field, c);
    case FIELD_ZONE_NAME:
      c.tzname = {};
      for (std::size_t i = 0; i < 3 && i < a.size(); ++i) c.tzname[i] = a[i];
      zone_fix();  // a zone typed by hand no longer follows the rules
      return 1;
    case FIELD_TZ:
      if (auto hours = scan_over(a, c.tz)) c.tz = *hours;
      zone_fix();
      return 1;
    case FIELD_LONG: {
      if (looks_like_place_name(a)) return apply_place(a, c, typed);
      const HemisphereAnswer h = split_hemisphere(a, 'W', 'E');  // + west
      if (auto degrees = scan_over(h.value, -c.lng * DEG_PER_RAD))
        if (auto west = within_or_refused(a, apply_hemisphere(*degrees, h.sign), MAX_LONGITUDE_DEG))
          c.lng = -*west / DEG_PER_RAD;
      return 1;
    }
    case FIELD_LAT: {
      if (looks_like_place_name(a)) return apply_place(a, c, typed);
      const HemisphereAnswer h = split_hemisphere(a, 'N', 'S');
      if (auto degrees = scan_over(h.value, c.lat * DEG_PER_RAD))
        if (auto north = within_or_refused(a, apply_hemisphere(*degrees, h.sign), MAX_LATITUDE_DEG))
          c.lat = *north / DEG_PER_RAD;
      return 1;
    }
    case FIELD_ELEV:
      if (auto feet = read_double(a)) {
        const double elev = *feet / FEET_PER_EARTH_RADIUS;
        if (auto kept = finite_or_refused(a, elev, elev * FEET_PER_EARTH_RADIUS)) {
          c.elev = *kept;
          return 1;
        }
      }
      return 0;
    case FIELD_TEMP:
      if (auto f = read_double(a)) {
        const double celsius = (*f - 32.0) * 5.0 / 9.0;
        if (auto kept = finite_or_refused(a, celsius, celsius * 1.8 + 32.0)) {
          c.temp = *kept;
          return 1;
        }
      }
      return 0;
    case FIELD_ATMPR:
      if (auto inches = read_double(a)) {
        const double millibars = *inches * MB_PER_INCH_HG;
        if (auto kept = finite_or_refused(a, millibars, millibars / MB_PER_INCH_HG)) {
          c.pressure = *kept;
          return 1;
        }
      }
      return 0;
    case FIELD_EPOCH:
      if (a[0] == 'e' || a[0] == 'E') {
        c.epoch = EOD;
      } else if (auto year = read_double(a)) {
        const double epoch = year_mjd(*year);
        if (auto kept = finite_or_refused(a, epoch, mjd_year(epoch))) c.epoch = *kept;
      }
      return 1;
    case FIELD_NSTEP:
      if (auto n = read_int(a)) run.nstep = *n;
      show_nstep(false);
      return 0;
    case FIELD_PAUSE:
      if (auto n = read_int(a)) run.pause_secs = *n;
      show_pause(false);
      return 0;
    case FIELD_STPSZ:
      change_step_size(a);
      show_step_size(false);
      set_rtc_anchor(c);
      return 0;
  }
  return 0;
}

// A field without a prompt: toggles and menu entries.
// `field` is the caller's, rewritten only when the cursor must leave the
// lower screen.
int apply_action(FieldId position, FieldId& field, Circumstances& c) {
  switch (position) {
    case FIELD_MENU:
      if (choose_menu() == 0) redraw_menu();
      return 0;
    case FIELD_DAWN_LABEL:
    case FIELD_DUSK_LABEL:
    case FIELD_NITELN_LABEL:
      toggle_twilight(c);
      return 0;
    case JUPITER_ENTRY:
      open_aux_menu(JUPITER, Menu::JUPITER, field);
      return 0;
    case SATURN_ENTRY:
      open_aux_menu(SATURN, Menu::SATURN, field);
      return 0;
    case FIELD_WATCH: {
      const DisplaySwitches& shown = display_switches();
      watch_menu(c, run_control().step_size, shown.body_mask, shown.inverted_view);
      set_rtc_anchor(c);
      return 0;
    }
    case FIELD_SEARCH:
      search_menu();
      return searching() ? 1 : 0;
    case FIELD_LISTING:
      listing_menu(pick_field);
      return listing_on() ? 1 : 0;
    case FIELD_PLOT:
      plot_menu(pick_field);
      return plotting_on() ? 1 : 0;
  }
  int row = field_row(position);
  int col = field_col(position);
  const int body = body_at_row(row);
  if (body >= 0 && col == ROW_SWITCH_COL) {
    // The objects' switches open the object menu.
    if (body == OBJ_X || body == OBJ_Y)
      edit_object(row, c);
    else
      toggle_body(row, c);
  }
  if (col == CONSTELLATION_COL) name_constellation(row, c);
  return 0;
}

}  // namespace

int change_field(std::optional<std::string_view> text, FieldId& field) {
  const FieldId position = field & FIELD_POSITION_MASK;
  Circumstances& c = circumstances();
  for (const Prompt& p : PROMPTS) {
    if (p.field != position) continue;
    auto a = answer(text, p.text, p.max);
    if (!a) return 0;
    return apply_answer(position, *a, c, !text);
  }
  return apply_action(position, field, c);
}

std::vector<std::string> take_refusals() { return std::exchange(refusals, {}); }

void field_edit_reset_for_tests() { refusals.clear(); }

}  // namespace tarvo
