#include "output/listing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "fields/field_log.h"
#include "fields/screen_layout.h"
#include "output/output_file.h"
#include "time/calendar.h"

namespace tarvo {
namespace {

constexpr double SECONDS_PER_HOUR = 3600.0;
// How near a whole second the moment must be to count as holding one.
constexpr double WHOLE_SECOND_SLACK_S = 1e-3;

constexpr char CSV_SUFFIX[] = ".csv";
constexpr char CSV_LINE_END[] = "\r\n";  // RFC 4180 ends records with CRLF

struct Listing {
  std::array<FieldId, LIST_MAX_FIELDS> fields{};
  // The date fields, whose CSV columns are ISO 8601 dates rather than the
  // decimal year logged for them.
  std::array<bool, LIST_MAX_FIELDS> is_date{};
  int count = 0;
  bool search_listed = false;
  std::string file_name = DEFAULT_LISTING_FILE;
  bool csv = false;  // the open file is written as CSV
  // A CSV file that held nothing when it was opened takes its header after
  // the title; the data menu its fields' names are read under.
  bool header_due = false;
  Menu header_menu = Menu::PLANET_DATA;
  OutputFile out;
};

Listing listing;

// The times of day of the moment itself, whose CSV hours come from its seconds.
bool is_moment_time_field(FieldId f) { return f == FIELD_LOCAL_TIME || f == FIELD_UTC_TIME; }

// A stepped moment holds whole seconds, but its hours since midnight, formed
// from the fraction of a day, carry the noise of that fraction (18.9999999999
// for 19 h): they are formed again from the whole seconds. A moment typed
// with a fraction of a second keeps it.
double whole_second_hours(double hours) {
  const double seconds = std::round(hours * SECONDS_PER_HOUR);
  if (std::fabs(hours * SECONDS_PER_HOUR - seconds) >= WHOLE_SECOND_SLACK_S) return hours;
  return seconds / SECONDS_PER_HOUR;
}

std::string full_precision(double x) {
  std::string text;
  append_full_precision(text, x);
  return text;
}

// One CSV cell of field f, a date field or not (the listing keeps which).
std::string csv_cell(FieldId f, bool date, double value, const std::string& text) {
  return csv_quoted(date ? iso_date(text) : full_precision(csv_number(f, value)));
}

// 10^0 to 10^16.
constexpr std::array<std::uint64_t, 17> POWERS_OF_TEN = [] {
  std::array<std::uint64_t, 17> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10u;
  return p;
}();

// round(m * 10^p / 2^s), the halfway case to even: m < 2^53, p <= 16 and
// 1 <= s <= 80 keep every product inside 128 bits. Out of line: few numbers
// need it, and inlined its masks are formed for every number.
[[gnu::noinline]] std::uint64_t scaled_round(std::uint64_t m, int p, int s) {
  const unsigned __int128 n = static_cast<unsigned __int128>(m) * POWERS_OF_TEN[static_cast<std::size_t>(p)];
  const unsigned __int128 one = 1;
  const unsigned __int128 rest = n & ((one << s) - 1);
  const unsigned __int128 half = one << (s - 1);
  std::uint64_t q = static_cast<std::uint64_t>(n >> s);
  if (rest > half || (rest == half && (q & 1u))) ++q;
  return q;
}

// 10^0 to 10^16 as doubles, each exact.
constexpr std::array<double, 17> DOUBLE_POWERS_OF_TEN = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,
                                                         1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                                         1e12, 1e13, 1e14, 1e15, 1e16};

// round(a * 10^p) as scaled_round(m, p, s) gives it, for a = m 2^-s: the
// double product rounds the same way unless it lies within its own rounding
// error (half a unit in its last place) of a half, where the exact product
// decides.
std::uint64_t round_scaled(double a, std::uint64_t m, int p, int s) {
  const double y = a * DOUBLE_POWERS_OF_TEN[static_cast<std::size_t>(p)];
  const auto whole = static_cast<std::uint64_t>(y);
  const double fraction = y - static_cast<double>(whole);  // exact
  if (std::fabs(fraction - 0.5) > y * 0x1p-52) return whole + (fraction > 0.5 ? 1u : 0u);
  return scaled_round(m, p, s);
}

constexpr std::uint64_t TWELVE_DIGITS_LOW = 100000000000ULL;    // 10^11
constexpr std::uint64_t TWELVE_DIGITS_HIGH = 1000000000000ULL;  // 10^12

// "00" to "99".
constexpr std::array<char, 200> DIGIT_PAIRS = [] {
  std::array<char, 200> p{};
  for (int i = 0; i < 100; ++i) {
    p[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    p[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return p;
}();

// v < 10^6 as six digits, leading zeros kept.
void write_six_digits(std::uint32_t v, char* out) {
  const std::uint32_t high = v / 10000u;
  const std::uint32_t rest = v - high * 10000u;
  const std::uint32_t middle = rest / 100u;
  const std::uint32_t low = rest - middle * 100u;
  std::memcpy(out, &DIGIT_PAIRS[2 * high], 2);
  std::memcpy(out + 2, &DIGIT_PAIRS[2 * middle], 2);
  std::memcpy(out + 4, &DIGIT_PAIRS[2 * low], 2);
}

}  // namespace

void append_full_precision(std::string& line, double x) {
  char text[FULL_PRECISION_MAX];
  line.append(text, static_cast<std::size_t>(write_full_precision(text, x) - text));
}

char* write_full_precision(char* out, double x) {
  const double a = std::fabs(x);
  if (a >= 1e-4 && a < 1e11) {
    // a = m 2^-s exactly (a normal number); |a| < 2^37 and >= 2^-14 give
    // s from 16 to 67.
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const auto m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int s = 1075 - static_cast<int>(bits >> 52);
    // The decimal exponent of the value rounded to twelve digits, as "%e"
    // would show it: from the decade of the binary exponent, a's or the one
    // below (floor of e2 log10 2, e2 from -14 to 36), corrected by the
    // digits' count. Twelve digits of a decade too low are too many, so the
    // count moves it up to a's; from a's, to the next when the digits round
    // up to 10^12.
    const int e2 = 52 - s;
    int x10 = std::clamp(e2 * 30103 / 100000 - (e2 < 0 ? 1 : 0), -5, 10);
    std::uint64_t q = 0;
    for (int tries = 0; tries < 4 && x10 >= -5 && x10 <= 11; ++tries) {
      q = round_scaled(a, m, 11 - x10, s);
      if (q >= TWELVE_DIGITS_HIGH) {
        ++x10;
      } else if (q < TWELVE_DIGITS_LOW) {
        --x10;
      } else {
        break;
      }
    }
    if (q >= TWELVE_DIGITS_LOW && q < TWELVE_DIGITS_HIGH && x10 >= -4 && x10 < 12 && 11 - x10 <= 16) {
      // The twelve digits: two halves of six in 32 bits, two digits at a
      // time; the rest of the buffer lets the copies below be of fixed size.
      char digits[24] = {};
      write_six_digits(static_cast<std::uint32_t>(q / 1000000u), digits);
      write_six_digits(static_cast<std::uint32_t>(q % 1000000u), digits + 6);
      int last = 11;  // the last digit kept: trailing zeros go
      while (last > 0 && digits[last] == '0') --last;
      // At most a sign, "0.", three zeros and twelve digits; the fixed-size
      // copies write up to 14 characters past the text's end.
      *out = '-';
      out += std::signbit(x) ? 1 : 0;
      if (x10 >= 0) {
        std::memcpy(out, digits, 12);
        if (last <= x10) return out + x10 + 1;
        out[x10 + 1] = '.';
        std::memcpy(out + x10 + 2, digits + x10 + 1, 12);
        return out + last + 2;
      }
      std::memcpy(out, "0.000", 5);
      out += 1 - x10;
      std::memcpy(out, digits, 12);
      return out + last + 1;
    }
  }
  // At most a sign, twelve digits, a point and an exponent of three digits.
  const int n = std::snprintf(out, FULL_PRECISION_MAX, "%.12g", x);
  return out + (n > 0 ? std::min(n, static_cast<int>(FULL_PRECISION_MAX) - 1) : 0);
}

namespace {

std::string csv_header(Menu menu) {
  std::string line;
  for (int i = 0; i < listing.count; ++i) {
    if (i > 0) line += ',';
    line += csv_quoted(field_name(listing.fields[i], menu));
  }
  return line + CSV_LINE_END;
}

// Every column of a CSV row is there, empty for a field the log does not know.
std::string csv_row() {
  std::string line;
  for (int i = 0; i < listing.count; ++i) {
    if (i > 0) line += ',';
    double value;
    std::string text;
    if (get_logged_field(listing.fields[i], value, &text) != 0) continue;
    line += csv_cell(listing.fields[i], listing.is_date[i], value, text);
  }
  return line + CSV_LINE_END;
}

// The header, once, ahead of whatever is written first after the title.
std::string due_header() {
  if (!listing.header_due) return {};
  listing.header_due = false;
  return csv_header(listing.header_menu);
}

// A title is a record of its own: the title in the first column and the
// others empty, so that every record has as many fields as the header.
std::string csv_title(const std::string& title) {
  const int empty_columns = std::max(listing.count - 1, 0);
  return csv_quoted(title) + std::string(static_cast<std::size_t>(empty_columns), ',') +
         CSV_LINE_END;
}

std::string text_line() {
  std::string line;
  for (int i = 0; i < listing.count; ++i) {
    double value;
    std::string text;
    if (get_logged_field(listing.fields[i], value, &text) != 0) continue;
    line += text;
    line += "  ";
  }
  return line + "\n";
}

// Proleptic Gregorian date of a day counted from 1970 Jan 1 (Hinnant's
// civil_from_days).
void civil_from_days(long long z, long long& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2);
}

constexpr long long DAYS_1970_FROM_1899_DEC_31 = 25568;
// Far beyond any date the screen shows; keeps the day count exact.
constexpr double MAX_DAYS = 1e12;

}  // namespace

bool listing_on() { return output_is_open(listing.out); }

std::span<const FieldId> listed_fields() {
  return std::span<const FieldId>(listing.fields.data(), static_cast<std::size_t>(listing.count));
}

bool search_listed() { return listing.search_listed; }

void release_listed_fields() {
  for (int i = 0; i < listing.count; ++i) log_field_off(listing.fields[i]);
  listing.count = 0;
  listing.search_listed = false;
}

int list_field(FieldId f) {
  if (listing.count >= LIST_MAX_FIELDS || log_field_on(f) != 0) return -1;
  listing.is_date[listing.count] = csv_date_field(f);
  listing.fields[listing.count++] = f;
  if (f == FIELD_SEARCH) listing.search_listed = true;
  return 0;
}

const std::string& listing_file_name() { return listing.file_name; }
void set_listing_file_name(const std::string& name) { listing.file_name = name; }

bool listing_is_csv() {
  const std::string_view name = listing.file_name;
  const std::string_view suffix = CSV_SUFFIX;
  return name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
}

int open_listing(bool append, Menu menu, std::string& error) {
  if (output_open(listing.out, listing.file_name, append, error) != 0) return -1;
  listing.csv = listing_is_csv();
  // An appended CSV file already has its header.
  listing.header_due = listing.csv && output_empty(listing.out);
  listing.header_menu = menu;
  return 0;
}

int write_listing_title(const std::string& title, std::string& error) {
  std::string text;
  if (!title.empty()) text = listing.csv ? csv_title(title) : title + "\n";
  text += due_header();
  return text.empty() ? 0 : output_write(listing.out, text, error);
}

std::string listing_line() { return listing.csv ? csv_row() : text_line(); }

int write_listing_line(std::string& error) {
  return output_write(listing.out, due_header() + listing_line(), error);
}

int close_listing(std::string& error) { return output_close(listing.out, error); }

bool csv_date_field(FieldId f) {
  const UpperField* u = upper_field(f);
  return u && u->kind == ValueKind::DATE;
}

std::string csv_value(FieldId f, double value, const std::string& text) {
  return csv_cell(f, csv_date_field(f), value, text);
}

double csv_number(FieldId f, double value) { return is_moment_time_field(f) ? whole_second_hours(value) : value; }

bool csv_listing_on() { return listing_on() && listing.csv; }

std::string csv_quoted(const std::string& field) {
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (char ch : field) {
    if (ch == '"') quoted += '"';
    quoted += ch;
  }
  return quoted + "\"";
}

std::string iso_date(const std::string& shown_date) {
  int month, day, year;
  if (std::sscanf(shown_date.c_str(), "%d/%d/%d", &month, &day, &year) != 3) return {};
  if (month < 1 || month > 12 || day < 1 || day > 31 || year == 0) return {};
  // The day of the date as the screen's calendar reckons it (Julian before
  // 1582), then that day in the proleptic Gregorian calendar.
  const double days = std::floor(cal_mjd(month, day, year) + 0.5);
  if (!(std::fabs(days) < MAX_DAYS)) return {};
  long long y;
  int m, d;
  civil_from_days(static_cast<long long>(days) - DAYS_1970_FROM_1899_DEC_31, y, m, d);
  char text[40];
  // Years outside 0000 to 9999 take the expanded form with its sign.
  std::snprintf(text, sizeof text, y >= 0 && y <= 9999 ? "%04lld-%02d-%02d" : "%+05lld-%02d-%02d",
                y, m, d);
  return text;
}

void listing_reset_for_tests() {
  std::string ignored;
  output_close(listing.out, ignored);
  listing = Listing{};
}

}  // namespace tarvo
