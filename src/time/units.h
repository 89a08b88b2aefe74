// Units and constants shared by every module: angles, the day count, and
// the screen's units of length and pressure.
#pragma once

namespace tarvo {

inline constexpr double PI = 3.141592653589793;
inline constexpr double TWO_PI = 6.283185307179586;
inline constexpr double DEG_PER_RAD = 180.0 / PI;
inline constexpr double RAD_PER_DEG = PI / 180.0;

inline constexpr double MJD_JD_OFFSET = 2415020.0;  // JD of mjd 0: 1899 Dec 31, 12h UT

// Elevation is kept in earth radii and shown in feet; pressure is kept in
// millibars and shown in inches of mercury.
inline constexpr double FEET_PER_EARTH_RADIUS = 20930000.0;
inline constexpr double MB_PER_INCH_HG = 33.86;

}  // namespace tarvo
