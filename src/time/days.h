// Arithmetic on the day count: range reduction, the time of day of a
// moment and rounding to the second. Moments are MJDs (days from 1899 Dec 31
// 12h UT, a UT midnight ends in .5); times of day are hours.
#pragma once

namespace tarvo {

// value - period * floor(value / period): into [0, period). A tiny negative
// value whose sum with the period rounds to the period itself gives 0.
void reduce_range(double& value, double period);
// MJD of the UT midnight that begins the day of mjd: floor(mjd - 0.5) + 0.5.
double mjd_day(double mjd);
// UT hours since that midnight.
double mjd_hours(double mjd);
// Rounds mjd to the nearest whole second.
void nearest_second(double& mjd);

}  // namespace tarvo
