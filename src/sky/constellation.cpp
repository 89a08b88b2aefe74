#include "sky/constellation.h"

#include "astro/reductions.h"
#include "sky/constellation_table.h"
#include "time/calendar.h"
#include "time/units.h"

namespace tarvo {

std::string_view find_constellation(double ra, double dec, double equinox_mjd) {
  // The boundaries were drawn for the mean equinox of 1875 January 1.0.
  const double boundary_mjd = cal_mjd(1, 1.0, 1875);
  precess(equinox_mjd, boundary_mjd, ra, dec);
  double ra_hours = ra * DEG_PER_RAD / 15.0;
  // An ra a hair below 2pi can round to 24 hours, which no segment holds.
  if (ra_hours >= 24.0) ra_hours -= 24.0;
  return boundary_constellation(ra_hours, dec * DEG_PER_RAD);
}

std::string_view boundary_constellation(double ra_hours, double dec_deg) {
  for (const BoundarySegment& s : BOUNDARY_SEGMENTS) {
    if (s.constellation == NO_CONSTELLATION) break;
    if (s.lower_dec_deg <= dec_deg && ra_hours < s.upper_ra_hours && s.lower_ra_hours <= ra_hours)
      return CONSTELLATION_NAMES[s.constellation];
  }
  return NO_CONSTELLATION_NAME;
}

}  // namespace tarvo
