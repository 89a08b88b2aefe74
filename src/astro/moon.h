// The lunar theory: a truncated trigonometric series in the mean arguments
// D, M, M' and F, with the secular terms of the mean elements and a few
// long-period additive corrections.
#pragma once

namespace tarvo {

// Geocentric ecliptic place of the Moon, mean ecliptic and mean equinox of
// date (no nutation, no aberration).
//   mjd          moment, days from 1899 Dec 31 12h UT
//   lambda, beta longitude in [0, 2pi) and latitude, radians
//   parallax     equatorial horizontal parallax, radians
// No state, no cache; defined for any mjd.
void moon_position(double mjd, double& lambda, double& beta, double& parallax);

}  // namespace tarvo
