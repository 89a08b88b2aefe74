// Bodies and the place of one body for one set of circumstances.
#pragma once

namespace tarvo {

// The numbers index the per-body caches, the bits of body_mask and the
// menus' row table.
enum BodyId : int {
  MERCURY = 0,
  VENUS = 1,
  MARS = 2,
  JUPITER = 3,
  SATURN = 4,
  URANUS = 5,
  NEPTUNE = 6,
  PLUTO = 7,
  SUN = 8,
  MOON = 9,
  OBJ_X = 10,
  OBJ_Y = 11,
};
inline constexpr int BODY_COUNT = 12;

// The Earth's equatorial radius, kilometres: the Moon's edist is this over
// the sine of its horizontal parallax.
inline constexpr double EARTH_RADIUS_KM = 6378.14;

// One body's place.
//   ra, dec     radians, equinox of Circumstances.epoch (of date for EOD)
//   az, alt     topocentric azimuth (from north through east) and refracted altitude, radians
//   sdist       distance from the Sun, AU (0 for the Sun)
//   edist       distance from the Earth, AU (kilometres for the Moon)
//   elong       elongation from the Sun, degrees, negative west of the Sun
//   hlong, hlat heliocentric ecliptic longitude and latitude, radians
//               (Moon: geocentric; Sun: the Earth's longitude and 0;
//                fixed object: hlong is NO_HELIO)
//   size        angular diameter, arc seconds
//   phase       illuminated fraction, percent (Moon: 100 |elong| / 180,
//               linear in the elongation, 50 at quadrature)
//   mag         visual magnitude
struct BodyPosition {
  double ra = 0.0;
  double dec = 0.0;
  double az = 0.0;
  double alt = 0.0;
  double sdist = 0.0;
  double edist = 0.0;
  double elong = 0.0;
  double hlong = 0.0;
  double hlat = 0.0;
  double size = 0.0;
  double phase = 0.0;
  double mag = 0.0;
};

}  // namespace tarvo
