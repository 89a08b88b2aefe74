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
  value -= period * std::floor(value / period);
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
