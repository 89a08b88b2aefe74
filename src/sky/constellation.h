// The constellation a place lies in, by the IAU boundaries, which run along
// circles of constant right ascension and declination of the equinox 1875.
#pragma once

#include <string_view>

namespace tarvo {

// What find_constellation names when no segment holds the place (the table
// covers the whole sphere, so this is not expected).
inline constexpr std::string_view NO_CONSTELLATION_NAME = "<No constellation?!>";

// The constellation of a place.
//   ra, dec     right ascension and declination, radians
//   equinox_mjd moment of their mean equinox, days from 1899 Dec 31 12h UT
// Returns the constellation's name as "Ori: Orion", or NO_CONSTELLATION_NAME.
// A place on a boundary of constant right ascension belongs to the
// constellation east of it; one on a boundary of constant declination to
// the one north of it.
std::string_view find_constellation(double ra, double dec, double equinox_mjd);

// The table search of find_constellation for a place already referred to the
// boundaries' own equinox, 1875 January 1.0.
//   ra_hours  right ascension in [0, 24), hours
//   dec_deg   declination, degrees
std::string_view boundary_constellation(double ra_hours, double dec_deg);

}  // namespace tarvo
