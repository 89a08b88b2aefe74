// The scanners of typed answers. Scanners never
// fail: unexpected characters separate or are ignored, and components not
// typed keep the values they came in with.
#include "time/scan.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "time/sexagesimal.h"

namespace tarvo {
namespace {

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

// target * 10 + digit, held at INT_MAX rather than overflowing on a long
// run of typed digits.
int append_digit(int target, char digit) {
  const int d = digit - '0';
  if (target > (INT_MAX - d) / 10) return INT_MAX;
  return target * 10 + d;
}

}  // namespace

double leading_number(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool digits = false;
  while (i < text.size() && is_digit(text[i])) ++i, digits = true;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && is_digit(text[i])) ++i, digits = true;
  }
  if (!digits) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && is_digit(text[j])) {
      while (j < text.size() && is_digit(text[j])) ++j;
      i = j;
    }
  }
  const std::string number(text.substr(start, i - start));
  return std::strtod(number.c_str(), nullptr);
}

void scan_sexagesimal(std::string_view text, int& whole, int& min, int& sec) {
  // The components come in signed as sexa_split_signed leaves them: the sign
  // of the whole value on its first non-zero component. Scanning works on
  // the sizes, so a digit typed over a negative component cannot leave its
  // sign behind on a component typed over (-0:30 then 5 is 5:30, not -5:30).
  bool negative = whole < 0 || (whole == 0 && (min < 0 || (min == 0 && sec < 0)));
  auto size = [](int x) { return x < 0 ? (x == INT_MIN ? INT_MAX : -x) : x; };
  int parts[] = {size(whole), size(min), size(sec)};
  int current = 0;
  bool fresh = true;  // no digit yet for the current target
  bool minus = false;
  bool whole_typed = false;
  for (char ch : text) {
    if (is_digit(ch)) {
      int& target = parts[current];
      if (fresh) target = 0;
      fresh = false;
      target = append_digit(target, ch);
      if (current == 0) whole_typed = true;
    } else if (ch == '-') {
      minus = true;
    } else if (ch == ' ') {
      // ignored
    } else {
      if (current < 2) ++current;
      fresh = true;
    }
  }
  // A minus makes the value negative; a whole part typed without one makes
  // it positive (12 over -5:20:30 is 12:20:30); otherwise the sign stays.
  if (minus)
    negative = true;
  else if (whole_typed)
    negative = false;
  whole = parts[0];
  min = parts[1];
  sec = parts[2];
  sexa_put_sign(negative, whole, min, sec);
}

void scan_date(std::string_view text, int& month, double& day, int& year) {
  std::size_t i = 0;
  const std::size_t n = text.size();

  int typed_month = 0;
  bool month_typed = false;
  for (; i < n && is_digit(text[i]); ++i) {
    typed_month = append_digit(typed_month, text[i]);
    month_typed = true;
  }
  if (month_typed) month = typed_month;
  if (i >= n) return;
  ++i;  // the separator

  const std::size_t day_start = i;
  while (i < n && (is_digit(text[i]) || text[i] == '.')) ++i;
  if (i > day_start) {
    const std::string day_text(text.substr(day_start, i - day_start));
    char* end = nullptr;
    const double typed_day = std::strtod(day_text.c_str(), &end);
    if (end != day_text.c_str()) day = typed_day;
  }
  if (i >= n) return;
  ++i;  // the separator

  // The year is taken as written (90 is the year 90); text without digits
  // is a year not typed.
  const std::string year_text(text.substr(i));
  if (year_text.empty()) return;
  char* end = nullptr;
  const long typed_year = std::strtol(year_text.c_str(), &end, 10);
  if (end == year_text.c_str()) return;
  year = typed_year > INT_MAX ? INT_MAX : typed_year < -INT_MAX ? -INT_MAX : static_cast<int>(typed_year);
}

bool is_decimal_year(std::string_view text) {
  const double v = leading_number(text);
  if (v > 12 || v < 0) return true;
  int points = 0;
  int minuses = 0;
  for (char ch : text) {
    if (ch == '.')
      ++points;
    else if (ch == '-')
      ++minuses;
    else if (!is_digit(ch))
      return false;
  }
  return points == 1 && minuses <= 1;
}

double scan_sexagesimal_over(std::string_view text, double current) {
  int whole, min, sec;
  sexa_split_signed(current, whole, min, sec);
  scan_sexagesimal(text, whole, min, sec);
  return sexa_join(whole, min, sec);
}

}  // namespace tarvo
