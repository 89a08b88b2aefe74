/*
 * Runs the planets, angles, nutation, precession and Sun resets in turn, so values one test cached
 * cannot reach the next.
 */
#include "astro/reset_for_tests.h"

#include "astro/angles.h"
#include "astro/planets.h"
#include "astro/reductions.h"
#include "astro/sun.h"

namespace tarvo {

void reset_astro_for_tests() {
  planets_reset_for_tests();
  angles_reset_for_tests();
  nutation_reset_for_tests();
  precession_reset_for_tests();
  sun_reset_for_tests();
}

}  // namespace tarvo
