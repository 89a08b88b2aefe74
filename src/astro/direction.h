// Directions as unit vectors. A place turned through several frames in a
// row (ecliptic, equator, precession, the hour angle, parallax, the
// horizon) is turned as a vector, and its angles are formed once at the
// end instead of after every step.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "time/days.h"
#include "time/units.h"

namespace tarvo {

// x toward longitude-like 0 on the equator-like circle, y a quarter turn
// on, z toward the pole.
using Direction = std::array<double, 3>;

inline Direction direction(double lon_like, double lat_like) {
  const double c = std::cos(lat_like);
  return {c * std::cos(lon_like), c * std::sin(lon_like), std::sin(lat_like)};
}

// The longitude-like angle in [0, 2pi) and the latitude-like angle of a
// unit direction (rounding may carry its z just past +-1).
inline void direction_angles(const Direction& d, double& lon_like, double& lat_like) {
  lon_like = std::atan2(d[1], d[0]);
  reduce_range(lon_like, TWO_PI);
  lat_like = std::asin(std::clamp(d[2], -1.0, 1.0));
}

}  // namespace tarvo
