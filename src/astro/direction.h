// Directions as unit vectors. A place turned through several frames in a
// row (ecliptic, equator, precession, the hour angle, parallax, the
// horizon) is turned as a vector, and its angles are formed once at the
// end instead of after every step.
#pragma once

#include <array>
#include <cmath>

namespace tarvo {

// x toward longitude-like 0 on the equator-like circle, y a quarter turn
// on, z toward the pole.
using Direction = std::array<double, 3>;

inline Direction direction(double lon_like, double lat_like) {
  const double c = std::cos(lat_like);
  return {c * std::cos(lon_like), c * std::sin(lon_like), std::sin(lat_like)};
}

}  // namespace tarvo
