/*
 * Empties the rise/set and body-place caches together, so the next query computes afresh.
 */
#include "sky/reset_for_tests.h"

#include "sky/body_position.h"
#include "sky/rise_set.h"

namespace tarvo {

void reset_sky_for_tests() {
  rise_set_reset_for_tests();
  body_position_reset_for_tests();
}

}  // namespace tarvo
