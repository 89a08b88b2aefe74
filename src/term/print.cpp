// Printers: a value is formatted into an 80-character buffer, offered to the
// field log under its screen position, then written unless output is
// suppressed.
#include "term/print.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "fields/field_id.h"
#include "fields/field_log.h"
#include "term/console.h"
#include "time/calendar.h"
#include "time/sexagesimal.h"
#include "time/units.h"

namespace tarvo {
namespace {

constexpr int TEXT_BUFFER = 80;
// Minutes from which print_sexa_minutes carries, by number of decimals.
constexpr std::array<double, 10> CARRY_LIMITS = {
    59.5,         59.95,         59.995,         59.9995,         59.99995,
    59.999995,    59.9999995,    59.99999995,    59.999999995,    59.9999999995,
};
// Blanks for print_blanks, a row's width at a time.
constexpr std::string_view BLANKS =
    "                                                                                ";

bool suppressed = false;

// Field widths by FieldId; 0 where no field is known.
std::array<unsigned char, SCREEN_ROWS * SCREEN_COLS> widths{};

bool on_screen(int row, int col) {
  return row >= 1 && row <= SCREEN_ROWS && col >= 1 && col <= SCREEN_COLS;
}

// Truncation toward zero that stays defined for values no int can hold
// (non-finite ones give 0).
long truncate_to_long(double x) {
  if (!std::isfinite(x)) return 0;
  constexpr double limit = 2147483647.0;  // 32-bit, as on every platform we build for
  if (x >= limit) return 2147483647L;
  if (x <= -limit) return -2147483647L;
  return static_cast<long>(x);
}

// A value printer forms its text only when it is shown or logged.
// A number only the log keeps, and only as a number, is logged at once.
bool text_wanted(int row, int col, double logged) {
  if (!suppressed) return true;
  return log_value_if_only(row, col, logged) == LogDue::TEXT;
}

void log_and_print(int row, int col, double x, const char* text) {
  log_field_value(row, col, x, text);
  print_in_field(row, col, text);
}

// Length of the UTF-8 sequence of a printable character (U+00A0 and above)
// that starts text, or 0 when text does not start with one.
std::size_t printable_utf8_length(std::string_view text) {
  char32_t code = 0;
  const std::size_t length = utf8_character(text, code);
  // The C1 controls are not text.
  return length > 0 && code >= 0xA0 ? length : 0;
}

}  // namespace

void set_field_width(int row, int col, int width) {
  if (!on_screen(row, col)) return;
  widths[field_id(row, col)] = static_cast<unsigned char>(std::clamp(width, 0, SCREEN_COLS - col + 1));
}

int field_width(int row, int col) { return on_screen(row, col) ? widths[field_id(row, col)] : 0; }

void clear_field_widths(int first_row, int last_row) {
  for (int row = std::max(first_row, 1); row <= std::min(last_row, SCREEN_ROWS); ++row)
    for (int col = 1; col <= SCREEN_COLS; ++col) widths[field_id(row, col)] = 0;
}

std::string fit_to_field(std::string_view text, int width) {
  if (width <= 0) return std::string(text);
  const auto w = static_cast<std::size_t>(width);
  if (text.size() > w) return std::string(w, '*');
  std::string fitted(text);
  fitted.append(w - text.size(), ' ');
  return fitted;
}

void print_in_field(int row, int col, std::string_view text) {
  const int width = field_width(row, col);
  if (width == 0)
    print_at(row, col, text);
  else
    print_at(row, col, fit_to_field(text, width));
}

std::string visible_text(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    const auto ch = static_cast<unsigned char>(text[0]);
    if (ch >= ' ' && ch < 0x7F) {
      shown.push_back(static_cast<char>(ch));
      text.remove_prefix(1);
      continue;
    }
    if (ch >= 0x80) {
      if (const std::size_t n = printable_utf8_length(text)) {
        shown.append(text.substr(0, n));
        text.remove_prefix(n);
        continue;
      }
      shown += "M-";
    }
    const unsigned low = ch & 0x7Fu;
    if (low < ' ') {
      shown.push_back('^');
      shown.push_back(static_cast<char>(low + '@'));
    } else if (low == 0x7F) {
      shown += "^?";
    } else {
      shown.push_back(static_cast<char>(low));
    }
    text.remove_prefix(1);
  }
  return shown;
}

void print_at(int row, int col, std::string_view text) {
  if (suppressed) return;
  cursor_to(row, col);
  // Text at a position is cells, never cursor motion: a control character
  // (from a zone name, say) shows as the screen's '?' rather than moving
  // the rest of the text out of its place or ringing the bell.
  const auto is_control = [](char ch) { return (ch >= 0 && ch < ' ') || ch == 0x7F; };
  if (std::none_of(text.begin(), text.end(), is_control)) {
    console_write(text);
    return;
  }
  std::string cells(text);
  std::replace_if(cells.begin(), cells.end(), is_control, '?');
  console_write(cells);
}

void print_char_at(int row, int col, char ch) { print_at(row, col, std::string_view(&ch, 1)); }

void print_blanks(int row, int col, int n) {
  if (suppressed || n <= 0) return;
  cursor_to(row, col);
  for (; n > 0; n -= static_cast<int>(BLANKS.size())) console_write(BLANKS.substr(0, static_cast<std::size_t>(n)));
}

void clear_eol_at(int row, int col) {
  if (suppressed) return;
  cursor_to(row, col);
  clear_to_eol();
}

void show_message(std::string_view text) {
  cursor_to(1, 1);
  clear_to_eol();
  cursor_to(1, 1);
  // One row: past column 80 the text would run on over the screen below,
  // which nothing draws again for it.
  const std::string shown = visible_text(text);
  console_write(std::string_view(shown).substr(0, SCREEN_COLS));
}

int show_error(std::string_view text) {
  show_message(text);
  return read_char();
}

void show_notice(std::string_view text) {
  show_message(text);
  wait_for_key();
}

void suppress_output() { suppressed = true; }
void resume_output() { suppressed = false; }
bool output_suppressed() { return suppressed; }

void print_formatted(int row, int col, const char* format, double x) {
  if (!text_wanted(row, col, x)) return;
  char text[TEXT_BUFFER];
  std::snprintf(text, sizeof text, format, x);
  log_and_print(row, col, x, text);
}

void print_rounded(int row, int col, const char* format, double x) {
  if (!text_wanted(row, col, x)) return;
  const int n = static_cast<int>(truncate_to_long(x >= 0 ? x + 0.5 : x - 0.5));
  char text[TEXT_BUFFER];
  std::snprintf(text, sizeof text, format, n);
  log_and_print(row, col, x, text);
}

std::string sexa_minutes_text(int width, int decimals, int modulus, double x) {
  bool negative = false;
  if (x < 0) {
    // A negative value that would show as zero loses its sign.
    if (x <= -std::pow(10.0, -decimals) / 120.0) {
      negative = true;
      x = -x;
    } else {
      x = 0;
    }
  } else if (x == 0) {
    x = 0;  // -0.0 too: its minutes would show as "-0.0"
  }
  long whole = truncate_to_long(x);
  double minutes = (x - static_cast<double>(whole)) * 60.0;

  // Carry instead of showing 60 minutes: the limit is 59.5, 59.95, 59.995...
  // as decimal literals, so each is the very number those digits name.
  if (minutes >= CARRY_LIMITS[static_cast<std::size_t>(decimals < 0 ? 0 : decimals > 9 ? 9 : decimals)]) {
    ++whole;
    minutes = 0;
  }
  if (modulus > 0) whole %= modulus;

  // One snprintf: "%*ld" pads as "%*s" of the "%ld" text would; only a
  // negative zero needs its text spelt out.
  char text[TEXT_BUFFER];
  const int rounded = static_cast<int>(truncate_to_long(minutes + 0.5));
  int length = 0;
  if (whole == 0 && negative) {
    length = decimals == 0
                 ? std::snprintf(text, sizeof text, "%*s:%02d", width, "-0", rounded)
                 : std::snprintf(text, sizeof text, "%*s:%0*.*f", width, "-0", decimals + 3,
                                 decimals, minutes);
  } else {
    const long shown = negative ? -whole : whole;
    length = decimals == 0
                 ? std::snprintf(text, sizeof text, "%*ld:%02d", width, shown, rounded)
                 : std::snprintf(text, sizeof text, "%*ld:%0*.*f", width, shown, decimals + 3,
                                 decimals, minutes);
  }
  if (length < 0) text[0] = '\0';
  return text;
}

void print_sexa_minutes(int row, int col, int width, int decimals, int modulus, double x) {
  if (!text_wanted(row, col, x)) return;
  log_and_print(row, col, x, sexa_minutes_text(width, decimals, modulus, x).c_str());
}

void print_sexa_seconds(int row, int col, int width, double x) {
  if (!text_wanted(row, col, x)) return;
  int whole, min, sec;
  bool negative;
  sexa_split(x, whole, min, sec, negative);
  char text[TEXT_BUFFER];
  if (whole == 0 && negative)
    std::snprintf(text, sizeof text, "%*s-0:%02d:%02d", width - 2, "", min, sec);
  else
    std::snprintf(text, sizeof text, "%*d:%02d:%02d", width, negative ? -whole : whole, min, sec);
  log_and_print(row, col, x, text);
}

void print_date(int row, int col, double mjd) {
  // Neither shown nor logged: not even the year is worked out.
  if (suppressed && !field_logged(row, col)) return;
  if (!text_wanted(row, col, mjd_year(mjd))) return;
  int month, year;
  double day;
  mjd_cal(mjd, month, day, year);
  char text[TEXT_BUFFER];
  std::snprintf(text, sizeof text, "%2d/%02d/%-4d", month, static_cast<int>(truncate_to_long(day)), year);
  log_and_print(row, col, mjd_year(mjd), text);
}

void print_hours_rad(int row, int col, double radians) {
  print_sexa_minutes(row, col, 2, 1, 24, radians * 180.0 / PI / 15.0);
}

void print_time_hm(int row, int col, double hours) { print_sexa_minutes(row, col, 2, 0, 24, hours); }

void print_degrees_dm(int row, int col, double radians) {
  print_sexa_minutes(row, col, 3, 0, 360, radians * 180.0 / PI);
}

void print_time_hms(int row, int col, double hours) { print_sexa_seconds(row, col, 2, hours); }

void print_hms_wide(int row, int col, double hours) { print_sexa_seconds(row, col, 3, hours); }

void print_degrees_dms(int row, int col, double radians) {
  print_sexa_seconds(row, col, 4, radians * 180.0 / PI);
}

}  // namespace tarvo
