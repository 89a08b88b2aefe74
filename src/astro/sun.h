// The solar theory: the Sun's geometric place seen from the Earth.
#pragma once

#include "astro/phasor.h"

namespace tarvo {

// Geometric geocentric place of the Sun.
//   mjd     moment, days from 1899 Dec 31 12h UT
//   lambda  ecliptic longitude, mean equinox of date, radians in [0, 2pi)
//           (no nutation, no aberration)
//   rsn     distance between the Earth and the Sun, AU
void sun_position(double mjd, double& lambda, double& rsn);
// cos and sin of that lambda: every planet of the moment turns by it.
Phasor sun_longitude_phasor(double mjd);

// Tests: forgets the moment last computed.
void sun_reset_for_tests();

}  // namespace tarvo
