// The objects X and Y of the tests that compute with them, and the sites
// where a pass computed one way is compared with the same pass computed
// another.
#pragma once

#include <array>

#include "astro/body.h"
#include "objects/objects.h"
#include "support/fixtures.h"
#include "time/circumstances.h"

namespace tarvo {

// Object X or Y as a fixed point at (ra, dec), radians, of the equinox of
// epoch_mjd, with its size (arc seconds) and magnitude, and turned on.
inline void fix_object(BodyId which, double ra, double dec, double epoch_mjd, double size = 0.0,
                       double mag = 5.0) {
  UserObject& o = user_object(which);
  o.kind = OBJ_FIXED;
  o.on = 1;
  o.fixed.ra = ra;
  o.fixed.dec = dec;
  o.fixed.size = size;
  o.fixed.mag = mag;
  o.fixed.epoch = epoch_mjd;
}

// Sites where a pass computed one way is compared with the same pass
// computed another: mid-latitude north at altitude with the equinox of
// date, the arctic in midwinter with J2000, the south with 1950.
struct ComparisonSite {
  const char* name;
  double lat_deg, lng_deg, tz, epoch, elev;
};
inline constexpr std::array<ComparisonSite, 3> COMPARISON_SITES = {{
    {"Mount Wilson, equinox of date", 34.2258, -118.058, 8.0, EOD, 1742.0 / 6378140.0},
    {"Tromso in midwinter, J2000", 69.65, 18.96, -1.0, 36525.0, 0.0},
    {"Wellington, 1950", -41.29, 174.78, -12.0, 18262.5, 0.0},  // 1950 Jan 1.0 is JD 2433282.5
}};

// The objects those comparisons show: X a Ceres-like ellipse of equinox
// J2000, Y a fixed point; both on.
inline void define_comparison_objects() {
  UserObject& x = user_object(OBJ_X);
  x.kind = OBJ_ELLIPTICAL;
  x.on = 1;
  x.elliptical = {10.585, 80.40, 73.10, 2.767, 0.21414, 0.0785, 6.77, 36525.0, 36525.0,
                  {3.34, 0.12, 0}, 0.0, {}};
  fix_object(OBJ_Y, 4.5, 0.3, 36525.0, 0.0, 3.0);
}

}  // namespace tarvo
