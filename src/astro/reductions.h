// Nutation, precession, aberration and atmospheric refraction. Radians.
#pragma once

namespace tarvo {

// Constant of annual aberration, 20.4 arc seconds.
inline constexpr double ABERRATION = 9.890199094634533e-05;

// Nutation in obliquity and in longitude at mjd.
void nutation(double mjd, double& deps, double& dpsi);
// Rotates ra, dec from the mean equinox of mjd1 to that of mjd2 (through 2000.0).
void precess(double mjd1, double mjd2, double& ra, double& dec);
// Apparent altitude of a body at true altitude alt; pressure in mb, temp in C.
void refract(double pressure, double temp, double alt, double& apparent_alt);
// True altitude of a body seen at apparent altitude.
void unrefract(double pressure, double temp, double apparent_alt, double& alt);

}  // namespace tarvo
