// The upper screen's layout: each value is printed at its field's position
// in its fixed format, so that the field log finds it there.
#include "driver/main_screen.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "astro/angles.h"
#include "driver/session.h"
#include "sky/rise_set.h"
#include "fields/field_log.h"
#include "term/console.h"
#include "term/print.h"
#include "time/calendar.h"
#include "driver/month_calendar.h"

namespace tarvo {
namespace {

static_assert(FIELD_ZONE_NAME == 160 && FIELD_LOCAL_TIME == 164 && FIELD_LOCAL_DATE == 173);
static_assert(FIELD_UTC_TIME == 244 && FIELD_UTC_DATE == 253 && FIELD_JULIAN_DATE == 329);
static_assert(FIELD_WATCH == 400 && FIELD_LISTING == 480 && FIELD_SEARCH == 560);
static_assert(FIELD_PLOT == 640 && FIELD_MENU == 720 && FIELD_LST == 192);
// The twilight values are printed at column 36, so their FieldIds are 355,
// 435 and 515 (not one more: the value and its FieldId name the same cell).
static_assert(FIELD_DAWN_LABEL == 346 && FIELD_DAWN == 355 && FIELD_DUSK_LABEL == 426);
static_assert(FIELD_DUSK == 435 && FIELD_NITELN_LABEL == 506 && FIELD_NITELN == 515);
static_assert(FIELD_NSTEP == 672 && FIELD_STPSZ == 751 && FIELD_LAT == 207);
static_assert(FIELD_LONG == 287 && FIELD_ELEV == 369 && FIELD_TEMP == 449);
static_assert(FIELD_ATMPR == 529 && FIELD_TZ == 608 && FIELD_EPOCH == 689);
static_assert(FIELD_PAUSE == 769);

// The Julian date's label, mended where the value's leading blank would cover it.
constexpr std::string_view JULIAN_DATE_LABEL = upper_field(FIELD_JULIAN_DATE)->label;
constexpr int JULIAN_DATE_LABEL_COL = upper_field(FIELD_JULIAN_DATE)->label_col;

constexpr int BAR_COLUMNS[] = {25, 42, 59};
constexpr int FIRST_UPPER_ROW = 3;
constexpr int LAST_UPPER_ROW = 10;

constexpr char NOTICE[] = "NEW CIRCUMSTANCES";
constexpr int NOTICE_WIDTH = 17;
constexpr int TWILIGHT_WIDTH = 5;

// A step size no one can type, so that the first display always writes.
constexpr double NO_STEP_SHOWN = -123.456;

// Each value of the upper screen owns the columns from its own up to the
// next value, bar or label of its row: the values of ordinary circumstances
// fill their formats' widths, and the column before a bar takes what is
// still a real value (a date of 4713 BC, a distant JD).
struct FieldSpan {
  int row, col, width;
};
constexpr int SPAN_COUNT = [] {
  int n = 0;
  for (const UpperField& f : UPPER_FIELDS) n += f.width > 0;
  return n;
}();
// Gathered once: every pass declares them.
constexpr std::array<FieldSpan, SPAN_COUNT> FIELD_SPANS = [] {
  std::array<FieldSpan, SPAN_COUNT> spans{};
  int n = 0;
  for (const UpperField& f : UPPER_FIELDS)
    if (f.width > 0) spans[n++] = {f.row(), f.col(), f.width};
  return spans;
}();

void declare_upper_fields() {
  for (const FieldSpan& f : FIELD_SPANS) set_field_width(f.row, f.col, f.width);
}

int last_nstep = 0;
int last_pause = 0;
double last_step_size = NO_STEP_SHOWN;
int last_notice = -1;
// The time zone last shown; plain steps rewrite it only when it changed.
double last_tz = 0.0;

void print_int(int row, int col, const char* format, int value) {
  char text[80];
  std::snprintf(text, sizeof text, format, value);
  print_in_field(row, col, text);
}

// The Julian date's 14 columns begin on the last letter of its label, and
// every JD from 0 to 10^7 fills only 13 of them. Its leading blank is not
// written but the label's letter is, so "JulianDate" stays whole (and is
// mended after a longer date had covered it). The field log gets the full
// text, as for any value printed at (5, 10).
// A JD of 10^8 or more, or of -10^6 or less, has no leading blank: it is
// shown from the column after the label with as many decimals as fit there
// (stars when not even the whole days do), never over the label.
void show_julian_date(double jd) {
  const int row = field_row(FIELD_JULIAN_DATE);
  const int col = field_col(FIELD_JULIAN_DATE);
  if (output_suppressed() && !field_logged(row, col)) return;  // no one sees the text
  char text[80];
  std::snprintf(text, sizeof text, "%14.5f", jd);
  log_field_value(row, col, jd, text);
  const int room = field_width(row, col) - 1;  // behind the label's last letter
  std::string shown = fit_to_field(text, field_width(row, col));
  if (room <= 0) {
    print_at(row, col, shown);
    return;
  }
  if (shown[0] == ' ') {
    shown.erase(0, 1);
  } else {
    shown = std::string(static_cast<std::size_t>(room), '*');
    for (int decimals = 5; decimals >= 0; --decimals) {
      char fewer[80];
      std::snprintf(fewer, sizeof fewer, "%.*f", decimals, jd);
      if (static_cast<int>(std::strlen(fewer)) <= room) {
        shown = fit_to_field(fewer, room);
        break;
      }
    }
  }
  print_at(row, JULIAN_DATE_LABEL_COL, JULIAN_DATE_LABEL);
  print_at(row, col + 1, shown);
}

}  // namespace

void draw_frame() {
  print_at(SEPARATOR_ROW, 1, std::string(SCREEN_COLS, BOX_HORIZONTAL_DOUBLE));
  for (int col : BAR_COLUMNS) {
    for (int row = FIRST_UPPER_ROW; row <= LAST_UPPER_ROW; ++row) {
      print_char_at(row, col, BOX_VERTICAL);
    }
    print_char_at(SEPARATOR_ROW, col, BOX_TEE_UP_DOUBLE);
  }
}

void draw_labels() {
  declare_upper_fields();
  for (const UpperField& f : UPPER_FIELDS)
    if (!f.label.empty()) print_at(f.row(), f.label_col, f.label);
}

void show_circumstances(const Circumstances& c, Redraw how) {
  // Widths shape only what is written; a pass that shows nothing leaves
  // them as the last pass that did (a full redraw, which every session
  // starts with, draws the labels and declares them) left them.
  if (!output_suppressed()) {
    declare_upper_fields();
    // At most three characters of the zone name, which need not end in a NUL.
    const int zone_length = static_cast<int>(strnlen(c.tzname.data(), c.tzname.size()));
    char text[80];
    std::snprintf(text, sizeof text, "%-3.*s", zone_length < 3 ? zone_length : 3, c.tzname.data());
    print_at(field_row(FIELD_ZONE_NAME), field_col(FIELD_ZONE_NAME), text);
  }

  const double local = c.mjd - c.tz / 24.0;
  print_time_hms(field_row(FIELD_LOCAL_TIME), field_col(FIELD_LOCAL_TIME), mjd_hours(local));
  print_date(field_row(FIELD_LOCAL_DATE), field_col(FIELD_LOCAL_DATE), local);
  print_time_hms(field_row(FIELD_UTC_TIME), field_col(FIELD_UTC_TIME), mjd_hours(c.mjd));
  print_date(field_row(FIELD_UTC_DATE), field_col(FIELD_UTC_DATE), c.mjd);
  show_julian_date(c.mjd + MJD_JD_OFFSET);
  // The sidereal time is worked out only for a reader.
  if (!output_suppressed() || field_logged(field_row(FIELD_LST), field_col(FIELD_LST)))
    print_time_hms(field_row(FIELD_LST), field_col(FIELD_LST), local_sidereal_time(c));

  if (how != Redraw::STEP) {
    print_degrees_dms(field_row(FIELD_LAT), field_col(FIELD_LAT), c.lat);
    // Longitude is shown positive west.
    print_degrees_dms(field_row(FIELD_LONG), field_col(FIELD_LONG), -c.lng);
    print_formatted(field_row(FIELD_ELEV), field_col(FIELD_ELEV), "%5g ft",
                    c.elev * FEET_PER_EARTH_RADIUS);
    print_formatted(field_row(FIELD_TEMP), field_col(FIELD_TEMP), "%6g F", c.temp * 1.8 + 32.0);
    print_formatted(field_row(FIELD_ATMPR), field_col(FIELD_ATMPR), "%5.2f in",
                    c.pressure / MB_PER_INCH_HG);
    print_hms_wide(field_row(FIELD_TZ), field_col(FIELD_TZ), c.tz);
    last_tz = c.tz;
    if (c.epoch == EOD) {
      print_in_field(field_row(FIELD_EPOCH), field_col(FIELD_EPOCH), "(OfDate)");
    } else {
      print_formatted(field_row(FIELD_EPOCH), field_col(FIELD_EPOCH), "%8.1f", mjd_year(c.epoch));
    }
  }

  // A zone that follows its rules changes its offset between steps.
  if (how == Redraw::STEP && c.tz != last_tz) {
    print_hms_wide(field_row(FIELD_TZ), field_col(FIELD_TZ), c.tz);
    last_tz = c.tz;
  }

  show_calendar(c, how == Redraw::FULL);
}

void show_twilight(const Circumstances& c, bool force) {
  double dawn = 0.0;
  double dusk = 0.0;
  int flags = 0;
  if (twilight(c, dawn, dusk, flags) == 0 && !force) return;
  // No dawn or dusk when the Sun stays above the twilight limit all night,
  // or (polar night) below it all day; then the times hold nothing.
  if (flags & (RS_CIRCUMPOLAR | RS_NEVERUP | RS_ERROR)) {
    print_blanks(field_row(FIELD_DAWN), field_col(FIELD_DAWN), TWILIGHT_WIDTH);
    print_blanks(field_row(FIELD_DUSK), field_col(FIELD_DUSK), TWILIGHT_WIDTH);
    print_in_field(field_row(FIELD_NITELN), field_col(FIELD_NITELN), "-----");
    return;
  }
  print_time_hm(field_row(FIELD_DAWN), field_col(FIELD_DAWN), dawn);
  print_time_hm(field_row(FIELD_DUSK), field_col(FIELD_DUSK), dusk);
  double night = dawn - dusk;
  reduce_range(night, 24.0);
  print_time_hm(field_row(FIELD_NITELN), field_col(FIELD_NITELN), night);
}

void clear_twilight() {
  for (FieldId f : {FIELD_DAWN, FIELD_DUSK, FIELD_NITELN}) {
    print_blanks(field_row(f), field_col(f), TWILIGHT_WIDTH);
  }
}

void show_nstep(bool force) {
  const int nstep = run_control().nstep;
  if (!force && nstep == last_nstep) return;
  print_int(field_row(FIELD_NSTEP), field_col(FIELD_NSTEP), "%8d", nstep);
  last_nstep = nstep;
}

void show_pause(bool force) {
  const int pause = run_control().pause_secs;
  if (!force && pause == last_pause) return;
  print_int(field_row(FIELD_PAUSE), field_col(FIELD_PAUSE), "%8d", pause);
  last_pause = pause;
}

void show_step_size(bool force) {
  const double step = run_control().step_size;
  if (!force && step == last_step_size) return;
  const int row = field_row(FIELD_STPSZ);
  const int col = field_col(FIELD_STPSZ);
  if (step == RTC) {
    print_in_field(row, col, " RT CLOCK");
  } else if (std::fabs(step) >= 24.0) {
    print_formatted(row, col, "%6.4g dy", step / 24.0);
  } else {
    print_hms_wide(row, col, step);
  }
  last_step_size = step;
}

void show_new_circumstances(bool on) {
  const int state = on ? 1 : 0;
  if (state == last_notice) return;
  if (on) {
    print_at(NOTICE_ROW, NOTICE_COL, NOTICE);
  } else {
    print_blanks(NOTICE_ROW, NOTICE_COL, NOTICE_WIDTH);
  }
  last_notice = state;
}

void redraw_new_circumstances() {
  if (last_notice == 1) print_at(NOTICE_ROW, NOTICE_COL, NOTICE);
}

void main_screen_reset_for_tests() {
  last_nstep = 0;
  last_pause = 0;
  last_step_size = NO_STEP_SHOWN;
  last_notice = -1;
  last_tz = 0.0;
}

}  // namespace tarvo
