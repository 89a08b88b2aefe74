// The observing circumstances: the one record every computation reads.
#pragma once

#include <array>

#include "time/units.h"

namespace tarvo {

// Markers compared for exact equality.
inline constexpr double EOD = -9786.0;       // epoch: the equinox of date
inline constexpr double RTC = -1324.0;       // step size: follow the real-time clock
inline constexpr double NO_HELIO = -2314.0;  // hlong of a body with no heliocentric place
inline constexpr double IMPOSSIBLE_MJD = -58631.0;  // key that no cache slot starts valid with

// One moment at one site.
//   mjd       moment, UTC, days from 1899 Dec 31 12h UT (a UTC midnight ends in .5)
//   lat, lng  site latitude (+ north) and longitude (+ EAST), radians
//   tz        hours BEHIND UTC: local = UTC - tz hours
//   temp      air temperature, degrees Celsius
//   pressure  air pressure, millibars; 0 turns refraction off
//   elev      elevation above sea level, earth radii
//   epoch     precession epoch as an mjd, or EOD
//   tzname    zone abbreviation, at most 3 characters and a NUL
struct Circumstances {
  double mjd = 0.0;
  double lat = 0.0;
  double lng = 0.0;
  double tz = 0.0;
  double temp = 0.0;
  double pressure = 0.0;
  double elev = 0.0;
  double epoch = 0.0;
  std::array<char, 4> tzname{};
};

}  // namespace tarvo
