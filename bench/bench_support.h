// Set-up shared by the benchmarks: the program's state put back, the site
// they run at and the orbit they give object X.
#pragma once

#include "astro/body.h"
#include "time/circumstances.h"
#include "objects/objects.h"

namespace tarvo {

// Every module's reset, from the top down: written by the build from the
// module graph (tarvo_reset_source).
void reset_all_for_tests();

// Philadelphia, 1983 Mar 16, 7h 12m UT (2h 12m local), with the epoch J2000
// so that every place, and rise and set, also go through precession.
inline Circumstances philadelphia() {
  Circumstances c;
  c.mjd = 45000.3;
  c.lat = 39.95 * PI / 180.0;
  c.lng = -75.15 * PI / 180.0;
  c.tz = 5.0;
  c.temp = 15.0;
  c.pressure = 1013.0;
  c.elev = 40.0 / FEET_PER_EARTH_RADIUS;
  c.epoch = 36525.0;
  return c;
}

// Both objects undefined, then X on as a Ceres-like ellipse of equinox J2000.
inline void define_ellipse_x() {
  objects_reset_for_tests();
  UserObject& x = user_object(OBJ_X);
  x.kind = OBJ_ELLIPTICAL;
  x.on = 1;
  x.elliptical = {10.585, 80.40, 73.10, 2.767, 0.21414, 0.0785, 6.77, 36525.0, 36525.0,
                  {3.34, 0.12, 0}, 1.3, {}};
}

}  // namespace tarvo
