// Arithmetic on the day count: range reduction, the time of day of a
// moment and rounding to the second. Moments are MJDs (days from 1899 Dec 31
// 12h UT, a UT midnight ends in .5); times of day are hours.
#pragma once

#include <cmath>

namespace tarvo {

// value - period * floor(value / period): into [0, period). A tiny negative
// value whose sum with the period rounds to the period itself gives 0.
// Inline: every place of every body goes through it several times.
inline void reduce_range(double& value, double period) {
  // Most values are in range already or one period out: for them the
  // quotient's floor is 0 or +-1, so these shortcuts give the very bits of
  // the general form below without its division (a zero goes the second
  // way, which makes -0 the +0 the general form gives).
  if (value > 0.0 && value < period) return;
  if (value >= -period && value < 2.0 * period) {
    value += value < 0.0 ? period : -period;
  } else {
    value -= period * std::floor(value / period);
  }
  // Rounding of value / period can leave the result a hair outside: a tiny
  // negative value plus the period rounds to the period itself.
  if (value < 0.0) value += period;
  if (value >= period) value -= period;
}
// MJD of the UT midnight that begins the day of mjd: floor(mjd - 0.5) + 0.5.
double mjd_day(double mjd);
// UT hours since that midnight.
double mjd_hours(double mjd);
// Rounds mjd to the nearest whole second.
void nearest_second(double& mjd);

}  // namespace tarvo
