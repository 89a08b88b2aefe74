// Sexagesimal components of hours and degrees, as the printers show them
// and the field editor combines them.
#include "time/sexagesimal.h"

#include <climits>
#include <cmath>

namespace tarvo {
namespace {

// Truncation toward zero, defined for every double (non-finite gives 0).
int truncate_to_int(double x) {
  if (!std::isfinite(x)) return 0;
  if (x >= INT_MAX) return INT_MAX;
  if (x <= -INT_MAX) return -INT_MAX;
  return static_cast<int>(x);
}

}  // namespace

void sexa_split(double x, int& whole, int& min, int& sec, bool& negative) {
  negative = x < 0;
  x = std::fabs(x);
  // A value past what the whole part holds keeps only its saturated whole
  // part: its minutes and seconds would overflow the carry below.
  if (x >= INT_MAX) {
    whole = INT_MAX;
    min = sec = 0;
    return;
  }
  whole = truncate_to_int(x);
  const double f = (x - whole) * 60.0;
  min = truncate_to_int(f);
  sec = truncate_to_int((f - min) * 60.0 + 0.5);
  if (sec == 60) {  // 1:59:60 is 2:00:00
    if (++min == 60) {
      ++whole;
      min = 0;
    }
    sec = 0;
  }
  if (whole == 0 && min == 0 && sec == 0) negative = false;
}

void sexa_put_sign(bool negative, int& whole, int& min, int& sec) {
  if (!negative) return;
  if (whole != 0)
    whole = -whole;
  else if (min != 0)
    min = -min;
  else
    sec = -sec;
}

void sexa_split_signed(double x, int& whole, int& min, int& sec) {
  bool negative;
  sexa_split(x, whole, min, sec, negative);
  sexa_put_sign(negative, whole, min, sec);
}

double sexa_join(int whole, int min, int sec) {
  double sign = 1.0;
  if (whole < 0) {
    sign = -1.0;
    whole = -whole;
  } else if (min < 0) {
    sign = -1.0;
    min = -min;
  } else if (sec < 0) {
    sign = -1.0;
    sec = -sec;
  }
  return sign * (whole + (min + sec / 60.0) / 60.0);
}

}  // namespace tarvo
