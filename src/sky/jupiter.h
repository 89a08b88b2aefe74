// Jupiter's Galilean moons and central meridians from a compact theory of
// their own (a few mean elements with equation-of-centre terms for Jupiter
// and the Earth, one periodic term per moon).
#pragma once

#include <array>

namespace tarvo {

// Apparent places of Io, Europa, Ganymede and Callisto (index 0 to 3)
// relative to Jupiter, and the central meridian longitudes.
//   d                       moment, days from JD 2415020.0 (an mjd), UT
//   x, y, z                 Jupiter equatorial radii; x positive east, y positive
//                           south, z positive toward the observer
//   system_i, system_ii     central meridian longitude, degrees in [0, 360)
void jupiter_moons(double d, std::array<double, 4>& x, std::array<double, 4>& y,
                   std::array<double, 4>& z, double& system_i, double& system_ii);

}  // namespace tarvo
