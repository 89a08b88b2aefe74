// Nutation, precession, aberration and atmospheric refraction. Angles in
// radians; moments are MJDs (days from 1899 Dec 31 12h UT).
#pragma once

#include "astro/direction.h"

namespace tarvo {

// Constant of annual aberration, 20.4 arc seconds, radians.
inline constexpr double ABERRATION = 9.890199094634533e-05;

// Nutation at mjd: deps in obliquity and dpsi in longitude, radians.
// Cached by moment.
void nutation(double mjd, double& deps, double& dpsi);
// Rotates ra, dec (radians) from the mean equinox of mjd1 to that of mjd2,
// always through the equinox of the decimal year 2000.0 with the IAU 1976
// angles (centuries counted in calendar years); a moment at exactly
// 2000.0 skips its half of the rotation. ra comes back in [0, 2pi)
// whenever a rotation was applied.
void precess(double mjd1, double mjd2, double& ra, double& dec);
// The same for a direction; false, leaving d as it is, when the two
// moments need no rotation (both at 2000.0).
bool precess(double mjd1, double mjd2, Direction& d);
// Apparent altitude of a body at true altitude alt (radians); pressure in
// millibars (0 turns refraction off), temp in degrees Celsius. No
// refraction at -5 degrees and below.
void refract(double pressure, double temp, double alt, double& apparent_alt);
// True altitude of a body seen at apparent_alt: the inverse of refract by
// fixed-point iteration to 1e-6 radians (or until it falls to -5 degrees).
void unrefract(double pressure, double temp, double apparent_alt, double& alt);

// Tests: empties the nutation cache.
void nutation_reset_for_tests();
// Tests: forgets the moments whose precession angles are kept.
void precession_reset_for_tests();

}  // namespace tarvo
